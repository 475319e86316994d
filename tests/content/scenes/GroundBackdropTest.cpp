// The rock behind the tunnel rises with the level: the scrolled ground of the
// level generation's review scene moves, in world units per second, as fast as
// the authored sections do (a faster backdrop would visibly outrun the blocks).
#include "content/boot/GameBoot.h"
#include "content/generation/GenerationContentFiles.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "src/generation/GroundScroller.h"
#include "src/generation/LevelSection.h"
#include "src/generation/LevelSectionManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(GroundBackdrop, RisesAtTheSpeedOfTheSections) {
  engine::Engine engine;
  std::string error;
  ASSERT_TRUE(Corvane::Content::BootHeadless(engine, &error)) << error;
  ASSERT_TRUE(engine.scenes().LoadScene("LevelGenerationReview"));
  for (int frame = 0; frame < 10; ++frame) engine.Step(kDt);

  engine::GameObject* ground = engine.world().Find("Ground");
  ASSERT_NE(ground, nullptr);
  const auto& renderer = *ground->GetComponent<engine::SpriteRenderer>();
  const auto& scroller = *ground->GetComponent<Corvane::GroundScroller>();
  const engine::MaterialPropertyBlock& block = renderer.PropertyBlock();
  const engine::TexturePtr texture = block.GetTexture(engine::material::kMainTex);
  ASSERT_TRUE(texture);
  const float tiling = block.GetFloat(engine::material::kTiling, 1.0f);
  // One repetition: the width shared by the tiles, at the texture's aspect.
  const float repetition = renderer.Size().x / tiling * static_cast<float>(texture->Height()) /
                           static_cast<float>(texture->Width());

  const auto* manager = engine.world().Find("LevelGeneration")->GetComponent<Corvane::LevelSectionManager>();
  ASSERT_FALSE(manager->ActiveSections().empty());
  const engine::Weak<Corvane::LevelSection> section = manager->ActiveSections().front();
  const float sectionStart = section.Get()->transform().Position().y;

  float scrolled = 0.0f;  // texture heights, unwrapped
  float last = scroller.Offset();
  constexpr int kFrames = 60;
  for (int frame = 0; frame < kFrames; ++frame) {
    engine.Step(kDt);
    float step = scroller.Offset() - last;
    if (step > 0.5f) step -= 1.0f;  // the offset wrapped
    scrolled += step;
    last = scroller.Offset();
  }
  ASSERT_TRUE(section.Get() != nullptr);
  const float seconds = kFrames * kDt;
  const float sectionSpeed = (section.Get()->transform().Position().y - sectionStart) / seconds;
  const float groundSpeed = -scrolled * repetition / seconds;
  const float authored = Corvane::Content::SharedGenerationContent(engine)->section.moverSpeed;
  EXPECT_NEAR(sectionSpeed, authored, 0.01f * authored);
  EXPECT_NEAR(groundSpeed, sectionSpeed, 0.01f * authored) << "tiling " << tiling << ", repetition " << repetition;
}

}  // namespace
