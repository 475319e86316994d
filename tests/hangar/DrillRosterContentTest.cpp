// The roster file: the shipped roster as the game needs it, and a faulty roster
// refused as a whole with the file and the field named.
#include "content/hangar/DrillRosterFiles.h"
#include "engine/asset/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/hangar/DrillConfig.h"
#include "src/hangar/DrillRosterLoader.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Corvane;

namespace {

// Checks the drill roster in three ways: the content as authored, loaded through
// AuthoredHangarSetup; short JSON texts given straight to DrillRosterLoader; and edited copies of
// the content directory. The lookup here serves the in-memory texts, so they need no real art: a
// name starting with "drill_" gets a tiny sprite of that name, and another gives null, which is
// how the sprite "nothing" becomes unknown. The table-driven tests build a new engine for each
// case, so assets and log lines of one case cannot satisfy or spoil the next.
engine::SpritePtr AnySprite(std::string_view name) {
  // With a start position of 0, rfind can match only at the front, so this is a prefix test:
  // "drill_2" gives 0, "nothing" gives npos.
  if (name.rfind("drill_", 0) != 0) return nullptr;
  auto texture = std::make_shared<engine::Texture>(std::string(name), 1, 1);
  return engine::MakeSprite(std::string(name), texture, 16.0f);
}

TEST(DrillRosterContentTest, TheShippedRosterIsThreeDifferentDrillsOfRisingPrice) {
  engine::Engine engine;
  std::string error;
  const auto setup = Content::AuthoredHangarSetup(engine, &error);
  ASSERT_TRUE(setup) << error;
  // Fatal on a mismatch, because the loop and the price bounds below index up to drills[2].
  ASSERT_EQ(setup->drills.size(), 3u);
  // Sprite names count from 1 while drill IDs count from 0: the drill with ID 0 shows "drill_1".
  const char* sprites[] = {"drill_1", "drill_2", "drill_3"};
  for (int i = 0; i < 3; ++i) {
    const HangarDrill& drill = setup->drills[static_cast<std::size_t>(i)];
    SCOPED_TRACE(drill.config->DrillName());
    EXPECT_EQ(drill.config->DrillID(), i);
    EXPECT_EQ(drill.isUnlocked, i == 0);  // the biome table's codes assume unlocked, locked, locked
    EXPECT_NE(drill.upgrades, nullptr);
    ASSERT_NE(drill.config->Sprite(), nullptr);
    EXPECT_EQ(drill.config->Sprite()->name, sprites[i]);
    EXPECT_FALSE(drill.config->DrillName().empty());
    // The first drill has no predecessor to be dearer than, and its stat lists are left unchecked.
    // The comparison is strict, so two equal prices fail.
    if (i > 0) {
      EXPECT_GT(drill.config->DrillCost(), setup->drills[static_cast<std::size_t>(i) - 1].config->DrillCost());
      EXPECT_FALSE(drill.config->strongStats.empty());
      EXPECT_FALSE(drill.config->weakStats.empty());
    }
  }
  // The last drill takes a few dozen missions of 100 to 400; the first one bought, a handful.
  EXPECT_GE(setup->drills[2].config->DrillCost(), 24 * 250);
  // 250 is the middle of the 100 to 400 a mission pays: the last drill costs at least 24 * 250 =
  // 6000, the second at most 15 * 250 = 3750.
  EXPECT_LE(setup->drills[1].config->DrillCost(), 15 * 250);
}

TEST(DrillRosterContentTest, AFaultyRosterIsRefusedAsAWholeNamingTheField) {
  struct Case {
    std::string text;
    // A fragment looked for inside the error, not the whole text.
    const char* message;
  };
  // Valid only behind the default drill, since it has ID 1 and is locked; the entry below is valid
  // only at the front. Most cases put that one first, so the fault sits at index 1 and the path
  // reads drills[1].
  const std::string good =
      R"({"drillID": 1, "drillName": "B", "drillCost": 10, "sprite": "drill_2", "isUnlocked": false, "strongStats": [], "weakStats": []})";
  const std::string first =
      R"({"drillID": 0, "drillName": "A", "drillCost": 0, "sprite": "drill_1", "isUnlocked": true, "strongStats": [], "weakStats": []})";
  const Case cases[] = {
      {R"({"drills": [)" + first + "]}", "field \"drills\""},
      {R"({"drills": [)" + good + "," + first + "]}", "the first drill is the default drill"},
      {R"({"drills": [)" + first + "," + good + "," + good + "]}", "is used by another drill"},
      {R"({"drills": [{"drillID": 0, "drillName": "A", "drillCost": 0, "sprite": "drill_1", "isUnlocked": false, "strongStats": [], "weakStats": []},)" +
           good + "]}",
       "must be unlocked"},
      {R"({"drills": [)" + first + "," +
           R"({"drillID": 1, "drillName": "B", "drillCost": -5, "sprite": "drill_2", "isUnlocked": false, "strongStats": [], "weakStats": []}]})",
       "drills[1].drillCost"},
      {R"({"drills": [)" + first + "," +
           R"({"drillID": 1, "drillName": "B", "drillCost": 5, "sprite": "nothing", "isUnlocked": false, "strongStats": [], "weakStats": []}]})",
       "unknown sprite"},
      {R"({"drills": [)" + first + "," +
           R"({"drillID": 1, "drillName": "B", "drillCost": 5, "sprite": "drill_2", "isUnlocked": false, "strongStats": ["Steer"], "weakStats": ["Steer"]}]})",
       "both strong and weak"},
      {R"({"drills": [)" + first + "," +
           R"({"drillID": 1, "drillName": "B", "drillCost": 5, "sprite": "drill_2", "isUnlocked": false, "strongStats": ["Speed"], "weakStats": []}]})",
       "drills[1].strongStats[0]"},
      {R"({"drills": [)" + first + "," +
           R"({"drillID": 1, "drillName": "B", "drillCost": 5, "sprite": "drill_2", "isUnlocked": "no", "strongStats": [], "weakStats": []}]})",
       "drills[1].isUnlocked"},
      {R"({"drills": [)" + first + "," + good + "], \"extra\": 1}", "extra"},
      {R"({"drills": [)" + first + ",", "line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Engine engine;
    engine::LogCapture log;
    const DrillRosterLoader loader(engine.assets());
    // The text comes from memory; the path is passed so that the message can name it.
    const auto result = loader.LoadText("content/hangar/drills.json", c.text, AnySprite);
    ASSERT_FALSE(result);
    EXPECT_NE(result.Error().find("content/hangar/drills.json"), std::string::npos) << result.Error();
    EXPECT_NE(result.Error().find(c.message), std::string::npos) << result.Error();
    // ID 0 is the sound entry in most cases, so its config is the one that would remain if assets
    // were made before the whole roster had been checked.
    EXPECT_EQ(engine.assets().Find<Data::DrillConfig>("DrillConfig0"), nullptr);  // nothing half-made
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  }
}

// The roster is served when the planets' chance table (biome_chances.json) has a
// key for every unlock code it can reach; the shipped table holds three drills'
// codes, so a roster of another size is refused before the hangar is built,
// naming the roster, the table's size and its file, until the table is given
// the longer codes.
TEST(DrillRosterContentTest, ARosterTheChanceTableCannotServeIsRefused) {
  const std::filesystem::path shipped = std::filesystem::path(DEEPBORE_CONTENT_DIR);
  std::ifstream in(shipped / "hangar" / "drills.json");
  // A missing or malformed file makes parse throw, which fails the test here. The parsed roster
  // stays const, and each case edits its own copy.
  const nlohmann::json roster = nlohmann::json::parse(in);
  struct Case {
    int drills;
    bool fourDigitTable;  // the chance table replaced by one of the eight four-digit codes
    const char* message;  // empty: loads
  };
  // The first drill is unlocked from the start, so codes begin with 1: three drills reach 4 codes,
  // four drills reach 8. A roster must match the table's digit count exactly, neither shorter nor
  // longer.
  const Case cases[] = {
      {3, false, ""},
      {2, false,
       "drills.json: 2 drills, but the planets' chance table serves rosters of 3 (its unlock codes, one digit a drill, "
       "are 100, 101, 110, 111; 10 is not one of them): add the codes to "},
      {4, false, "drills.json: 4 drills, but the planets' chance table serves rosters of 3"},
      {4, true, ""},
      {3, true, "drills.json: 3 drills, but the planets' chance table serves rosters of 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drills << " drills, four-digit table " << c.fourDigitTable);
    const testing_support::TempDirectory content;
    std::filesystem::copy(shipped / "hangar", content / "hangar", std::filesystem::copy_options::recursive);
    std::filesystem::copy(shipped / "generation", content / "generation", std::filesystem::copy_options::recursive);
    nlohmann::json changed = roster;
    auto& drills = changed["drills"];
    while (static_cast<int>(drills.size()) > c.drills) drills.erase(drills.end() - 1);
    while (static_cast<int>(drills.size()) < c.drills) {
      // Only the ID changes; name, price and sprite stay those of the last drill, and the
      // four-drill case that loads shows that such repeats are accepted.
      nlohmann::json extra = drills.back();
      extra["drillID"] = static_cast<int>(drills.size());
      // The new drill's upgrade config: the last drill's ladder.
      const std::filesystem::path upgrades = content / "hangar" / "upgrades";
      // Must run before the push: with three drills size() is still 3, matching the new ID, so the
      // copy is drill_3.json. copy_file throws if the target already exists.
      std::filesystem::copy_file(upgrades / "drill_2.json",
                                 upgrades / ("drill_" + std::to_string(drills.size()) + ".json"));
      drills.push_back(extra);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the setup reads it.
    std::ofstream(content / "hangar" / "drills.json", std::ios::trunc) << changed.dump(2);
    if (c.fourDigitTable) {
      nlohmann::json codes = nlohmann::json::array();
      for (const char* code : {"1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"}) {
        // nlohmann turns a brace list of string-keyed pairs into an object and other lists into
        // arrays, so "biomes" becomes an array of two objects; dropping a brace level changes the
        // shape.
        codes.push_back({{"unlockCode", code},
                         {"biomes", {{{"biomeID", 0}, {"chance", 50}}, {{"biomeID", 1}, {"chance", 100}}}}});
      }
      std::ofstream(content / "generation" / "biome_chances.json", std::ios::trunc)
          << nlohmann::json{{"unlockCodes", codes}}.dump(2);
    }
    engine::Engine engine;
    engine::LogCapture log;
    std::string error;
    const auto setup = Content::AuthoredHangarSetup(engine, &error, content.Path());
    if (std::string(c.message).empty()) {
      ASSERT_TRUE(setup) << error;
      EXPECT_EQ(static_cast<int>(setup->drills.size()), c.drills);
    } else {
      EXPECT_FALSE(setup);
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
      // Checked apart from the fragment, since the expected fragments stop before the table's file
      // name.
      EXPECT_NE(error.find("biome_chances.json"), std::string::npos) << error;
    }
  }
}

}  // namespace
