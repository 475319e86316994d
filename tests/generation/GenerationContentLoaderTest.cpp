// Loading the generator's content files: values reach the assets in order; every
// kind of authoring fault is refused with the file and the field, logged once,
// and leaves the registry untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/BiomeGenerationChanceDictionary.h"
#include "src/generation/EffectZoneGenerationRules.h"
#include "src/generation/GenerationContentLoader.h"
#include "src/generation/GroundGenerationRules.h"
#include "src/generation/GroundTemplateGroup.h"
#include "src/generation/MineralGenerationRules.h"
#include "src/generation/TrapGenerationRules.h"

using namespace Corvane;
namespace fs = std::filesystem;

namespace {

constexpr const char* kRules = R"({
  "missionTimerThresholds": [20, 45.5],
  "groundGenerationRules": [{"birthConditions": 678, "continueConditions": 5},
                            {"birthConditions": 5678, "continueConditions": 4, "_note": "denser"}],
  "trapGenerationRules": [{"minNumberOfTraps": 0, "maxNumberOfTraps": 1, "minDistanceBetweenTraps": 4},
                          {"minNumberOfTraps": 2, "maxNumberOfTraps": 6, "minDistanceBetweenTraps": 2.5}],
  "mineralGenerationRules": [{"minNumberOfMinerals": 1, "maxNumberOfMinerals": 4, "minDistanceBetweenMinerals": 2,
                              "chanceToGenerateLowIncomeMineral": 60, "chanceToGenerateMediumIncomeMineral": 40,
                              "chanceToGenerateHighIncomeMineral": 10}]
})";

// Used to push lists past their size limits. Zero or fewer times gives an empty string.
std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// Assembles one biome as JSON text. The name, texture and tint are put between quotes without
// escaping, while zones is pasted in raw and must be a complete JSON array such as "[]".
std::string Biome(int id, const char* name, const char* ground, const char* zones, const char* blockTint = "#804020") {
  return std::string(R"({"id": )") + std::to_string(id) + R"(, "biomeName": ")" + name +
         R"(", "backgroundTexture": "background_a", "groundTexture": ")" + ground +
         R"(", "tint": "#FFFFFF", "blockTint": ")" + blockTint +
         R"(", "recommendedStats": ["Coolant", "Shield"], "effectZoneGenerationRules": )" + zones + "}";
}

// One valid zone rule. The fault cases repeat it with a single value or the zone type changed, so
// the reported field can only be the changed one.
constexpr const char* kHeatZones =
    R"([{"zoneType": "Heat", "minNumberOfZones": 0, "maxNumberOfZones": 2, "minWidth": 2, "maxWidth": 3,
         "minHeight": 2, "maxHeight": 4, "minDistanceBetweenZones": 3}])";

// The replaceable biome sits in the middle, so its faults are reported under biomes[1]. Its
// neighbours hold IDs 0 and 2, which leaves 1 as the only valid ID for it: 0 would be a duplicate
// and 3 is past the end of three biomes.
std::string Biomes(const std::string& second = Biome(1, "Infernus", "ground_b", kHeatZones)) {
  return R"({"biomes": [)" + Biome(0, "Rrakis V", "ground_a", "[]") + ", " + second + ", " +
         Biome(2, "Jotnarra", "ground_a", "[]") + "]}";
}

constexpr const char* kChances = R"({"unlockCodes": [
  {"unlockCode": "100", "biomes": [{"biomeID": 0, "chance": 80}, {"biomeID": 1, "chance": 90}, {"biomeID": 2, "chance": 100}]},
  {"unlockCode": "101", "biomes": [{"biomeID": 0, "chance": 45}, {"biomeID": 2, "chance": 90}, {"biomeID": 1, "chance": 100}]}
]})";

// Indexed by biome ID. The loader takes both the names and the valid ID range, here 0 to 2, from
// this list.
const std::vector<std::string> kBiomeNames = {"Rrakis V", "Infernus", "Jotnarra"};

