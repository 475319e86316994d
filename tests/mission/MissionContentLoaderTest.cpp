// The mission's content file: the shipped numbers meet the aims content/mission/
// README.md states (checked against the shipped upgrade configs and generation
// rules), a faulty file is refused as a whole naming the file and the field, and
// the data assets carry the loaded values, once per registry.
#include "content/generation/GenerationContentFiles.h"
#include "content/hangar/UpgradeContentFiles.h"
#include "content/mission/MissionContentFiles.h"
#include "engine/asset/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/EffectZoneGenerationRules.h"
#include "src/generation/GenerationContentLoader.h"
#include "src/generation/MineralGenerationRules.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/mission/GroundBlockConfig.h"
#include "src/mission/MineralData.h"
#include "src/mission/MissionContentLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

using namespace Corvane;

namespace {

// Goes through the shared load, so the number checks below read the very content the game's assets
// are made from. ASSERT macros cannot be used in a function that returns a value, so a failed load
// is recorded with EXPECT and the test goes on with default content.
const MissionContent& Shipped(engine::Engine& engine) {
  std::string error;
  const Content::LoadedMissionContent* setup = Content::SharedMissionContent(engine, &error);
  EXPECT_NE(setup, nullptr) << error;
  // Static, because the function returns a reference and a local object would be gone before the
  // caller could read it.
  static const MissionContent none;
  return setup != nullptr ? setup->content : none;
}

/// Seconds from the heat's minimum to its maximum at a steady rate; "never" when
/// the rate does not heat.
float SecondsToOverheat(const MissionContent& content, float heatPerSecond) {
  // The callers pass rock heat minus shield, which can be zero or negative. Dividing by a negative
  // rate would give a negative time, and a drill that never overheats would then fail its lower
  // limit; infinity passes every lower limit instead. With a bar of 0 to 100, a net rate of 12.5
  // per second gives 8 s.
  if (heatPerSecond <= 0.0f) return std::numeric_limits<float>::infinity();
  return (content.heatMax - content.heatMin) / heatPerSecond;
}

TEST(MissionContentLoaderTest, TheShippedContentLoadsOncePerEngineWithItsAssets) {
  engine::Engine engine;
  std::string error;
  const Content::LoadedMissionContent* setup = Content::SharedMissionContent(engine, &error);
  ASSERT_NE(setup, nullptr) << error;
  EXPECT_EQ(Content::SharedMissionContent(engine), setup);  // the second call shares the first load

  const MissionContent& content = setup->content;
  EXPECT_LT(content.heatMin, content.heatMax);
  EXPECT_FLOAT_EQ(content.accelerationTime, 0.04f);
  EXPECT_EQ(content.controlMode, MissionControlMode::Joystick);
  for (std::size_t family = 0; family < MissionContent::BlockFamilies; ++family) {
    // Families count from zero in the arrays but from one in the asset names, so family 0 is
    // "GroundBlockConfig1".
    const std::string name = "GroundBlockConfig" + std::to_string(family + 1);
    SCOPED_TRACE(name);
    const Data::GroundBlockConfig* config = setup->assets.groundBlockConfigs[family];
    ASSERT_NE(config, nullptr);
    // Compares pointers, not values: the config handed out in the setup must be the same object
    // the registry finds by name, or two parts of the game could hold different copies.
    EXPECT_EQ(engine.assets().Find<Data::GroundBlockConfig>(name), config);
    EXPECT_FLOAT_EQ(config->HeatPerSecond(), content.blockHeatPerSecond[family]);
    ASSERT_NE(config->Sprite(), nullptr);  // pictured from the art library
    EXPECT_EQ(config->Sprite()->name, MissionContent::BlockSprites[family]);
  }
  ASSERT_NE(setup->assets.highIncomeMineralData, nullptr);
  EXPECT_EQ(engine.assets().Find<Data::MineralData>("HighIncomeMineralData"), setup->assets.highIncomeMineralData);
  EXPECT_EQ(setup->assets.highIncomeMineralData->Value(), content.highIncome);
  ASSERT_NE(setup->assets.highIncomeMineralData->Sprite(), nullptr);
  EXPECT_EQ(setup->assets.highIncomeMineralData->Sprite()->name, "mineral_high");
}

TEST(MissionContentLoaderTest, TheShippedHeatMeetsItsAimsForEveryDrill) {
  engine::Engine engine;
  const MissionContent& content = Shipped(engine);
  std::string error;
  const UpgradeContent* upgrades = Content::SharedUpgradeContent(engine, DEEPBORE_CONTENT_DIR, &error);
  ASSERT_NE(upgrades, nullptr) << error;
  const auto& heats = content.blockHeatPerSecond;
  // The extremes are looked up by value, so the claims below stay about the hottest and softest
  // ground even if the rates in the file are changed.
  const float hottest = *std::max_element(heats.begin(), heats.end());
  const float softest = *std::min_element(heats.begin(), heats.end());

  enum class Level { Base, Top };
  // One aim as a table row: the drill, which end of its shield upgrades it has, the rock's heat
  // per second, and the band of seconds it must land in, both ends included.
  struct Claim {
    const char* what;
    int drill;
    Level shield;
    float rock;
    float fewestSeconds;
    float mostSeconds;
  };
  // As an upper limit this accepts every result, including a shield that cancels the rock's heat
  // completely, because infinity compares equal to infinity.
  const float never = std::numeric_limits<float>::infinity();
  const Claim claims[] = {
      {"every drill at level 0 overheats on the hottest rock in 3 to 8 s", 0, Level::Base, hottest, 3.0f, 8.0f},
      {"every drill at level 0 overheats on the hottest rock in 3 to 8 s", 1, Level::Base, hottest, 3.0f, 8.0f},
      {"every drill at level 0 overheats on the hottest rock in 3 to 8 s", 2, Level::Base, hottest, 3.0f, 8.0f},
      {"the default drill bores the softest ground for a long while", 0, Level::Base, softest, 30.0f, never},
      {"the full shield is felt, and the hottest rock stays deadly", 0, Level::Top, hottest, 4.0f, 8.0f},
  };
  for (const Claim& claim : claims) {
    SCOPED_TRACE(std::string(claim.what) + ", drill " + std::to_string(claim.drill));
    // An assertion rather than an expectation, because the next line indexes the list with this
    // number.
    ASSERT_LT(static_cast<std::size_t>(claim.drill), upgrades->drillUpgradeConfigs.size());
    const Data::DrillUpgradeConfig& config = *upgrades->drillUpgradeConfigs[static_cast<std::size_t>(claim.drill)];
    // Shield entries are indexed from zero with the base level first, so the top level is the
    // count minus one.
    const int level = claim.shield == Level::Base ? 0 : config.NumberOfShieldUpgrades() - 1;
    // The shield's value is taken straight off the rock's heat per second. On a bar of 100, the 3
    // to 8 s band allows net rates from about 33.3 down to 12.5 per second, and the full shield's
    // 4 to 8 s band allows 25 down to 12.5. Raising a shield or cooling a rock can therefore break
    // an upper limit, and the reverse can break a lower one.
    const float seconds = SecondsToOverheat(content, claim.rock - config.GetShieldEntryAtIndex(level).Value());
    EXPECT_GE(seconds, claim.fewestSeconds);
    EXPECT_LE(seconds, claim.mostSeconds);
  }
  // Heat rises with what the art shows: gravel < rock < dense rock < hard crystal rock.
  EXPECT_LT(heats[2], heats[0]);
  // The three strict comparisons form a chain, so no two families may share a rate. They also fix
  // index 2 as the softest and index 3 as the hottest value used in the claims above.
  EXPECT_LT(heats[0], heats[1]);
  EXPECT_LT(heats[1], heats[3]);
}

TEST(MissionContentLoaderTest, PassingAHeatZoneCostsFifteenToFiftyPercentOfTheBar) {
  engine::Engine engine;
  const MissionContent& content = Shipped(engine);
  const GenerationContent* generation = Content::SharedGenerationContent(engine);
  ASSERT_NE(generation, nullptr);
  // The same speed serves as rows per second, so dividing a zone's rows by it gives the time the
  // drill spends inside.
  const float risePerSecond = generation->section.moverSpeed;
  // Counted because the loops would pass without checking anything if no biome had a heat rule.
  int heatZoneRules = 0;
  for (const Data::BiomeConfig* biome : generation->biomes) {
    for (const Data::EffectZoneGenerationRules* rule : biome->GetEffectZoneGenerationRules()) {
      if (rule->ZoneType() != EffectZoneType::Heat) continue;
      ++heatZoneRules;
      // The drill sits in a zone while its rows rise past; no cooling meanwhile.
      for (const int rows : {rule->MinHeight(), rule->MaxHeight()}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        // Damage per second times seconds in the zone, as a share of the whole bar. For example,
        // 15 per second over 10 rows at 5 rows per second is 2 s and 30 heat, or 0.30 of a bar of
        // 100. The share grows in step with the rows, so checking the lowest and highest zone
        // covers the heights between them.
        const float share = content.heatZoneDamage * (static_cast<float>(rows) / risePerSecond) /
                            (content.heatMax - content.heatMin);
        EXPECT_GE(share, 0.15f);
        EXPECT_LE(share, 0.50f);
      }
    }
  }
  EXPECT_GT(heatZoneRules, 0);  // the volcanic planet has heat zones to check
}

TEST(MissionContentLoaderTest, AMissionPaysRoughlyOneToFourHundred) {
  engine::Engine engine;
  const MissionContent& content = Shipped(engine);
  const GenerationContent* generation = Content::SharedGenerationContent(engine);
  ASSERT_NE(generation, nullptr);
  const GenerationRuleLists& rules = generation->rules;
  ASSERT_FALSE(rules.minerals.empty());
  // Rows per second divided by rows per section. At 5 rows per second and 20 rows a section this
  // is 0.25, so a minute passes 15 sections.
  const float sectionsPerSecond =
      generation->section.moverSpeed / static_cast<float>(generation->section.numberOfRows);

  /// The average value of the minerals placed in the first `seconds` of a mission:
  /// each rule in force from its threshold to the next, every mineral it tries placed.
  const auto placedValue = [&](float seconds) {
    const std::vector<float>& thresholds = rules.thresholds->Get();
    float value = 0.0f;
    for (std::size_t rule = 0; rule < rules.minerals.size(); ++rule) {
      // A rule starts at the threshold before it and ends at its own; the last rule runs to the
      // end of the mission. With three rules and thresholds 10 and 20, the spans are 0 to 10, 10
      // to 20, and 20 onwards.
      const float from = rule == 0 ? 0.0f : thresholds[std::min(rule, thresholds.size()) - 1];
      const float to = rule < thresholds.size() && rule + 1 < rules.minerals.size() ? thresholds[rule] : seconds;
      // Stops at the first rule that starts at or after the mission's end. This relies on the
      // thresholds rising, since no later rule is looked at. A 15 s mission with thresholds 10 and
      // 20 counts the second rule for 5 s and leaves the third out.
      if (std::min(to, seconds) <= from) break;
      const Data::MineralGenerationRules& r = *rules.minerals[rule];
      const float high = r.ChanceToGenerateHighIncomeMineral() / 100.0f;
      // The medium chance is cumulative and includes the high one, so the high share is taken off.
      // Chances of 10 and 40 percent mean 0.1 high, 0.3 medium and the remaining 0.6 low.
      const float medium = r.ChanceToGenerateMediumIncomeMineral() / 100.0f - high;
      // The expected value of one mineral, each tier weighted by its share. With shares 0.1, 0.3
      // and 0.6 and values 40, 15 and 5, that is 4 + 4.5 + 3 = 11.5.
      const float perMineral = high * static_cast<float>(content.highIncome) +
                               medium * static_cast<float>(content.mediumIncome) +
                               (1.0f - high - medium) * static_cast<float>(content.lowIncome);
      // Seconds in force, times sections per second, times minerals tried per section, times the
      // average value. Using the maximum number of minerals makes this the most a rule would place
      // on average.
      value += (std::min(to, seconds) - from) * sectionsPerSecond * static_cast<float>(r.MaxNumberOfMinerals()) *
               perMineral;
    }
    return value;
  };
  struct Mission {
    float seconds;
    float collectedShare;
  };
  // Both lengths must fall in the same band. More time places more minerals, so the short mission
  // mainly guards the lower limit and the long one the upper limit.
  for (const Mission mission : {Mission{60.0f, 1.0f / 3.0f}, Mission{120.0f, 1.0f / 3.0f}}) {
    SCOPED_TRACE(std::to_string(mission.seconds) + " s");
    const float pay = placedValue(mission.seconds) * mission.collectedShare;
    EXPECT_GE(pay, 100.0f);
    EXPECT_LE(pay, 400.0f);
  }
  // Rarer tiers pay enough to be worth a detour.
  EXPECT_GE(content.highIncome, 5 * content.lowIncome);
}

// A text of the file with one member replaced: the shipped design, written small.
std::string File(const std::string& from = {}, const std::string& to = {}) {
  std::string text = R"({"heat": {"minValue": 0, "maxValue": 100},
"groundBlocks": [{"sprite": "block_1", "heatPerSecond": 6}, {"sprite": "block_2", "heatPerSecond": 12},
                 {"sprite": "block_3", "heatPerSecond": 3}, {"sprite": "block_4", "heatPerSecond": 21}],
"minerals": {"lowIncome": 5, "mediumIncome": 15, "highIncome": 40},
"heatZoneDamage": 15, "accelerationTime": 0.04, "controlMode": "Joystick", "_why": "comments are ignored"})";
  if (!from.empty()) {
    // Only the first match is replaced, so a caller must pass enough text to be unique, such as
    // the field name together with its value.
    const std::size_t at = text.find(from);
    // Text that is not found fails the test here; otherwise a case would go on with the unchanged,
    // valid file and fail for a misleading reason.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

TEST(MissionContentLoaderTest, TheSmallFileReadsAsWritten) {
  // Swipe is put in because the shipped file already covers Joystick, so both modes are read by a
  // test. The text also keeps its "_why" member, which must not stop the load.
  const auto content = MissionContentLoader::LoadText("mission.json", File(R"("Joystick")", R"("Swipe")"));
  ASSERT_TRUE(content) << content.Error();
  EXPECT_EQ(content->heatMin, 0.0f);
  EXPECT_EQ(content->heatMax, 100.0f);
  EXPECT_EQ(content->blockHeatPerSecond, (std::array<float, 4>{6.0f, 12.0f, 3.0f, 21.0f}));
  EXPECT_EQ(content->lowIncome, 5);
  EXPECT_EQ(content->mediumIncome, 15);
  EXPECT_EQ(content->highIncome, 40);
  EXPECT_EQ(content->heatZoneDamage, 15.0f);
  // 0.04 has no exact binary form, so it is compared with a small tolerance; the whole numbers
  // above are exact and compared as such.
  EXPECT_FLOAT_EQ(content->accelerationTime, 0.04f);
  EXPECT_EQ(content->controlMode, MissionControlMode::Swipe);
  EXPECT_EQ(static_cast<int>(MissionControlMode::Swipe), 1);  // the steering's own numbering
}

TEST(MissionContentLoaderTest, AFaultyFileIsRefusedNamingTheFileAndTheField) {
  // The first two strings are the swap made by File, and the message is a part of the error that
  // must appear. Only the first row spells out the path too, as the loop checks the prefix for
  // every row.
  struct Case {
    std::string from;
    std::string to;
    const char* message;
  };
  // The rows cover single fields first and then relations between fields. A minimum of 100 is
  // within its own range but equals the maximum, so the error names heat.maxValue; a low income of
  // 15 likewise puts the blame on mediumIncome. 1e39 exceeds the largest float, about 3.4e38, and
  // 2147483648 is one more than the largest 32-bit int, so both are refused as unrepresentable
  // rather than by the field's range. The last row drops a comma, which breaks the JSON itself.
  const Case cases[] = {
      {R"("heatPerSecond": 3)", R"("heatPerSecond": -5)",
       R"(content/mission/mission.json: field "groundBlocks[2].heatPerSecond": -5 is out of range 0..1000)"},
      {R"("heatPerSecond": 21)", R"("heatPerSecond": 1000.5)",
       R"("groundBlocks[3].heatPerSecond": 1000.5 is out of range 0..1000)"},
      {R"("heatPerSecond": 6)", R"("heatPerSecond": "6")",
       R"("groundBlocks[0].heatPerSecond": expected a number, got string "6")"},
      {R"("heatPerSecond": 12)", R"("heat": 12)", R"("groundBlocks[1].heatPerSecond": missing)"},
      {R"("maxValue": 100)", R"("maxValue": 0)", R"("heat.maxValue": 0 is out of range 1..10000)"},
      {R"("minValue": 0)", R"("minValue": -1)", R"("heat.minValue": -1 is out of range 0..9999)"},
      {R"("minValue": 0)", R"("minValue": 100)", R"("heat.maxValue": must be above minValue)"},
      {R"("maxValue": 100)", R"("maxValue": 1e39)",
       R"("heat.maxValue": number 1e+39 is out of range (beyond a float))"},
      {R"("maxValue": 100})", R"("maxValue": 100, "overheat": 90})", R"("heat.overheat": unknown field)"},
      {R"(, {"sprite": "block_4", "heatPerSecond": 21})", "", R"(field "groundBlocks": )"},
      {R"("block_1")", R"("block_2")", R"("groundBlocks[0].sprite": "block_2" must be "block_1")"},
      {R"("block_3")", R"(3)", R"("groundBlocks[2].sprite": expected a string, got integer 3)"},
      {R"("lowIncome": 5)", R"("lowIncome": 0)", R"("minerals.lowIncome": 0 is out of range 1..100000)"},
      {R"("lowIncome": 5)", R"("lowIncome": 5.5)", R"("minerals.lowIncome": expected an integer, got number 5.5)"},
      {R"("lowIncome": 5)", R"("lowIncome": 15)", R"("minerals.mediumIncome": must be above lowIncome)"},
      {R"("highIncome": 40)", R"("highIncome": 15)", R"("minerals.highIncome": must be above mediumIncome)"},
      {R"("highIncome": 40)", R"("highIncome": 2147483648)",
       R"("minerals.highIncome": integer 2147483648 is out of range)"},
      {R"("heatZoneDamage": 15)", R"("heatZoneDamage": 1001)", R"("heatZoneDamage": 1001 is out of range 0..1000)"},
      {R"("heatZoneDamage": 15)", R"("heatZoneDamge": 15)",
       R"("heatZoneDamage": missing (is "heatZoneDamge" a misspelling of it?))"},
      {R"("accelerationTime": 0.04)", R"("accelerationTime": 0)", R"("accelerationTime": 0 is out of range)"},
      {R"("accelerationTime": 0.04)", R"("accelerationTime": 2.5)", R"("accelerationTime": 2.5 is out of range)"},
      {R"("Joystick")", R"("Tilt")", R"("controlMode": "Tilt" is not one of "Joystick", "Swipe")"},
      {R"("Joystick")", R"(0)", R"("controlMode": expected a string, got integer 0)"},
      {R"("minerals": {)", R"("mineral": {)", R"("minerals": missing)"},
      {R"("_why")", R"("why")", R"("why": unknown field)"},
      {R"("controlMode": "Joystick",)", R"("controlMode": "Joystick")", "invalid JSON at line 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // Made anew for each case, because the comparison below expects exactly one error line and
    // would also see those of earlier cases.
    engine::LogCapture log;
    const auto result = MissionContentLoader::LoadText("content/mission/mission.json", File(c.from, c.to));
    ASSERT_FALSE(result);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the path.
    EXPECT_EQ(result.Error().rfind("content/mission/mission.json: ", 0), 0u) << result.Error();
    EXPECT_NE(result.Error().find(c.message), std::string::npos) << result.Error();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{result.Error()});  // logged once
  }
}

TEST(MissionContentLoaderTest, TheFileItselfIsRefusedWhenItIsNoFileTooLargeOrTooDeep) {
  // The process id keeps test processes running at the same time from sharing, and deleting, each
  // other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("deepbore-mission-content-" + std::to_string(::getpid()));
  // This also creates the parent directory, which the big file below needs.
  std::filesystem::create_directories(dir / "mission.json");  // a directory where the file belongs
  // The padding of 1 << 20 spaces is a quoted string in the "_why" member, so the text remains
  // valid JSON and its size is the only reason to refuse it. The padding alone fills 1 MiB and the
  // rest of the text takes it over.
  const std::string oversized = File(R"("comments are ignored")", '"' + std::string(1 << 20, ' ') + '"');
  {
    // The inner block ends the stream's life, which flushes and closes the file before Load reads
    // it.
    std::ofstream out(dir / "big.json", std::ios::binary);
    out << oversized;
  }
  struct Case {
    std::filesystem::path file;
    std::string text;  // read from file when empty
    const char* message;
  };
  // The same oversized text goes in once from disk and once as a string, so both entry points must
  // apply the limit. Neither "absent.json" nor "text.json" is ever written; the latter only gives
  // the message a name. The deep row nests 65 arrays inside "_why", showing that even an ignored
  // member is held to the depth limit.
  const Case cases[] = {
      {dir / "mission.json", {}, "is a directory, not a file"},
      {dir / "absent.json", {}, "the file cannot be read"},
      {dir / "big.json", {}, "more than the 1 MiB"},
      {dir / "text.json", oversized, "more than the 1 MiB"},
      {dir / "deep.json", File(R"("comments are ignored")", std::string(65, '[') + std::string(65, ']')), "line 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    engine::LogCapture log;
    const auto result =
        c.text.empty() ? MissionContentLoader::Load(c.file) : MissionContentLoader::LoadText(c.file, c.text);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().rfind(c.file.string() + ": ", 0), 0u) << result.Error();
    EXPECT_NE(result.Error().find(c.message), std::string::npos) << result.Error();
  }
  std::filesystem::remove_all(dir);
}

TEST(MissionContentLoaderTest, TheDataAssetsCarryTheValuesAndAreMadeOncePerRegistry) {
  engine::Engine engine;
  MissionContent content;
  // Every value differs from the others, so a value landing on the wrong asset shows up.
  content.blockHeatPerSecond = {1.5f, 2.5f, 3.5f, 4.5f};
  content.lowIncome = 7;
  content.mediumIncome = 70;
  content.highIncome = 700;
  std::vector<std::string> asked;
  // Stands in for the art library: it notes each name asked for and answers with a one-pixel
  // picture carrying that name, so the sprite checks below can tell which name went to which
  // asset.
  const MissionSpriteLookup sprites = [&asked](std::string_view name) -> engine::SpritePtr {
    asked.emplace_back(name);
    if (name == "block_3") return nullptr;  // a picture the art does not have is left unset
    return engine::MakeSprite(std::string(name), std::make_shared<engine::Texture>(std::string(name), 1, 1), 16.0f);
  };
  const auto made = CreateMissionDataAssets(content, engine.assets(), sprites);
  ASSERT_TRUE(made) << made.Error();
  for (std::size_t family = 0; family < MissionContent::BlockFamilies; ++family) {
    const Data::GroundBlockConfig* config =
        engine.assets().Find<Data::GroundBlockConfig>("GroundBlockConfig" + std::to_string(family + 1));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(made->groundBlockConfigs[family], config);
    EXPECT_EQ(config->HeatPerSecond(), content.blockHeatPerSecond[family]);
    // True only for index 2, the family whose picture "block_3" the lookup did not have. The
    // config must still be made, just without a sprite.
    EXPECT_EQ(config->Sprite() == nullptr, family == 2);
  }
  struct Tier {
    const char* name;
    Data::MineralData* made;
    int value;
    const char* sprite;
  };
  const Tier tiers[] = {{"LowIncomeMineralData", made->lowIncomeMineralData, 7, "mineral_low"},
                        {"MediumIncomeMineralData", made->mediumIncomeMineralData, 70, "mineral_medium"},
                        {"HighIncomeMineralData", made->highIncomeMineralData, 700, "mineral_high"}};
  for (const Tier& tier : tiers) {
    SCOPED_TRACE(tier.name);
    ASSERT_NE(tier.made, nullptr);
    EXPECT_EQ(engine.assets().Find<Data::MineralData>(tier.name), tier.made);
    EXPECT_EQ(tier.made->Value(), tier.value);
    ASSERT_NE(tier.made->Sprite(), nullptr);
    EXPECT_EQ(tier.made->Sprite()->name, tier.sprite);
  }
  // Four ground blocks and three minerals, including the one answered with nothing: each picture
  // is asked for once.
  EXPECT_EQ(asked.size(), 7u);

  // A second load into the same registry is refused and changes nothing.
  const std::size_t count = engine.assets().Count();
  // Changed before the second load so that an overwrite would be visible; the last check of this
  // test expects the 7 of the first load.
  content.lowIncome = 1;
  engine::LogCapture log;
  const auto again = CreateMissionDataAssets(content, engine.assets());
  ASSERT_FALSE(again);
  EXPECT_NE(again.Error().find("\"GroundBlockConfig1\" already exists"), std::string::npos) << again.Error();
  EXPECT_NE(again.Error().find("loaded twice"), std::string::npos) << again.Error();
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(engine.assets().Count(), count);
  EXPECT_EQ(made->lowIncomeMineralData->Value(), 7);
}

TEST(MissionContentLoaderTest, ANameTakenByAnotherAssetRefusesTheWholeSet) {
  engine::Engine engine;
  // Takes just one of the seven names, and not a ground block's, so the test shows that a clash on
  // a mineral also keeps the ground blocks from being left behind.
  engine.assets().Create<Data::MineralData>("HighIncomeMineralData");
  engine::LogCapture log;
  const auto made = CreateMissionDataAssets(MissionContent{}, engine.assets());
  ASSERT_FALSE(made);
  EXPECT_NE(made.Error().find("\"HighIncomeMineralData\" already exists"), std::string::npos) << made.Error();
  EXPECT_EQ(engine.assets().FindAny("GroundBlockConfig1"), nullptr);  // nothing half-made
  EXPECT_EQ(engine.assets().Count(), 1u);

  // The game's one-call load says the same when the content is already there.
  engine::Engine twice;
  ASSERT_TRUE(Content::LoadMissionContent(twice));
  // Unlike SharedMissionContent, which returns the first load again, this call is refused when
  // repeated on the same engine.
  const auto second = Content::LoadMissionContent(twice);
  ASSERT_FALSE(second);
  EXPECT_NE(second.Error().find("loaded twice"), std::string::npos) << second.Error();
}

}  // namespace
