// The converted upgrade configs: the text the conversion writes reads back to
// the same entries, the loader refuses what the conversion would refuse (naming
// file and field), a faulty file of the set leaves no config behind, and the
// configs' lookups stay inside their ladders.
#include "engine/asset/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/core/IntVariable.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/hangar/OfflineIncomeUpgradeConfig.h"
#include "src/hangar/UpgradeConfigText.h"
#include "src/hangar/UpgradeContentLoader.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Corvane {
namespace {

using DrillEntries = Utility::DrillUpgradeCSVParser::Entries;

// The ladders stand in the order shield, coolant, steer, each entry a value and its cost. Their
// lengths differ (3, 2 and 1), so a loader that swapped two of them could not pass. The values are
// exact in binary floating point, which lets the tests compare them with plain equality after the
// trip through text.
const DrillEntries kLadders{{{1.0f, 0}, {1.5f, 100}, {2.0f, 250}}, {{0.5f, -1}, {0.75f, 80}}, {{3.25f, 0}}};

// Each test starts from a complete, valid set on disk in its own directory, then loads it as it is
// or spoils one file first.
class UpgradeContentLoaderTest : public ::testing::Test {
 protected:
  testing_support::TempDirectory dir;
  engine::Engine engine;
  engine::LogCapture log;

  void SetUp() override {
    engine::log::SetConsoleEnabled(false);
    // An output stream does not create missing directories, so this has to come before the drill
    // configs are written.
    std::filesystem::create_directories(dir / "upgrades");
    Write(std::string(UpgradeFiles::RosterFile), R"({"drills": [{"drillID": 0}, {"drillID": 1}, {"drillID": 2}]})");
    // All three drills get the same text, so drill 2's config also names drill_0.csv as its
    // source.
    for (int id = 0; id < 3; ++id) Write(UpgradeFiles::DrillConfig(id), DrillText());
    Write(std::string(UpgradeFiles::OfflineIncomeConfig),
          OfflineIncomeUpgradeConfigText("hangar/tables/offline_income.csv", {{1, 0}, {2, 300}, {4, 700}}));
  }
  void TearDown() override { engine::log::SetConsoleEnabled(true); }

