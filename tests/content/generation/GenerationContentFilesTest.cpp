// The shipped generation content: every file loads without a complaint, follows
// the design rules the README states, and the template review scene runs.
#include "content/art/SpriteLibrary.h"
#include "content/scenes/TemplateGeneratorReviewScene.h"
#include "content/generation/GenerationContentFiles.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/BiomeGenerationChanceDictionary.h"
#include "src/generation/EffectZoneGenerationRules.h"
#include "src/generation/GroundGenerationRules.h"
#include "src/generation/GroundTemplateGroup.h"
#include "src/generation/LevelSectionGeneratorFromTemplate.h"
#include "src/generation/MineralGenerationRules.h"
#include "src/generation/TransformMover.h"
#include "src/generation/TrapGenerationRules.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvane::Content {
namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own engine
// and no content loaded by an earlier one.
class ShippedGenerationContentTest : public ::testing::Test {
 protected:
  static const SpriteLibrary& Library() {
    // A function-local static is built on the first call and kept until the program ends, so the
    // tests share one library instead of rebuilding it; being const, no test can change it for the
    // next.
    static const SpriteLibrary library = SpriteLibrary::Build();
    return library;
  }
  engine::Engine engine;
};

TEST_F(ShippedGenerationContentTest, EveryFileLoadsWithoutAnError) {
  // The capture has to be open before the load, or errors logged during it would be missed.
  engine::LogCapture log;
  const GenerationContentLoader loader(engine.assets());
  const auto content = loader.LoadAll(GenerationContentDirectory(), LibraryTextures(Library()));
  // This must be an ASSERT: the lines below read through content, which holds no value when the
  // load failed.
  ASSERT_TRUE(content) << content.Error();
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());

  const SectionSettings& section = content->section;
  EXPECT_EQ(section.numberOfRows, 12);
  EXPECT_EQ(section.numberOfColumns, 6);
  // Rows lie one unit apart going down from y = 0, so 12 rows put the lowest marker at y = -11.
  EXPECT_EQ(section.lowestRowMarkerPosition, (engine::Vector2{0.0f, -static_cast<float>(section.numberOfRows - 1)}));
  // Slow enough that a block (100 health at 460 per second) breaks within one
  // unit of rise, i.e. before it has passed the bit.
  EXPECT_LT(section.moverSpeed * (100.0f / 460.0f), 1.0f);

  const GenerationRuleLists& rules = content->rules;
  EXPECT_GE(rules.ground.size(), 4u);
  EXPECT_GE(rules.traps.size(), 4u);
  EXPECT_GE(rules.minerals.size(), 4u);
  ASSERT_NE(rules.thresholds, nullptr);
  // Thresholds separate neighbouring rules, so n of them reach n + 1 rules: four trap rules need
  // at least three. Adding one on the left also avoids subtracting from an unsigned size.
  EXPECT_GE(rules.thresholds->Get().size() + 1, rules.traps.size()) << "every trap rule is reached";
  // Each rule is compared with the one before it; equal maxima are allowed, only a drop fails.
  for (std::size_t i = 1; i < rules.traps.size(); ++i) {
    EXPECT_GE(rules.traps[i]->MaxNumberOfTraps(), rules.traps[i - 1]->MaxNumberOfTraps()) << "easiest first";
  }
  // A lower bound above zero also proves that the thresholds ascend. With fewer than two
  // thresholds the loop checks nothing.
  for (std::size_t i = 1; i < rules.thresholds->Get().size(); ++i) {
    const float gap = rules.thresholds->Get()[i] - rules.thresholds->Get()[i - 1];
    EXPECT_GE(gap, 15.0f);
    EXPECT_LE(gap, 40.0f);
  }
}

TEST_F(ShippedGenerationContentTest, TheBiomesAreTheTablesWithTheirOwnLook) {
  const GenerationContent* content = SharedGenerationContent(engine);
  ASSERT_NE(content, nullptr);
  // Compares addresses, so a second load with equal values would still fail.
  EXPECT_EQ(SharedGenerationContent(engine), content) << "loaded once per engine";
  const std::vector<Data::BiomeConfig*>& biomes = content->biomes;
  // Stops the test here on a wrong count, because the code below indexes biomes 0 to 2. The
  // position in the list is the id, so reordering the biomes fails the name checks.
  ASSERT_EQ(biomes.size(), 3u);
  const char* names[] = {"Rrakis V", "Infernus", "Jotnarra"};
  const char* planets[] = {"rrakis", "infernus", "jotnarra"};
  for (std::size_t id = 0; id < 3; ++id) {
    const Data::BiomeConfig& biome = *biomes[id];
    EXPECT_EQ(biome.Name(), names[id]);
    // The texture name is built from the planet's key: biome 1 must use "background_infernus" and
    // "ground_infernus".
    EXPECT_EQ(biome.BackgroundTexture()->Name(), std::string("background_") + planets[id]);
    EXPECT_EQ(biome.GroundTexture()->Name(), std::string("ground_") + planets[id]);
    EXPECT_FALSE(biome.GetRecommendedStats().empty()) << names[id];
  }
  EXPECT_TRUE(biomes[0]->GetEffectZoneGenerationRules().empty()) << "the first planet is the gentle one";
  for (const auto* zone : biomes[1]->GetEffectZoneGenerationRules()) EXPECT_EQ(zone->ZoneType(), EffectZoneType::Heat);
  for (const auto* zone : biomes[2]->GetEffectZoneGenerationRules()) EXPECT_EQ(zone->ZoneType(), EffectZoneType::Slow);
  // The type loops above pass on an empty list, so these minimum sizes make sure that they checked
  // something.
  EXPECT_GE(biomes[1]->GetEffectZoneGenerationRules().size(), 4u);
  EXPECT_GE(biomes[2]->GetEffectZoneGenerationRules().size(), 4u);
}

TEST_F(ShippedGenerationContentTest, TheTemplateReviewSceneKeepsPlacingPairs) {
  engine.AddService<SpriteLibrary>(Library());
  RegisterTemplateGeneratorReviewScene(engine);
  engine::LogCapture log;
  engine.scenes().LoadSceneAsync("TemplateGeneratorReview");
  engine.Run(240, 1.0f / 60.0f);  // 4 s
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty())
      << (log.Texts(engine::LogLevel::Error).empty() ? "" : log.Texts(engine::LogLevel::Error).front());
  // A pair every (2 to 5 units) / 7.5 units per second: several pairs in 4 s.
  std::size_t placedCells = 0;
  // Searching backwards from position 0 can only match at the very start, so this counts lines
  // that begin with "Row: " and ignores the text further in. Even at the widest spacing, 5 / 7.5 =
  // 0.67 s, about six pairs fit in 4 s, so passing 20 takes several lines per pair.
  for (const engine::LogLine& line : log.Lines()) placedCells += line.text.rfind("Row: ", 0) == 0 ? 1 : 0;
  EXPECT_GT(placedCells, 20u);
  std::size_t alive = 0;
  for (engine::GameObject* object : engine.world().Objects()) {
    if (object->Name() == "GroundBlock") {
      ++alive;
      EXPECT_LT(object->transform().Position().y, 7.0f) << "blocks are removed at y = 7";
    }
  }
  // Without a surviving block the height check in the loop would never have run.
  EXPECT_GT(alive, 0u);
}

}  // namespace
}  // namespace Corvane::Content