// Gives a test its own registry, loader and folder. Content is written to real files because the
// loader works from paths and puts them in its messages.
class GenerationContentLoaderTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  // Works on the engine's registry, so it has to be declared after the engine. Whatever it creates
  // can be looked up or counted through engine.assets().
  GenerationContentLoader loader{engine.assets()};
  // gtest builds a new fixture for each test, so current_test_info() already names the running one
  // here. With that name in the path, tests running side by side in separate processes do not
  // overwrite or delete each other's files.
  fs::path directory = fs::temp_directory_path() /
                       ("deepbore_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Shared pointers, so a biome can be checked for holding this very texture and not merely one
  // with the same name.
  std::map<std::string, engine::TexturePtr> textures{
      {"background_a", std::make_shared<engine::Texture>("background_a", 2, 2)},
      {"ground_a", std::make_shared<engine::Texture>("ground_a", 2, 2)},
      {"ground_b", std::make_shared<engine::Texture>("ground_b", 2, 2)}};
  // Null means the name is unknown, which the loader turns into an "unknown texture" error. The
  // lambda captures the fixture, so it must not be used after the test ends.
  GenerationContentLoader::TextureLookup lookup = [this](std::string_view name) -> engine::TexturePtr {
    // The map is keyed by std::string and its default comparison cannot search by string_view,
    // hence the conversion.
    const auto found = textures.find(std::string(name));
    return found == textures.end() ? nullptr : found->second;
  };

  void SetUp() override { fs::create_directories(directory); }
  void TearDown() override { fs::remove_all(directory); }

  // Replaces a file of the same name, which lets loops reuse one name for many texts. The returned
  // path is the one the error messages must contain.
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = directory / name;
    // The stream is a temporary that closes at the end of this statement, so the text is flushed
    // to disk before the loader opens the file.
    std::ofstream(path) << text;
    return path;
  }
};

// The second rule of a list is checked more than the first, as an order mix-up or a loader that
// stops after one element would show there.
TEST_F(GenerationContentLoaderTest, RulesReachTheAssetsInFileOrder) {
  const auto rules = loader.LoadRules(Write("rules.json", kRules));
  ASSERT_TRUE(rules) << rules.Error();
  ASSERT_EQ(rules->ground.size(), 2u);
  EXPECT_EQ(rules->ground[1]->BirthConditions(), 5678);
  EXPECT_EQ(rules->ground[1]->CondinueConditions(), 4);
  ASSERT_EQ(rules->traps.size(), 2u);
  EXPECT_EQ(rules->traps[1]->MaxNumberOfTraps(), 6);
  EXPECT_FLOAT_EQ(rules->traps[1]->MinDistanceBetweenTraps(), 2.5f);
  EXPECT_FLOAT_EQ(rules->minerals[0]->ChanceToGenerateMediumIncomeMineral(), 40.0f);
  EXPECT_EQ(rules->thresholds->Get(), (std::vector<float>{20.0f, 45.5f}));
  // Rule assets are named after their list and index. The registry must return the same object the
  // result points to, not a copy.
  EXPECT_EQ(engine.assets().Find<Data::TrapGenerationRules>("trapGenerationRules[1]"), rules->traps[1]);

  // The same file again would make the same asset names: refused, not merged.
  engine::LogCapture log;
  // Reads the file written above again. Its content is valid, so the refusal can come only from
  // the names already taken in the registry.
  const auto again = loader.LoadRules(directory / "rules.json");
  EXPECT_FALSE(again);
  EXPECT_NE(again.Error().find("already exists"), std::string::npos) << again.Error();
}

// The returned list is indexed by ID, which later code relies on when it turns a chosen biome ID
// into a config.
TEST_F(GenerationContentLoaderTest, BiomesAreIndexedByTheTablesIDsWithTexturesAndZoneRules) {
  const auto biomes = loader.LoadBiomes(Write("biomes.json", Biomes()), lookup, SectionSettings{});
  ASSERT_TRUE(biomes) << biomes.Error();
  ASSERT_EQ(biomes->size(), 3u);
  // The first dereference opens the load result and the second the pointer stored at ID 1.
  const Data::BiomeConfig& infernus = *(*biomes)[1];
  EXPECT_EQ(infernus.Name(), "Infernus");
  EXPECT_EQ(infernus.GroundTexture(), textures["ground_b"]);
  EXPECT_EQ(infernus.BackgroundTexture(), textures["background_a"]);
  // The default tint "#804020" has 80 hexadecimal as its red part, which is 128 of 255 or about
  // 0.502.
  EXPECT_NEAR(infernus.BlockTint().r, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(infernus.GetRecommendedStats(), (std::vector<DrillStat>{DrillStat::Coolant, DrillStat::Shield}));
  ASSERT_EQ(infernus.GetEffectZoneGenerationRules().size(), 1u);
  EXPECT_EQ(infernus.GetEffectZoneGenerationRules()[0]->ZoneType(), EffectZoneType::Heat);
  EXPECT_EQ(infernus.GetEffectZoneGenerationRules()[0]->MaxHeight(), 4);
  // An empty zone list is valid and gives a biome without effect zones.
  EXPECT_TRUE((*biomes)[0]->GetEffectZoneGenerationRules().empty());
}

// The chance table takes any drill count: four drills' codes (four digits) load
// and choose by their thresholds, with the names biomes.json gives the IDs.
TEST_F(GenerationContentLoaderTest, AChanceTableOfFourDigitCodesLoads) {
  const auto table = loader.LoadBiomeChances(
      Write("biome_chances.json", R"({"unlockCodes": [
        {"unlockCode": "1000", "biomes": [{"biomeID": 0, "chance": 100}]},
        {"unlockCode": "1001", "biomes": [{"biomeID": 2, "chance": 49}, {"biomeID": 1, "chance": 100}]}]})"),
      kBiomeNames);
  ASSERT_TRUE(table) << table.Error();
  // The table is registered under a fixed name, so code that knows the name can find it without
  // the load result.
  EXPECT_EQ(engine.assets().Find<BiomeGenerationChanceDictionary>(GenerationContentLoader::ChanceTableName), *table);
  ASSERT_EQ((*table)->GenerationDictionary.size(), 2u);
  EXPECT_EQ((*table)->Choose(1000, 100)->BiomeID(), 0);
  // Thresholds are inclusive: with 49 and 100, draw 49 still belongs to the first entry, biome 2,
  // and draw 50 to the next, biome 1.
  EXPECT_EQ((*table)->Choose(1001, 49)->BiomeName(), "Jotnarra");
  EXPECT_EQ((*table)->Choose(1001, 50)->BiomeName(), "Infernus");
  // Codes are compared as whole numbers. 100 is not in this table, although both 1000 and 1001
  // begin with it.
  EXPECT_EQ((*table)->Choose(100, 0), nullptr);
}

