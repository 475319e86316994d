/*
 * Turns the hangar's JSON config files into upgrade config assets in two strictly separate stages.
 * The Read functions parse and check a file into a plain value struct and touch the registry only
 * to look up the asset's name; the Create functions then move that struct into a new asset and
 * have no failure path of their own. The single-file loaders run both stages back to back, while
 * LoadAll finishes the first stage for the whole set before starting the second. Errors gather in
 * the AssetFileLoader of the file being read and come back as a failed JsonResult, so field reads
 * are not checked one by one.
 */
#include "src/hangar/UpgradeContentLoader.h"

#include "engine/asset/AssetRegistry.h"
#include "src/core/content/AssetFileLoader.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/hangar/OfflineIncomeUpgradeConfig.h"
#include "src/hangar/UpgradeLimits.h"

#include <fmt/format.h>

namespace Corvane {
namespace {

using Node = AssetFileLoader::Node;

constexpr AssetFileLoader::Range<std::size_t> Levels{1, UpgradeLimits::MaxLevels,
                                                     "every ladder has its base level"};
constexpr AssetFileLoader::Range<std::size_t> ConfigFileLength{1, 256};

template <class T>
AssetFileLoader::Range<T> RangeOf(UpgradeLimits::Limit<T> limit) {
  return {limit.min, limit.max, limit.why};
}

// Level 0 has its own limits because its price is never paid: a cost of -1 passes there but is
// refused from level 1 up.
AssetFileLoader::Range<int> CostRange(std::size_t level) {
  return RangeOf(level == 0 ? UpgradeLimits::BaseCost : UpgradeLimits::Cost);
}

// The position in the array is the level, so the order in the file matters. A bad cell does not
// stop the loop here; the caller must ask the file for its outcome before using the ladder.
std::vector<DrillUpgradeDataEntry> ReadLadder(Node& root, std::string_view member) {
  std::vector<DrillUpgradeDataEntry> ladder;
  std::vector<Node> levels = root.Array(member, Levels);
  for (std::size_t level = 0; level < levels.size(); ++level) {
    const float value = levels[level].Float("value", RangeOf(UpgradeLimits::StatValue));
    const int cost = levels[level].Int("cost", CostRange(level));
    ladder.emplace_back(value, cost);
  }
  return ladder;
}

// Records a taken name as an error of the file itself, with no field named, so it must run before
// the caller's Finish to be reported.
void CheckFreeName(const engine::AssetRegistry& assets, AssetFileLoader& file, const std::string& name) {
  if (assets.FindAny(name) != nullptr) {
    file.Fail({}, "an asset named " + AssetFileLoader::Quote(name) + " already exists (is this file loaded twice?)");
  }
}

}  // namespace

engine::JsonResult<std::vector<int>> UpgradeFiles::DrillIDs(const std::filesystem::path& hangarDirectory) {
  using Result = engine::JsonResult<std::vector<int>>;
  AssetFileLoader file(hangarDirectory / RosterFile);
  AssetFileLoader::Node root = file.Root();
  std::vector<int> ids;
  // The ID limit also bounds the table LoadAll indexes by ID: at most 1000 slots, however few
  // drills there are.
  for (AssetFileLoader::Node drill : root.Array("drills", {1, 10, "the roster's drills"})) {
    ids.push_back(drill.Int("drillID", {0, 999}));
  }
  // Asks Ok and not Finish, since this function reads nothing of the roster but the IDs and leaves
  // its other fields to another loader.
  if (!file.Ok()) return Result::Failure(file.Error());
  return Result::Success(std::move(ids));
}

std::string UpgradeFiles::DrillTable(int id) { return fmt::format("tables/drill_{0}.csv", id); }
std::string UpgradeFiles::DrillConfig(int id) { return fmt::format("upgrades/drill_{0}.json", id); }
std::string UpgradeFiles::ContentPath(std::string_view pathInHangar) { return "hangar/" + std::string(pathInHangar); }

namespace {

/// What a drill config file holds, read and checked, before any asset exists.
struct DrillValues {
  std::string configFile;
  std::vector<DrillUpgradeDataEntry> shield;
  std::vector<DrillUpgradeDataEntry> coolant;
  std::vector<DrillUpgradeDataEntry> steer;
};

struct OfflineIncomeValues {
  std::string configFile;
  std::vector<OfflineIncomeUpgradeDataEntry> entries;
};

constexpr std::string_view OfflineIncomeAssetName = "Offline Income Upgrade Config";

std::string DrillAssetName(int id) { return fmt::format("Drill {0} Upgrade Config", id); }

// The name is needed at reading time only for the check that it is free; pass the same one to
// CreateDrill, or that check covers the wrong asset.
engine::JsonResult<DrillValues> ReadDrill(const engine::AssetRegistry& assets, const std::filesystem::path& path,
                                          const std::string& name) {
  AssetFileLoader file(path);
  Node root = file.Root();
  DrillValues values;
  values.configFile = root.String("configFile", ConfigFileLength);
  values.shield = ReadLadder(root, "shieldUpgrades");
  values.coolant = ReadLadder(root, "coolantUpgrades");
  values.steer = ReadLadder(root, "steerUpgrades");
  CheckFreeName(assets, file, name);
  // The one place where the reads above are judged. Until it succeeds, values may hold the results
  // of failed reads and must not leave this function.
  if (!file.Finish()) return engine::JsonResult<DrillValues>::Failure(file.Error());
  return engine::JsonResult<DrillValues>::Success(std::move(values));
}

engine::JsonResult<OfflineIncomeValues> ReadOfflineIncome(const engine::AssetRegistry& assets,
                                                          const std::filesystem::path& path) {
  AssetFileLoader file(path);
  Node root = file.Root();
  OfflineIncomeValues values;
  values.configFile = root.String("configFile", ConfigFileLength);
  std::vector<Node> levels = root.Array("entries", Levels);
  for (std::size_t index = 0; index < levels.size(); ++index) {
    OfflineIncomeUpgradeDataEntry entry;
    entry.IncomePerMinute = levels[index].Int("IncomePerMinute", RangeOf(UpgradeLimits::IncomePerMinute));
    entry.Cost = levels[index].Int("Cost", CostRange(index));
    values.entries.push_back(entry);
  }
  CheckFreeName(assets, file, std::string(OfflineIncomeAssetName));
  if (!file.Finish()) return engine::JsonResult<OfflineIncomeValues>::Failure(file.Error());
  return engine::JsonResult<OfflineIncomeValues>::Success(std::move(values));
}

// Takes the values by value and moves them out inside the callback, which captures them by
// reference and so must run before this function returns.
Data::DrillUpgradeConfig& CreateDrill(engine::AssetRegistry& assets, const std::string& name, DrillValues values) {
  return assets.Create<Data::DrillUpgradeConfig>(name, [&](Data::DrillUpgradeConfig& c) {
    c.configFile = std::move(values.configFile);
    c.shieldUpgrades = std::move(values.shield);
    c.coolantUpgrades = std::move(values.coolant);
    c.steerUpgrades = std::move(values.steer);
  });
}

Data::OfflineIncomeUpgradeConfig& CreateOfflineIncome(engine::AssetRegistry& assets, OfflineIncomeValues values,
                                                      Data::IntVariable* level) {
  return assets.Create<Data::OfflineIncomeUpgradeConfig>(
      std::string(OfflineIncomeAssetName), [&](Data::OfflineIncomeUpgradeConfig& c) {
        c.configFile = std::move(values.configFile);
        // Only the pointer is stored, and it may be null until a level asset is set.
        c.currentOfflineIncomeUpgradeIndex = level;
        c.entries = std::move(values.entries);
      });
}

}  // namespace

engine::JsonResult<Data::DrillUpgradeConfig*> UpgradeContentLoader::LoadDrillUpgradeConfig(
    const std::filesystem::path& path, const std::string& name) const {
  using Result = engine::JsonResult<Data::DrillUpgradeConfig*>;
  auto values = ReadDrill(assets_, path, name);
  if (!values) return Result::Failure(values.Error());
  return Result::Success(&CreateDrill(assets_, name, std::move(*values)));
}

engine::JsonResult<Data::OfflineIncomeUpgradeConfig*> UpgradeContentLoader::LoadOfflineIncomeUpgradeConfig(
    const std::filesystem::path& path, Data::IntVariable* level) const {
  using Result = engine::JsonResult<Data::OfflineIncomeUpgradeConfig*>;
  auto values = ReadOfflineIncome(assets_, path);
  if (!values) return Result::Failure(values.Error());
  return Result::Success(&CreateOfflineIncome(assets_, std::move(*values), level));
}

engine::JsonResult<UpgradeContent> UpgradeContentLoader::LoadAll(const std::filesystem::path& hangarDirectory,
                                                                 Data::IntVariable* offlineIncomeLevel) const {
  using Result = engine::JsonResult<UpgradeContent>;
  // Every file is read before any asset is made: one faulty file leaves none.
  const auto ids = UpgradeFiles::DrillIDs(hangarDirectory);
  if (!ids) return Result::Failure(ids.Error());
  // Runs parallel to the IDs: drills[i] belongs to the i-th ID of the roster, not to drill ID i.
  std::vector<DrillValues> drills;
  for (const int id : *ids) {
    auto values = ReadDrill(assets_, hangarDirectory / UpgradeFiles::DrillConfig(id), DrillAssetName(id));
    if (!values) return Result::Failure(values.Error());
    drills.push_back(std::move(*values));
  }
  auto offline = ReadOfflineIncome(assets_, hangarDirectory / UpgradeFiles::OfflineIncomeConfig);
  if (!offline) return Result::Failure(offline.Error());
  UpgradeContent content;
  for (std::size_t i = 0; i < ids->size(); ++i) {
    const auto id = static_cast<std::size_t>((*ids)[i]);
    // Grows the table just far enough for this ID and fills the gaps with null. IDs 0 and 2 give
    // sizes 1 and then 3, with slot 1 left null; in the order 2, 0 the second ID already fits.
    if (content.drillUpgradeConfigs.size() <= id) content.drillUpgradeConfigs.resize(id + 1, nullptr);
    content.drillUpgradeConfigs[id] = &CreateDrill(assets_, DrillAssetName((*ids)[i]), std::move(drills[i]));
  }
  content.offlineIncomeUpgradeConfig = &CreateOfflineIncome(assets_, std::move(*offline), offlineIncomeLevel);
  return Result::Success(std::move(content));
}

}  // namespace Corvane
