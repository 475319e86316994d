// The biome's look: the switcher's property-block writes keep what others set,
// the ground scroll and its wrap below -1, Reset, and the one-shot setters.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "src/core/FloatVariable.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/BiomeSwitcher.h"
#include "src/generation/GroundScroller.h"
#include "src/generation/GroundSpriteSettings.h"
#include "src/generation/ScrollSpeedSetter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
namespace material = engine::material;

namespace {

// The tests compare textures by pointer, so the size is irrelevant and two textures with equal
// names would still count as different.
engine::TexturePtr MakeTexture(const char* name) { return std::make_shared<engine::Texture>(name, 2, 2); }

// GoogleTest builds this fixture anew for each test, so no property block or scroll speed carries
// over from one test to the next.
class GroundLookTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  // This is initialised from engine and must therefore stay declared after it.
  Data::FloatVariable& scrollSpeed = engine.assets().Create<Data::FloatVariable>("groundScrollSpeed");

  engine::SpriteRenderer& MakeRenderer(const char* name, engine::MaterialKind kind) {
    auto& renderer = engine.world().CreateObject(name).AddComponent<engine::SpriteRenderer>();
    renderer.SetMaterial(kind);
    return renderer;
  }
  // Copies the renderer's block out, changes one value and sets the block back, so that values
  // written earlier go back with it. The components under test are expected to treat the block in
  // the same way.
  static void SetProperty(engine::SpriteRenderer& renderer, std::string_view name, float value) {
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    block.SetFloat(name, value);
    renderer.SetPropertyBlock(block);
  }
  static float Offset(const engine::SpriteRenderer& renderer) {
    // No offset in these tests comes near -99, so a renderer on which the property was never set
    // fails the comparison instead of passing as 0.
    return renderer.PropertyBlock().GetFloat(material::kVerticalOffset, -99.0f);
  }
};

