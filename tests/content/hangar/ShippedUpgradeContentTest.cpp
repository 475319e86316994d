// The shipped upgrade content: every config is exactly the conversion of its
// table (so the two cannot drift apart), the game loads them without a
// complaint, and the tables follow the design rules of content/hangar/README.md.
#include "content/hangar/UpgradeContentFiles.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/hangar/OfflineIncomeUpgradeConfig.h"
#include "src/hangar/UpgradeTableConversion.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace Corvane::Content {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<ConvertedUpgradeTable> ShippedTables() {
  auto tables = ConvertUpgradeTables(DEEPBORE_CONTENT_DIR);
  EXPECT_TRUE(tables.Ok()) << tables.Error();
  return tables ? *tables : std::vector<ConvertedUpgradeTable>{};
}

TEST(ShippedUpgradeContentTest, EveryConfigIsTheConversionOfItsTable) {
  const auto tables = ShippedTables();
  ASSERT_EQ(tables.size(), 4u);
  for (const ConvertedUpgradeTable& table : tables) {
    EXPECT_EQ(FileText(std::filesystem::path(DEEPBORE_CONTENT_DIR) / table.configInContent), table.configText)
        << table.configInContent << " is not the conversion of " << table.tableInContent
        << ": run deepbore-tool tables --convert";
  }

  // And the game gets those very entries.
  engine::Engine engine;
  engine::LogCapture log;
  std::string error;
  const UpgradeContent* content = SharedUpgradeContent(engine, DEEPBORE_CONTENT_DIR, &error);
  ASSERT_NE(content, nullptr) << error;
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  for (const ConvertedUpgradeTable& table : tables) {
    if (table.drillID) {
      const Data::DrillUpgradeConfig& config = *content->drillUpgradeConfigs.at(static_cast<std::size_t>(*table.drillID));
      EXPECT_EQ(config.configFile, table.tableInContent);
      EXPECT_EQ(config.shieldUpgrades, table.drill.shield);
      EXPECT_EQ(config.coolantUpgrades, table.drill.coolant);
      EXPECT_EQ(config.steerUpgrades, table.drill.steer);
    } else {
      EXPECT_EQ(content->offlineIncomeUpgradeConfig->configFile, table.tableInContent);
      EXPECT_EQ(content->offlineIncomeUpgradeConfig->entries, table.offlineIncome);
    }
  }
  EXPECT_EQ(SharedUpgradeContent(engine), content);  // one set per engine
}

/// The rules every shipped ladder follows: a base level, prices above it that
/// are positive and a first upgrade within one or two missions' pay, values that
/// rise with every level.
template <class Entry, class Value, class Cost>
void CheckLadder(const std::string& what, const std::vector<Entry>& ladder, Value value, Cost cost) {
  ASSERT_FALSE(ladder.empty()) << what;
  for (std::size_t level = 1; level < ladder.size(); ++level) {
    EXPECT_GT(cost(ladder[level]), 0) << what << " level " << level;
    EXPECT_GT(value(ladder[level]), value(ladder[level - 1])) << what << " level " << level;
  }
  if (ladder.size() > 1) {
    EXPECT_LE(cost(ladder[1]), 300) << what << ": the first upgrade costs more than two missions";
  }
}

TEST(ShippedUpgradeContentTest, TheTablesFollowTheDesignRules) {
  const auto tables = ShippedTables();
  ASSERT_EQ(tables.size(), 4u);
  const auto value = [](const DrillUpgradeDataEntry& e) { return e.Value(); };
  const auto cost = [](const DrillUpgradeDataEntry& e) { return e.Cost(); };
  for (const ConvertedUpgradeTable& table : tables) {
    if (table.drillID) {
      CheckLadder(table.tableInContent + " shield", table.drill.shield, value, cost);
      CheckLadder(table.tableInContent + " coolant", table.drill.coolant, value, cost);
      CheckLadder(table.tableInContent + " steer", table.drill.steer, value, cost);
    } else {
      CheckLadder(
          table.tableInContent, table.offlineIncome, [](const OfflineIncomeUpgradeDataEntry& e) { return e.IncomePerMinute; },
          [](const OfflineIncomeUpgradeDataEntry& e) { return e.Cost; });
    }
  }

  // Drills 1 and 2 are each a choice against drill 0: stronger in one stat and
  // weaker in another, at the base level and at the top of the ladders.
  const auto stats = [&](int id, bool top) {
    const auto& drill = tables.at(static_cast<std::size_t>(id)).drill;
    const auto pick = [top](const std::vector<DrillUpgradeDataEntry>& ladder) {
      return (top ? ladder.back() : ladder.front()).Value();
    };
    return std::array<float, 3>{pick(drill.shield), pick(drill.coolant), pick(drill.steer)};
  };
  for (int id : {1, 2}) {
    for (bool top : {false, true}) {
      bool stronger = false;
      bool weaker = false;
      for (std::size_t stat = 0; stat < 3; ++stat) {
        stronger = stronger || stats(id, top)[stat] > stats(0, top)[stat];
        weaker = weaker || stats(id, top)[stat] < stats(0, top)[stat];
      }
      EXPECT_TRUE(stronger && weaker) << "drill " << id << (top ? " at the top" : " at the base")
                                      << " is not a different choice from drill 0";
    }
  }
}

}  // namespace
}  // namespace Corvane::Content