// Authors write a template as it looks on screen, while cells are stored from the bottom row up.
// Reading the rows in file order would turn the ground upside down.
TEST_F(GenerationContentLoaderTest, TemplatesAreWrittenTopRowFirstAndStoredBottomRowFirst) {
  const auto groups = loader.LoadGroundTemplates(
      Write("ground_templates.json",
            R"({"groundTemplateGroups": [{"name": "g", "groundTemplates": [["M..", ".T.", "###"]]}]})"));
  ASSERT_TRUE(groups) << groups.Error();
  using Cell = GroundTemplateCell;
  // The index is row times 3 plus column, with row 0 at the bottom. "###" fills 0 to 2, the T in
  // the middle row lands at 1 x 3 + 1 = 4, and the M at the top left at 2 x 3 + 0 = 6.
  EXPECT_EQ((*groups)[0]->GetTemplates()[0].GetCells(),
            (std::vector<Cell>{Cell::Ground, Cell::Ground, Cell::Ground, Cell::Empty, Cell::Trap, Cell::Empty,
                               Cell::Mineral, Cell::Empty, Cell::Empty}));
}

// Each case is one edit to otherwise valid text, run through the loader its file name selects. A
// new validation rule in the loader needs a case here, with the exact field path in the expected
// message.
TEST_F(GenerationContentLoaderTest, AuthoringFaultsNameTheFileAndFieldAndCreateNothing) {
  struct Case {
    const char* what;
    // Does double duty: the name to write the file under and the key that selects the load method
    // in the loop below.
    const char* file;
    std::string text;
    // A part of the message, not all of it, since the folder in front differs from test to test.
    std::string expected;
  };
  // Replaces only the first match, so the searched text has to be specific enough to hit the
  // intended rule. The check inside points to a base text that has been changed without its cases.
  auto rulesWith = [](const std::string& from, const std::string& to) {
    std::string text = kRules;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // The same edit for the chance table. Matches that include the value, such as "unlockCode":
  // "101", reach the second code and leave the first valid.
  auto chancesWith = [](const std::string& from, const std::string& to) {
    std::string text = kChances;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // Many values sit one step past a limit: 7 traps for 6, 101 templates for 100, a threshold of 99
  // where 100 is needed. The empty list case inserts [] and moves the old list under "_unused",
  // whose underscore keeps it from being an unknown field. The rule count of 102 is 100 added
  // rules plus the 2 in the base text. Zone limits follow the section passed to LoadBiomes: at
  // most 5 cells wide for 6 columns.
  const Case cases[] = {
      {"wrong type", "rules.json", rulesWith(R"("maxNumberOfTraps": 6)", R"("maxNumberOfTraps": "6")"),
       R"(rules.json: field "trapGenerationRules[1].maxNumberOfTraps": expected an integer, got string "6")"},
      {"misspelt field", "rules.json", rulesWith(R"("minDistanceBetweenTraps": 4)", R"("minDistanceBetweenTrap": 4)"),
       R"(field "trapGenerationRules[0].minDistanceBetweenTraps": missing (is "minDistanceBetweenTrap" a misspelling of it?))"},
      {"more traps than half the pool", "rules.json", rulesWith(R"("maxNumberOfTraps": 6)", R"("maxNumberOfTraps": 7)"),
       R"(field "trapGenerationRules[1].maxNumberOfTraps": 7 is out of range 0..6 (half the trap pool)"},
      {"more minerals than half a tier's pool", "rules.json",
       rulesWith(R"("maxNumberOfMinerals": 4)", R"("maxNumberOfMinerals": 5)"),
       R"(field "mineralGenerationRules[0].maxNumberOfMinerals": 5 is out of range 0..4)"},
      {"min above max", "rules.json", rulesWith(R"("maxNumberOfTraps": 6)", R"("maxNumberOfTraps": 1)"),
       R"(field "trapGenerationRules[1].maxNumberOfTraps": must not be less than minNumberOfTraps)"},
      {"thresholds out of order", "rules.json", rulesWith("[20, 45.5]", "[20, 15]"),
       R"(field "missionTimerThresholds[1]": must be later than the one before)"},
      {"negative condition", "rules.json", rulesWith(R"("birthConditions": 678)", R"("birthConditions": -1)"),
       R"(field "groundGenerationRules[0].birthConditions": -1 is out of range 0..876543210)"},
      {"condition beyond any neighbour digits", "rules.json",
       rulesWith(R"("birthConditions": 678)", R"("birthConditions": 2147483647)"),
       R"(field "groundGenerationRules[0].birthConditions": 2147483647 is out of range 0..876543210)"},
      {"condition with a count no cell has", "rules.json",
       rulesWith(R"("continueConditions": 4)", R"("continueConditions": 49)"),
       R"(field "groundGenerationRules[1].continueConditions": 49 has the digit 9, but a cell has at most 8)"},
      {"condition with a digit twice", "rules.json",
       rulesWith(R"("birthConditions": 5678)", R"("birthConditions": 5668)"),
       R"(field "groundGenerationRules[1].birthConditions": 5668 has the digit 6 twice)"},
      {"empty list", "rules.json", rulesWith(R"([{"minNumberOfMinerals")", R"([], "_unused": [{"minNumberOfMinerals")"),
       R"(field "mineralGenerationRules": has 0 elements, out of range 1..100 (the first is used at start))"},
      {"too many rules", "rules.json",
       rulesWith(R"("groundGenerationRules": [)",
                 R"("groundGenerationRules": [)" + Repeated(R"({"birthConditions": 6, "continueConditions": 4}, )", 100)),
       R"(field "groundGenerationRules": has 102 elements, out of range 1..100)"},
      {"trap distance beyond any section", "rules.json",
       rulesWith(R"("minDistanceBetweenTraps": 4)", R"("minDistanceBetweenTraps": 1e38)"),
       R"(field "trapGenerationRules[0].minDistanceBetweenTraps": 1e+38 is out of range 0..100)"},
      {"mineral distance beyond a float", "rules.json",
       rulesWith(R"("minDistanceBetweenMinerals": 2)", R"("minDistanceBetweenMinerals": 1e39)"),
       R"(field "mineralGenerationRules[0].minDistanceBetweenMinerals": number 1e+39 is out of range (beyond a float))"},
      {"chance above 100", "rules.json",
       rulesWith(R"("chanceToGenerateHighIncomeMineral": 10)", R"("chanceToGenerateHighIncomeMineral": 100.5)"),
       R"(field "mineralGenerationRules[0].chanceToGenerateHighIncomeMineral": 100.5 is out of range 0..100)"},
      {"threshold within the first second", "rules.json", rulesWith("[20, 45.5]", "[0.5, 45.5]"),
       R"(field "missionTimerThresholds[0]": 0.5 is out of range 1..3600 (seconds of mission time))"},
      {"threshold after an hour", "rules.json", rulesWith("[20, 45.5]", "[20, 2e9]"),
       R"(field "missionTimerThresholds[1]": 2000000000.0 is out of range 1..3600)"},
      {"unknown texture", "biomes.json", Biomes(Biome(1, "Infernus", "ground_nowhere", kHeatZones)),
       R"(biomes.json: field "biomes[1].groundTexture": unknown texture "ground_nowhere")"},
      {"ID past the biomes", "biomes.json", Biomes(Biome(3, "Infernus", "ground_b", kHeatZones)),
       R"(field "biomes[1].id": 3 is out of range 0..2 (the IDs number the biomes from 0))"},
      {"ID twice", "biomes.json", Biomes(Biome(0, "Infernus", "ground_b", kHeatZones)),
       R"(field "biomes[1].id": biome 0 is listed twice)"},
      {"chance table: unknown field", "biome_chances.json", chancesWith(R"("unlockCode": "101")", R"("unlockCode": "101", "odds": 1)"),
       R"(field "unlockCodes[1].odds": unknown field)"},
      {"chance table: code twice", "biome_chances.json", chancesWith(R"("unlockCode": "101")", R"("unlockCode": "100")"),
       R"(field "unlockCodes[1].unlockCode": "100" is listed twice)"},
      {"chance table: JSON key twice", "biome_chances.json",
       chancesWith(R"("unlockCode": "101")", R"("unlockCode": "101", "unlockCode": "110")"), "line 3"},
      {"chance table: missing chance", "biome_chances.json", chancesWith(R"({"biomeID": 2, "chance": 90})", R"({"biomeID": 2})"),
       R"(field "unlockCodes[1].biomes[1].chance")"},
      {"chance table: thresholds not rising", "biome_chances.json",
       chancesWith(R"({"biomeID": 2, "chance": 90})", R"({"biomeID": 2, "chance": 45})"),
       R"(field "unlockCodes[1].biomes[1].chance": 45 does not rise above the threshold before it (45))"},
      {"chance table: thresholds short of 100", "biome_chances.json",
       chancesWith(R"({"biomeID": 1, "chance": 100}]})", R"({"biomeID": 1, "chance": 99}]})"),
       R"(field "unlockCodes[1].biomes": the last threshold is 99, not 100)"},
      {"chance table: threshold past 100", "biome_chances.json",
       chancesWith(R"({"biomeID": 1, "chance": 100}]})", R"({"biomeID": 1, "chance": 101}]})"),
       R"(field "unlockCodes[1].biomes[2].chance": 101 is out of range 0..100)"},
      {"chance table: biome not in biomes.json", "biome_chances.json",
       chancesWith(R"({"biomeID": 2, "chance": 90})", R"({"biomeID": 3, "chance": 90})"),
       R"(field "unlockCodes[1].biomes[1].biomeID": 3 is not a biome ID of biomes.json (0 to 2))"},
      {"chance table: biome twice in a code", "biome_chances.json",
       chancesWith(R"({"biomeID": 2, "chance": 90})", R"({"biomeID": 0, "chance": 90})"),
       R"(field "unlockCodes[1].biomes[1].biomeID": 0 is listed twice)"},
      {"chance table: code of another length", "biome_chances.json", chancesWith(R"("unlockCode": "101")", R"("unlockCode": "1010")"),
       R"(field "unlockCodes[1].unlockCode": "1010" has 4 digits, the codes before it 3)"},
      {"chance table: first drill locked", "biome_chances.json", chancesWith(R"("unlockCode": "101")", R"("unlockCode": "011")"),
       R"(field "unlockCodes[1].unlockCode": "011" starts with 0, but the first drill is always unlocked)"},
      {"chance table: not a code", "biome_chances.json", chancesWith(R"("unlockCode": "101")", R"("unlockCode": "121")"),
       R"(field "unlockCodes[1].unlockCode": "121" is not an unlock code (2 to 10 digits of 0 or 1, one a drill))"},
      {"chance table: more digits than an int holds", "biome_chances.json",
       chancesWith(R"("unlockCode": "101")", R"("unlockCode": "10000000000")"),
       R"("10000000000" is not an unlock code)"},
      {"unknown zone type", "biomes.json",
       Biomes(Biome(1, "Infernus", "ground_b",
                    R"([{"zoneType": "Cold", "minNumberOfZones": 0, "maxNumberOfZones": 2, "minWidth": 2,
                         "maxWidth": 3, "minHeight": 2, "maxHeight": 4, "minDistanceBetweenZones": 3}])")),
       R"(field "biomes[1].effectZoneGenerationRules[0].zoneType": "Cold" is not one of "Heat", "Slow")"},
      {"zone wider than the section", "biomes.json",
       Biomes(Biome(1, "Infernus", "ground_b",
                    R"([{"zoneType": "Heat", "minNumberOfZones": 0, "maxNumberOfZones": 2, "minWidth": 2,
                         "maxWidth": 7, "minHeight": 2, "maxHeight": 4, "minDistanceBetweenZones": 3}])")),
       R"(field "biomes[1].effectZoneGenerationRules[0].maxWidth": 7 is out of range 1..5 (cells, one less than the section's columns))"},
      {"zone as wide as the section, past a wall once centred on a cell", "biomes.json",
       Biomes(Biome(1, "Infernus", "ground_b",
                    R"([{"zoneType": "Slow", "minNumberOfZones": 0, "maxNumberOfZones": 2, "minWidth": 2,
                         "maxWidth": 6, "minHeight": 2, "maxHeight": 4, "minDistanceBetweenZones": 3}])")),
       R"(field "biomes[1].effectZoneGenerationRules[0].maxWidth": 6 is out of range 1..5 (cells, one less than the section's columns))"},
      {"zone taller than the section", "biomes.json",
       Biomes(Biome(1, "Infernus", "ground_b",
                    R"([{"zoneType": "Heat", "minNumberOfZones": 0, "maxNumberOfZones": 2, "minWidth": 2,
                         "maxWidth": 3, "minHeight": 2, "maxHeight": 2147483647, "minDistanceBetweenZones": 3}])")),
       R"(field "biomes[1].effectZoneGenerationRules[0].maxHeight": 2147483647 is out of range 1..11)"},
      {"zone distance beyond any section", "biomes.json",
       Biomes(Biome(1, "Infernus", "ground_b",
                    R"([{"zoneType": "Heat", "minNumberOfZones": 0, "maxNumberOfZones": 2, "minWidth": 2,
                         "maxWidth": 3, "minHeight": 2, "maxHeight": 4, "minDistanceBetweenZones": 101}])")),
       R"(field "biomes[1].effectZoneGenerationRules[0].minDistanceBetweenZones": 101 is out of range 0..100)"},
      {"too many zones", "biomes.json",
       Biomes(Biome(1, "Infernus", "ground_b",
                    R"([{"zoneType": "Heat", "minNumberOfZones": 0, "maxNumberOfZones": 6, "minWidth": 2,
                         "maxWidth": 3, "minHeight": 2, "maxHeight": 4, "minDistanceBetweenZones": 3}])")),
       R"(field "biomes[1].effectZoneGenerationRules[0].maxNumberOfZones": 6 is out of range 0..5)"},
      {"a stat recommended twice", "biomes.json",
       [] {
         // Built in place by a lambda that is called at once, because the edit applies to the
         // whole file and not to the second biome alone.
         std::string text = Biomes();
         const std::string from = R"(["Coolant", "Shield"])";
         // All three biomes contain this list and only the first match is replaced, hence
         // biomes[0] in the expected path. The repeated stat is the second element, hence [1].
         return text.replace(text.find(from), from.size(), R"(["Coolant", "Coolant"])");
       }(),
       R"(field "biomes[0].recommendedStats[1]": is listed twice)"},
      {"a long unknown texture name", "biomes.json",
       Biomes(Biome(1, "Infernus", std::string(5000, 'g').c_str(), kHeatZones)),
       R"(field "biomes[1].groundTexture": unknown texture "gggggggggggggggggggggggggggggggggggggggg...")"},
      {"bad colour", "biomes.json", Biomes(Biome(1, "Infernus", "ground_b", kHeatZones, "#80402")),
       R"(field "biomes[1].blockTint": expected a colour)"},
      {"bad JSON", "rules.json", rulesWith(R"("minDistanceBetweenTraps": 2.5})", R"("minDistanceBetweenTraps": 2.5,})"),
       "rules.json: invalid JSON at line 6, column"},
      {"bad template cell", "ground_templates.json",
       R"({"groundTemplateGroups": [{"name": "g", "groundTemplates": [["###", "#X#", "###"]]}]})",
       R"(field "groundTemplateGroups[0].groundTemplates[0][1]": unknown cell 'X')"},
      {"short template", "ground_templates.json",
       R"({"groundTemplateGroups": [{"name": "g", "groundTemplates": [["###", "###"]]}]})",
       R"(field "groundTemplateGroups[0].groundTemplates[0]": needs 3 rows of 3 cells)"},
      {"long group name", "ground_templates.json",
       R"({"groundTemplateGroups": [{"name": ")" + std::string(65, 'n') + R"(", "groundTemplates": [["###", "###", "###"]]}]})",
       R"(field "groundTemplateGroups[0].name": "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn..." is 65 bytes long, out of range 1..64)"},
      {"too many templates", "ground_templates.json",
       R"({"groundTemplateGroups": [{"name": "g", "groundTemplates": [)" + Repeated(R"(["###", "#.#", "###"], )", 100) +
           R"(["###", "#.#", "###"]]}]})",
       R"(field "groundTemplateGroups[0].groundTemplates": has 101 elements, out of range 1..100)"},
  };
  // Taken once, before the loop. No case may add an asset, so the same number must hold after all
  // of them, and a leftover from one case would show up in the next ones too.
  const std::size_t assetsBefore = engine.assets().Count();
  for (const Case& c : cases) {
    const fs::path path = Write(c.file, c.text);
    // A fresh capture for each case, so the single-line check below does not count errors of
    // earlier cases.
    engine::LogCapture log;
    std::string error;
    // The last branch takes any other name, so a case for a new kind of file needs its own branch
    // or it would be read as ground templates.
    if (std::string(c.file) == "rules.json") {
      error = loader.LoadRules(path).Error();
    } else if (std::string(c.file) == "biomes.json") {
      error = loader.LoadBiomes(path, lookup, SectionSettings{}).Error();
    } else if (std::string(c.file) == "biome_chances.json") {
      error = loader.LoadBiomeChances(path, kBiomeNames).Error();
    } else {
      error = loader.LoadGroundTemplates(path).Error();
    }
    // These checks do not stop the loop, so one run lists all the cases that fail. The case's
    // label tells them apart.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    // The whole path is required, not just the file name, so the author can tell which copy of a
    // file was read.
    EXPECT_NE(error.find(path.string()), std::string::npos) << c.what << ": the message names the file";
    // Compares the full list of errors: exactly one line, with the same text as the returned
    // error. Logging it again at an outer level would fail here.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{error}) << c.what << ": logged once";
    // A rule list can fail at its second element after the first was read correctly. The unchanged
    // count shows that nothing is registered until the file has passed.
    EXPECT_EQ(engine.assets().Count(), assetsBefore) << c.what << ": nothing half-made";
  }
}