TEST_F(GroundLookTest, SwitchWritesOnlyItsOwnPropertiesAndNothingCrossesBetweenRenderers) {
  const engine::TexturePtr background = MakeTexture("background_x");
  const engine::TexturePtr ground = MakeTexture("ground_x");
  auto& biome = engine.assets().Create<Data::BiomeConfig>("Biome", [&](Data::BiomeConfig& config) {
    config.backgroundTexture = background;
    config.groundTextute = ground;
    config.tint = {0.5f, 0.25f, 1.0f, 1.0f};
  });
  auto& active = engine.assets().Create<Data::ActiveBiome>("activeBiome");
  active.SetBiomeConfig(&biome);

  auto& backgroundRenderer = MakeRenderer("Background", engine::MaterialKind::Background);
  auto& groundRenderer = MakeRenderer("Ground", engine::MaterialKind::ScrollingGround);
  // Each renderer gets one value that the other lacks. Losing it shows that a switch overwrote the
  // block; finding it on the other renderer shows that one block was used for both.
  SetProperty(backgroundRenderer, "_Dim", 0.4f);                 // someone else's value on the background
  SetProperty(groundRenderer, material::kVerticalOffset, -0.3f);  // the scroller's

  auto& switcher = engine.world().CreateObject("Switcher").AddComponent<BiomeSwitcher>();
  switcher.activeBiome = &active;
  switcher.backgroundRenderer = &backgroundRenderer;
  switcher.groundRenderer = &groundRenderer;
  switcher.Switch();

  const engine::MaterialPropertyBlock& b = backgroundRenderer.PropertyBlock();
  EXPECT_EQ(b.GetTexture(material::kMainTex), background);
  EXPECT_FLOAT_EQ(b.GetFloat("_Dim"), 0.4f);
  EXPECT_FALSE(b.Has(material::kTint)) << "the background's tint is not the switcher's";

  const engine::MaterialPropertyBlock& g = groundRenderer.PropertyBlock();
  EXPECT_EQ(g.GetTexture(material::kMainTex), ground);
  EXPECT_EQ(g.GetColor(material::kTint), (engine::Color{0.5f, 0.25f, 1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(g.GetFloat(material::kVerticalOffset), -0.3f);
  // This would fail if the switcher filled a single block from the background and then wrote it to
  // the ground as well.
  EXPECT_FALSE(g.Has("_Dim")) << "the background's values leaked into the ground";

  active.SetBiomeConfig(nullptr);
  switcher.Switch();  // no biome: nothing changes, nothing crashes
  EXPECT_EQ(groundRenderer.PropertyBlock().GetTexture(material::kMainTex), ground);

  // A renderer destroyed since authoring is skipped with a line saying so; the other still changes.
  active.SetBiomeConfig(&biome);
  // From here on backgroundRenderer and b refer to a destroyed component, so the lines below read
  // only the ground.
  engine.world().DestroyImmediate(backgroundRenderer.gameObject());
  engine::LogCapture log;
  switcher.Switch();
  // The whole list is compared: one error line for the missing renderer and no other.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"BiomeSwitcher: the background renderer is gone; the background keeps its picture"}));
  EXPECT_EQ(groundRenderer.PropertyBlock().GetTexture(material::kMainTex), ground);
}

TEST_F(GroundLookTest, ScrollingFallsBySpeedTimesStepAndWrapsOnceBelowMinusOne) {
  struct Case {
    float start;
    float expected;
  };
  // From the start offset, one step of 0.2 s at 1.25 per second.
  for (const Case c : {Case{-0.9f, -0.15f}, Case{-0.5f, -0.75f}, Case{0.0f, -0.25f}, Case{-0.95f, -0.2f}}) {
    // Each case needs its own engine, because the scroller has to begin at offset 0 for the first
    // frame to reach the start value.
    engine::Engine local;
    auto& speed = local.assets().Create<Data::FloatVariable>("speed");
    auto& object = local.world().CreateObject("Ground");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    auto& scroller = object.AddComponent<GroundScroller>();
    scroller.scrollSpeed = &speed;
    // For a start of -0.9 the speed is 4.5, and 4.5 * 0.2 s moves the offset from 0 to -0.9.
    speed.SetValue(-c.start / 0.2f);  // the first frame brings the offset to the start value
    local.Step(0.2f);
    ASSERT_NEAR(Offset(renderer), c.start, 1e-6f);
    speed.SetValue(1.25f);
    local.Step(0.2f);
    EXPECT_NEAR(Offset(renderer), c.expected, 1e-5f) << "from " << c.start;
    // The value the scroller keeps for itself must agree with the one it wrote to the renderer.
    EXPECT_NEAR(scroller.Offset(), c.expected, 1e-5f);
  }
}

TEST_F(GroundLookTest, ScrollingKeepsTextureAndTintThatOthersWriteBetweenFrames) {
  auto& object = engine.world().CreateObject("Ground");
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  auto& scroller = object.AddComponent<GroundScroller>();
  scroller.scrollSpeed = &scrollSpeed;
  scrollSpeed.SetValue(1.0f);
  engine.Step(0.25f);
  ASSERT_NEAR(Offset(renderer), -0.25f, 1e-6f);

  // A biome switch between two frames: the scroller must not undo it, and goes on
  // from its own offset.
  const engine::TexturePtr texture = MakeTexture("ground_y");
  engine::MaterialPropertyBlock block;
  // The block is read before it is changed, so the offset of -0.25 goes back unchanged along with
  // the new texture and tint.
  renderer.GetPropertyBlock(block);
  block.SetTexture(material::kMainTex, texture);
  block.SetColor(material::kTint, engine::Color::Black());
  renderer.SetPropertyBlock(block);
  engine.Step(0.25f);
  EXPECT_EQ(renderer.PropertyBlock().GetTexture(material::kMainTex), texture);
  EXPECT_EQ(renderer.PropertyBlock().GetColor(material::kTint), engine::Color::Black());
  // The scroller has moved another 0.25 from its own -0.25; the write in between neither stopped
  // nor restarted it.
  EXPECT_NEAR(Offset(renderer), -0.5f, 1e-6f);

  scroller.StopScrolling();
  engine.Step(0.25f);
  EXPECT_NEAR(Offset(renderer), -0.5f, 1e-6f);
  // Reset takes effect at once, without a step, even while scrolling is stopped. It sets the
  // offset only and leaves the texture alone.
  scroller.Reset();
  EXPECT_FLOAT_EQ(Offset(renderer), 0.0f);
  EXPECT_EQ(renderer.PropertyBlock().GetTexture(material::kMainTex), texture);
  scroller.StartScrolling();
  engine.Step(0.25f);
  EXPECT_NEAR(Offset(renderer), -0.25f, 1e-6f) << "the next frame continues from 0";
}

TEST_F(GroundLookTest, ResetBeforeTheFirstFrameWorksOnAScrollerAuthoredOff) {
  auto& object = engine.world().CreateObject("Ground");
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  // An offset other than 0 is put there first, so that the 0 at the end can only come from Reset.
  SetProperty(renderer, material::kVerticalOffset, -0.6f);
  auto& scroller = object.AddComponent<GroundScroller>();
  scroller.scrollSpeed = &scrollSpeed;
  scroller.StopScrolling();  // authored off: it has had no first frame yet
  // No step has run, so Reset must reach the renderer without relying on anything a first frame
  // would set up.
  scroller.Reset();
  EXPECT_FLOAT_EQ(Offset(renderer), 0.0f);
}

TEST_F(GroundLookTest, SpriteSettingsAndScrollSpeedSetterApplyOnTheFirstFrame) {
  const engine::TexturePtr texture = MakeTexture("ground_z");
  auto& object = engine.world().CreateObject("HangarFloor");
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  // This offset stands for a value written by someone else; the settings must leave it as it is
  // when they add texture and tint.
  SetProperty(renderer, material::kVerticalOffset, -0.4f);
  auto& settings = object.AddComponent<GroundSpriteSettings>();
  settings.texture = texture;
  settings.tint = {0.2f, 0.4f, 0.6f, 1.0f};
  auto& setter = engine.world().CreateObject("ScrollSpeed").AddComponent<ScrollSpeedSetter>();
  setter.scrollSpeed = &scrollSpeed;
  // Adding the components changes nothing yet. Both apply their values in the first step.
  EXPECT_EQ(renderer.PropertyBlock().GetTexture(material::kMainTex), nullptr);
  EXPECT_FLOAT_EQ(scrollSpeed.Value(), 0.0f);

  engine.Step(0.016f);
  EXPECT_EQ(renderer.PropertyBlock().GetTexture(material::kMainTex), texture);
  EXPECT_EQ(renderer.PropertyBlock().GetColor(material::kTint), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_FLOAT_EQ(Offset(renderer), -0.4f);
  // The test gives the setter no speed, so 1.25 is the setter's own default.
  EXPECT_FLOAT_EQ(scrollSpeed.Value(), 1.25f);
}

}  // namespace