  static std::string DrillText() { return DrillUpgradeConfigText("hangar/tables/drill_0.csv", kLadders); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // loader reads it. Writing a name again replaces the old content.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  /// The drill text with one piece replaced.
  static std::string Edited(const std::string& from, const std::string& to) {
    std::string text = DrillText();
    const std::size_t at = text.find(from);
    // A piece that is not found fails the test here; otherwise the unedited, valid text would be
    // loaded as if it were faulty. ASSERT_NE cannot be used in a function that returns a value.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  }
};

TEST_F(UpgradeContentLoaderTest, TheConvertedTextReadsBackToTheSameEntries) {
  Data::IntVariable& level = engine.assets().Create<Data::IntVariable>("level");
  const auto content = UpgradeContentLoader(engine.assets()).LoadAll(dir.Path(), &level);
  ASSERT_TRUE(content.Ok()) << content.Error();
  ASSERT_EQ(content->drillUpgradeConfigs.size(), 3u);
  const Data::DrillUpgradeConfig& drill = *content->drillUpgradeConfigs[2];
  EXPECT_EQ(drill.Name(), "Drill 2 Upgrade Config");
  EXPECT_EQ(drill.configFile, "hangar/tables/drill_0.csv");
  EXPECT_EQ(drill.shieldUpgrades, kLadders.shield);
  EXPECT_EQ(drill.coolantUpgrades, kLadders.coolant);  // the base level's -1 is kept
  EXPECT_EQ(drill.steerUpgrades, kLadders.steer);
  const Data::OfflineIncomeUpgradeConfig& offline = *content->offlineIncomeUpgradeConfig;
  EXPECT_EQ(offline.entries, (std::vector<OfflineIncomeUpgradeDataEntry>{{1, 0}, {2, 300}, {4, 700}}));
  // Compares addresses: the config refers to the caller's variable, so later changes of the level
  // show through it.
  EXPECT_EQ(offline.currentOfflineIncomeUpgradeIndex, &level);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(UpgradeContentLoaderTest, AFaultyConfigIsRefusedNamingFileAndField) {
  const std::string file = (dir / "upgrades/drill_1.json").string();
  // Each case spoils one place in drill 1's text. Removing the only steer entry, for example,
  // leaves an empty array, hence "has 0 elements". The searched pieces must match the writer's
  // spacing exactly.
  const std::pair<std::string, std::string> cases[] = {
      {Edited("{\"value\":1.5,\"cost\":100}", "{\"value\":1.5,\"cost\":-100}"),
       file + ": field \"shieldUpgrades[1].cost\": -100 is out of range 0..1000000000 (currency; only the base "
              "level may have a negative price)"},
      {Edited("{\"value\":3.25,\"cost\":0}", ""),
       file + ": field \"steerUpgrades\": has 0 elements, out of range 1..100 (every ladder has its base level)"},
      {Edited("\"cost\":250", "\"cost\":\"250\""),
       file + ": field \"shieldUpgrades[2].cost\": expected an integer, got string \"250\""},
      {Edited("\"configFile\"", "\"configFiel\""), ""},  // the message is AssetFileLoader's; only refused
  };
  for (const auto& [text, expected] : cases) {
    // A new registry for each case, so that nothing registered in one round can affect the next.
    engine::Engine fresh;
    Write(UpgradeFiles::DrillConfig(1), text);
    const auto content = UpgradeContentLoader(fresh.assets()).LoadAll(dir.Path());
    ASSERT_FALSE(content.Ok()) << text;
    if (!expected.empty()) {
      EXPECT_EQ(content.Error(), expected);
    }
    EXPECT_NE(content.Error().find("drill_1.json"), std::string::npos) << content.Error();
    // Drill 0's file was good, but nothing of a faulty set is made.
    EXPECT_EQ(fresh.assets().Find<Data::DrillUpgradeConfig>("Drill 0 Upgrade Config"), nullptr);
  }
}

TEST_F(UpgradeContentLoaderTest, LoadingTheSetTwiceIsRefused) {
  ASSERT_TRUE(UpgradeContentLoader(engine.assets()).LoadAll(dir.Path()).Ok());
  // The registry still holds the first set under the same names, although the first result is
  // already gone.
  const auto again = UpgradeContentLoader(engine.assets()).LoadAll(dir.Path());
  ASSERT_FALSE(again.Ok());
  EXPECT_NE(again.Error().find("already exists"), std::string::npos) << again.Error();
}

TEST(UpgradeConfigLookupTest, LookupsStayInsideTheLadder) {
  engine::Engine engine;
  engine::LogCapture log;
  engine::log::SetConsoleEnabled(false);
  auto& drill = engine.assets().Create<Data::DrillUpgradeConfig>("drill", [](Data::DrillUpgradeConfig& c) {
    c.shieldUpgrades = {{1.0f, 0}, {1.5f, 100}, {2.0f, 250}};
  });
  EXPECT_EQ(drill.NumberOfShieldUpgrades(), 3);
  EXPECT_EQ(drill.NumberOfCoolantdUpgrades(), 0);
  // Yields the entry at the index and, as an optional, the one after it: index 1 gives the entries
  // costing 100 and 250.
  const auto [middle, afterMiddle] = drill.GetShieldEntryAtCurrentAndNextIndex(1);
  EXPECT_EQ(middle, (DrillUpgradeDataEntry{1.5f, 100}));
  EXPECT_EQ(afterMiddle, (DrillUpgradeDataEntry{2.0f, 250}));
  const auto [last, afterLast] = drill.GetShieldEntryAtCurrentAndNextIndex(2);
  EXPECT_EQ(last.Cost(), 250);
  EXPECT_FALSE(afterLast.has_value());
  // The capture accumulates, so this also sets the zero from which the four errors below are
  // counted.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());

  // Outside: one error line each, clamped (a stored level past a shortened table).
  EXPECT_EQ(drill.GetShieldEntryAtIndex(7), (DrillUpgradeDataEntry{2.0f, 250}));
  EXPECT_EQ(drill.GetShieldEntryAtIndex(-1), (DrillUpgradeDataEntry{1.0f, 0}));
  // Index 9 is clamped to 2, the last level, which has no next entry.
  EXPECT_FALSE(drill.GetShieldEntryAtCurrentAndNextIndex(9).second.has_value());
  EXPECT_EQ(drill.GetCoolantEntryAtIndex(0), DrillUpgradeDataEntry{});  // an empty ladder
  // One each for 7, -1, 9 and the empty ladder; the paired lookup reports its bad index once, not
  // twice.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 4u);

  Data::IntVariable& level = engine.assets().Create<Data::IntVariable>("level");
  auto& offline = engine.assets().Create<Data::OfflineIncomeUpgradeConfig>(
      "offline", [&](Data::OfflineIncomeUpgradeConfig& c) {
        c.currentOfflineIncomeUpgradeIndex = &level;
        c.entries = {{1, 0}, {2, 300}, {4, 700}};
      });
  // Pairs the current level's value with the next level's price: level 0 has value 1, and level 1
  // costs 300.
  EXPECT_EQ(offline.UpgradeData(), std::make_pair(1, 300));
  level.SetValue(2);
  EXPECT_TRUE(offline.MaxLevelReached());
  // At the last level there is no next price, and -1 takes its place.
  EXPECT_EQ(offline.UpgradeData(), std::make_pair(4, -1));
  // A level beyond the three entries counts as the last one, index 2.
  level.SetValue(5);
  EXPECT_TRUE(offline.MaxLevelReached());
  EXPECT_EQ(offline.CurrentLevel(), 2);
  engine::log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace Corvane