// Section and rules are valid, while the biomes, the chance table and the templates are all
// absent. The message must name biomes.json, the first of these to be needed.
TEST_F(GenerationContentLoaderTest, LoadAllStopsAtTheFirstMissingFile) {
  Write("section.json", R"({"numberOfRows": 12, "numberOfColumns": 6, "numberOfGenerations": 2,
                            "lowestRowMarkerPosition": {"x": 0, "y": -11},
                            "mover": {"direction": {"x": 0, "y": 1}, "speed": 3}})");
  Write("rules.json", kRules);
  engine::LogCapture log;
  // The directory is passed and the loader adds the file names itself, so the names written above
  // have to be the ones it looks for.
  const auto content = loader.LoadAll(directory, lookup);
  ASSERT_FALSE(content);
  EXPECT_NE(content.Error().find((directory / "biomes.json").string() + ": the file cannot be read"), std::string::npos)
      << content.Error();
}

// Checks the template by using it: an instance is placed in the world and moved for one step,
// which shows that marker and mover were both built from the file.
TEST_F(GenerationContentLoaderTest, TheSectionTemplateCarriesMarkerAndMover) {
  const auto section =
      loader.LoadSection(Write("section.json", R"({"numberOfRows": 10, "numberOfColumns": 6, "numberOfGenerations": 3,
                                "lowestRowMarkerPosition": {"x": 0, "y": -9},
                                "mover": {"direction": {"x": 0, "y": 1}, "speed": 2.5}})"));
  ASSERT_TRUE(section) << section.Error();
  EXPECT_EQ(section->numberOfRows, 10);
  EXPECT_EQ(section->numberOfGenerations, 3);
  // Placed away from the origin, so the marker's position in the file has to act as an offset from
  // the section and not as a world position.
  engine::GameObject& object = engine.world().Instantiate(section->SectionTemplate(), {-2.5f, -14.0f, 0.0f}, 0.0f);
  engine.Step(0.2f);
  // The marker is the section's only child, which makes GetChild(0) below certain to be it.
  ASSERT_EQ(object.ChildCount(), 1u);
  // The section starts at -14, the marker hangs 9 below it, and one step of 0.2 s at speed 2.5
  // lifts both by 0.5, so the marker ends at -22.5.
  EXPECT_NEAR(object.GetChild(0).transform().Position().y, -14.0f - 9.0f + 0.5f, 1e-5f) << "rose 2.5 x 0.2";

  // 13 and 6 are each within 1 to 72, but 13 x 6 = 78 cells exceed the limit of 72. Only the check
  // on the product can refuse this one.
  const auto tooBig =
      loader.LoadSection(Write("big.json", R"({"numberOfRows": 13, "numberOfColumns": 6, "numberOfGenerations": 2,
                            "lowestRowMarkerPosition": {"x": 0, "y": -12},
                            "mover": {"direction": {"x": 0, "y": 1}, "speed": 3}})"));
  EXPECT_NE(tooBig.Error().find("13 x 6 cells is more than 72"), std::string::npos) << tooBig.Error();
}

