// Any bytes as an upgrade config file (the first byte picks a drill's config or
// the offline income config; the rest is the file) load as a config asset within
// the limits the hangar relies on, or give one short error naming the file and
// create nothing, never a crash. A config loaded once is refused a second time
// into the same registry, and its ladders, written out again as the conversion
// writes them, load back the same.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "UpgradeReload.h"

#include "engine/asset/AssetRegistry.h"
#include "src/core/content/AssetFileLoader.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/hangar/OfflineIncomeUpgradeConfig.h"
#include "src/hangar/UpgradeContentLoader.h"
#include "src/hangar/UpgradeLimits.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Limits = Corvane::UpgradeLimits;

constexpr std::string_view kName = "Drill 0 Upgrade Config";

template <class T>
bool Within(T value, Limits::Limit<T> limit) {
  return value >= limit.min && value <= limit.max;
}

bool IsConfigFile(const std::string& configFile) { return !configFile.empty() && configFile.size() <= 256; }

/// A ladder as the hangar indexes it: its base level, at most MaxLevels, every
/// price payable (the base level's is never paid and may be -1).
template <class Entry, class Value, class Cost>
bool IsLadder(const std::vector<Entry>& ladder, Value value, Cost cost) {
  if (ladder.empty() || ladder.size() > static_cast<std::size_t>(Limits::MaxLevels)) return false;
  for (std::size_t level = 0; level < ladder.size(); ++level) {
    if (!value(ladder[level]) || !Within(cost(ladder[level]), level == 0 ? Limits::BaseCost : Limits::Cost)) {
      return false;
    }
  }
  return true;
}

bool IsDrillLadder(const std::vector<Corvane::DrillUpgradeDataEntry>& ladder) {
  return IsLadder(
      ladder, [](const auto& entry) { return Within(entry.Value(), Limits::StatValue); },
      [](const auto& entry) { return entry.Cost(); });
}

void CheckDrillConfig(const fuzz::ScratchDirectory& scratch, const std::filesystem::path& file) {
  engine::AssetRegistry assets;
  const Corvane::UpgradeContentLoader loader(assets);
  const auto config = loader.LoadDrillUpgradeConfig(file, std::string(kName));
  if (!config) {
    fuzz::RequireShortError(config.Error(), file.string());
    fuzz::Require(assets.Count() == 0);
    return;
  }
  const Corvane::Data::DrillUpgradeConfig& made = **config;
  fuzz::Require(IsConfigFile(made.configFile) && IsDrillLadder(made.shieldUpgrades) &&
                IsDrillLadder(made.coolantUpgrades) && IsDrillLadder(made.steerUpgrades));
  fuzz::Require(!loader.LoadDrillUpgradeConfig(file, std::string(kName)) && assets.Count() == 1);
  fuzz::RequireDrillReloads(scratch, made.configFile,
                            {made.shieldUpgrades, made.coolantUpgrades, made.steerUpgrades});
}

void CheckOfflineIncomeConfig(const fuzz::ScratchDirectory& scratch, const std::filesystem::path& file) {
  engine::AssetRegistry assets;
  const Corvane::UpgradeContentLoader loader(assets);
  const auto config = loader.LoadOfflineIncomeUpgradeConfig(file, nullptr);
  if (!config) {
    fuzz::RequireShortError(config.Error(), file.string());
    fuzz::Require(assets.Count() == 0);
    return;
  }
  const Corvane::Data::OfflineIncomeUpgradeConfig& made = **config;
  fuzz::Require(IsConfigFile(made.configFile) &&
                IsLadder(
                    made.entries, [](const auto& entry) { return Within(entry.IncomePerMinute, Limits::IncomePerMinute); },
                    [](const auto& entry) { return entry.Cost; }));
  fuzz::Require(!loader.LoadOfflineIncomeUpgradeConfig(file, nullptr) && assets.Count() == 1);
  fuzz::RequireOfflineIncomeReloads(scratch, made.configFile, made.entries);
}

}  // namespace

DEEPBORE_FUZZ_TARGET(upgrade_config) {
  static const fuzz::ScratchDirectory scratch("upgrade-config");
  if (size == 0) return 0;
  const std::filesystem::path file = scratch.Write("config.json", fuzz::Text(data + 1, size - 1));
  if (fuzz::IsDrillFile(data[0])) {
    CheckDrillConfig(scratch, file);
  } else {
    CheckOfflineIncomeConfig(scratch, file);
  }
  return 0;
}

// The shipped configs' shapes and their edges: prices of -1 on the base level
// and above it, values and incomes at and past their limits, more levels than
// the hangar takes, numbers beyond an int and a float, a long configFile, a
// missing or unknown member, deep nesting, a file over the size limit.
DEEPBORE_FUZZ_SEEDS(upgrade_config) {
  const std::string drill(fuzz::kDrillFile);
  const std::string offline(fuzz::kOfflineIncomeFile);
  const auto levels = [](int count, const std::string& value, const std::string& cost) {
    std::string text;
    for (int level = 0; level < count; ++level) {
      text += std::string(level > 0 ? ", " : "") + "{\"value\": " + (level == 0 ? value : "1.5") +
              ", \"cost\": " + (level == 0 ? "0" : cost) + "}";
    }
    return "[" + text + "]";
  };
  const auto drillConfig = [&drill](const std::string& configFile, const std::string& shield,
                                    const std::string& coolant, const std::string& steer) {
    return drill + "{\"_comment\": \"x\", \"configFile\": \"" + configFile + "\", \"shieldUpgrades\": " + shield +
           ", \"coolantUpgrades\": " + coolant + ", \"steerUpgrades\": " + steer + "}";
  };
  const auto offlineConfig = [&offline](const std::string& entries) {
    return offline + "{\"configFile\": \"hangar/tables/offline_income.csv\", \"entries\": [" + entries + "]}";
  };
  const std::string table = "hangar/tables/drill_0.csv";
  const std::string three = levels(3, "1.0", "150");
  return {
      drillConfig(table, three, levels(2, "6", "150"), levels(1, "4", "0")),
      drillConfig(table, levels(3, "0", "1000000000"), levels(1, "1000", "0"), levels(100, "-0.0", "0")),
      drillConfig(table, levels(101, "1", "1"), three, three),
      drillConfig(table, levels(2, "1000.0001", "-1"), three, three),
      drillConfig(table, levels(2, "3e38", "2147483648"), levels(2, "1e39", "1"), three),
      drillConfig(std::string(257, 'c'), three, three, three),
      drillConfig("", three, "[]", three),
      drill + "{\"configFile\": \"" + table + "\", \"shieldUpgrades\": " + three + "}",
      drill + "{\"configFile\": \"" + table + "\", \"extra\": 1, \"shieldUpgrades\": " + three +
          ", \"coolantUpgrades\": " + three + ", \"steerUpgrades\": " + std::string(100000, '[') + "}",
      offlineConfig("{\"IncomePerMinute\": 1, \"Cost\": -1}, {\"IncomePerMinute\": 2, \"Cost\": 300}"),
      offlineConfig("{\"IncomePerMinute\": 1000000, \"Cost\": 0}, {\"IncomePerMinute\": 1000001, \"Cost\": -1}"),
      offlineConfig("{\"IncomePerMinute\": 1.5, \"Cost\": 0}, {\"Cost\": 2}"),
      offline + "{\"_pad\": \"" + std::string(Corvane::AssetFileLoader::MaxFileBytes, ' ') + "\"}",
  };
}