// Covers both sides of the limits: values on the edge have to load, and values past it have to be
// refused with the field named.
TEST_F(GenerationContentLoaderTest, SectionSizesSpeedsAndPositionsMustLieInTheirRanges) {
  // Valid as it stands, with 12 x 6 = 72 cells, exactly the limit. One more column gives 84 cells
  // and is refused.
  const std::string base = R"({"numberOfRows": 12, "numberOfColumns": 6, "numberOfGenerations": 2,
                              "lowestRowMarkerPosition": {"x": 0, "y": -11},
                              "mover": {"direction": {"x": 0, "y": 1}, "speed": 3}})";
  struct Case {
    // A list, because some limits only show when two values change together, such as 72 rows with
    // 1 column, which is again 72 cells.
    std::vector<std::pair<std::string, std::string>> changes;  // from, to
    const char* expected;                                        // empty: loads
  };
  // The exact pieces of the base text to search for. They must match it character for character,
  // spaces included.
  const std::string rows = R"("numberOfRows": 12)";
  const std::string columns = R"("numberOfColumns": 6)";
  const std::string generations = R"("numberOfGenerations": 2)";
  const std::string markerY = R"("y": -11)";
  const std::string direction = R"("x": 0, "y": 1)";
  const std::string speed = R"("speed": 3)";
  // The first case changes nothing and proves the base text loads, without which the refusals
  // below would mean little. The direction cases separate two rules: (0.5, 0.5) fails on its
  // length of about 0.707, while (0.6, 0.8) has length 1 and fails only because it does not point
  // up. A speed of 1e38 still fits a float and is refused by the range; 1e39 does not fit and is
  // refused as a number.
  const Case cases[] = {
      {{}, ""},
      {{{rows, R"("numberOfRows": 72)"}, {columns, R"("numberOfColumns": 1)"},
        {generations, R"("numberOfGenerations": 100)"}, {markerY, R"("y": 1000)"},
        {direction, R"("x": 0.001, "y": 1)"}, {speed, R"("speed": 100)"}},
       ""},
      {{{rows, R"("numberOfRows": 1)"}, {columns, R"("numberOfColumns": 72)"},
        {generations, R"("numberOfGenerations": 0)"}, {markerY, R"("y": -1000)"}, {direction, R"("x": -0.001, "y": 0.9999)"},
        {speed, R"("speed": 0.1)"}},
       ""},
      // 65536 x 65536 cells overflows an int to 0 cells.
      {{{rows, R"("numberOfRows": 65536)"}, {columns, R"("numberOfColumns": 65536)"}},
       R"(field "numberOfRows": 65536 is out of range 1..72 (rows x columns must fit half the ground block pool))"},
      {{{rows, R"("numberOfRows": 2147483647)"}}, R"(field "numberOfRows": 2147483647 is out of range 1..72)"},
      {{{columns, R"("numberOfColumns": 0)"}}, R"(field "numberOfColumns": 0 is out of range 1..72)"},
      {{{columns, R"("numberOfColumns": 7)"}},
       R"(field "numberOfRows": 12 x 7 cells is more than 72, half the ground block pool)"},
      {{{generations, R"("numberOfGenerations": 2000000000)"}},
       R"(field "numberOfGenerations": 2000000000 is out of range 0..100)"},
      {{{generations, R"("numberOfGenerations": -1)"}}, R"(field "numberOfGenerations": -1 is out of range 0..100)"},
      {{{markerY, R"("y": -1e30)"}}, R"(field "lowestRowMarkerPosition.y": -1e+30 is out of range -1000..1000)"},
      {{{direction, R"("x": 0, "y": 0)"}},
       R"(field "mover.direction": has length 0, not 1 (0.99..1.01): speed alone sets how fast)"},
      {{{direction, R"("x": 0.5, "y": 0.5)"}}, R"(field "mover.direction": has length 0.70710677, not 1)"},
      {{{direction, R"("x": 0, "y": 1e38)"}}, R"(field "mover.direction.y": 1e+38 is out of range -1..1)"},
      // Only straight up brings the next section under the drill's columns.
      {{{direction, R"("x": 0, "y": -1)"}}, R"(field "mover.direction": is (0, -1), not up (0, 1))"},
      {{{direction, R"("x": -1, "y": 0)"}}, R"(field "mover.direction": is (-1, 0), not up (0, 1))"},
      {{{direction, R"("x": 0.6, "y": 0.8)"}}, R"(field "mover.direction": is (0.6, 0.8), not up (0, 1))"},
      {{{speed, R"("speed": 1e38)"}}, R"(field "mover.speed": 1e+38 is out of range 0.1..100 (units per second))"},
      {{{speed, R"("speed": 1e39)"}}, R"(field "mover.speed": number 1e+39 is out of range)"},
      {{{speed, R"("speed": 0)"}}, R"(field "mover.speed": 0 is out of range 0.1..100)"},
      {{{speed, R"("speed": -3)"}}, R"(field "mover.speed": -3 is out of range 0.1..100)"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so the changes of one do not carry over to the next.
    std::string text = base;
    for (const auto& [from, to] : c.changes) {
      const auto at = text.find(from);
      // Fatal, unlike the checks on the results: with the piece not found there is no position to
      // replace at, and the case would no longer test what it says.
      ASSERT_NE(at, std::string::npos) << from;
      // Changes are applied in order, each to the text the one before it left.
      text.replace(at, from.size(), to);
    }
    engine::LogCapture log;
    const auto section = loader.LoadSection(Write("section.json", text));
    // An empty expectation marks a case that must load. It needs its own branch, because an empty
    // string is found in any message and the search below would prove nothing.
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(section) << text << ": " << section.Error();
    } else {
      // The file name is joined directly to the expected text, so the field has to follow it at
      // once with nothing in between.
      EXPECT_NE(section.Error().find(std::string("section.json: ") + c.expected), std::string::npos)
          << text << ": " << section.Error();
    }
  }
}

// Opening a directory as a file can fail much like a missing file, or on some platforms only when
// it is read. The loader has to tell the two apart, so the author is not sent looking for a file
// that seems to be there.
TEST_F(GenerationContentLoaderTest, AContentFileThatIsADirectoryIsReportedAsOne) {
  // Takes the name of a content file, so the path exists but cannot be read as one.
  fs::create_directories(directory / "section.json");
  engine::LogCapture log;
  const auto content = loader.LoadAll(directory, lookup);
  // The whole message is compared, so nothing may be added to it. The other content files are
  // missing as well, yet only section.json is reported, which shows that loading ends there.
  EXPECT_EQ(content.Error(), (directory / "section.json").string() + ": is a directory, not a file");
}

}  // namespace
