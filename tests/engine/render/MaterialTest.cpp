// The rectangle materials and their property blocks: ScrollingGround repeats its
// texture vertically and shifts it by "_VerticalOffset" texture heights (wrapping,
// sub-texel steps included), both materials multiply by "_Tint" and the renderer's
// colour, and a Get-modify-Set of the block keeps values someone else set.
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace render_test;
using engine::MaterialPropertyBlock;
using engine::Rgba;
namespace material = engine::material;

// A ground 2 x 4 units at the origin: screen x 29..61, y 48..112. The texture is
// 4 x 4 texels, so one repetition is 32 pixels tall and each stripe 8 pixels:
// with no offset the bands from the top read red, green, blue, yellow, twice.
struct Ground {
  Ground() {
    renderer = &scene.engine.world().CreateObject("ground").AddComponent<engine::SpriteRenderer>();
    renderer->SetMaterial(engine::MaterialKind::ScrollingGround);
    renderer->SetSize({2.0f, 4.0f});
    MaterialPropertyBlock block;
    block.SetTexture(material::kMainTex, StripedTexture(4, {kRed, kGreen, kBlue, kYellow}));
    renderer->SetPropertyBlock(block);
  }
  void SetOffset(float offset) {
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetFloat(material::kVerticalOffset, offset);
    renderer->SetPropertyBlock(block);
  }
  Scene scene;
  engine::SpriteRenderer* renderer = nullptr;
};

constexpr int kTop = 48;

TEST(ScrollingGround, OffsetShiftsThePatternByTextureHeights) {
  struct Case {
    float offset;
    int y;  // screen row inside the ground
    Rgba expected;
  };
  const Case cases[] = {
      {0.0f, kTop + 4, kRed},
      {0.0f, kTop + 12, kGreen},
      {0.0f, kTop + 60, kYellow},
      {0.25f, kTop + 4, kYellow},
      {0.25f, kTop + 12, kRed},
      {0.25f, kTop + 60, kBlue},
      {0.5f, kTop + 4, kBlue},
      {0.75f, kTop + 4, kGreen},
      {1.0f, kTop + 4, kRed},
      {1.25f, kTop + 4, kYellow},
      {-0.75f, kTop + 4, kYellow},
      {37.25f, kTop + 12, kRed},
      // A half-stripe step: every band moves down by 4 pixels; yellow is cut in two,
      // its lower half at the top and its upper half at the bottom.
      {0.125f, kTop + 2, kYellow},
      {0.125f, kTop + 6, kRed},
      {0.125f, kTop + 11, kRed},
      {0.125f, kTop + 13, kGreen},
      {0.125f, kTop + 58, kBlue},
      {0.125f, kTop + 62, kYellow},
      {-2.875f, kTop + 6, kRed},
  };
  Ground ground;
  for (const Case& c : cases) {
    ground.SetOffset(c.offset);
    ground.scene.Frame();
    EXPECT_TRUE(Near(ground.scene.Pixel(45, c.y), c.expected)) << "offset " << c.offset << ", row " << c.y;
  }
  EXPECT_TRUE(Near(ground.scene.Pixel(45, kTop - 2), kBlack)) << "nothing above the rectangle";
  EXPECT_TRUE(Near(ground.scene.Pixel(45, kTop + 66), kBlack)) << "nothing below the rectangle";
  EXPECT_TRUE(Near(ground.scene.Pixel(27, kTop + 4), kBlack)) << "nothing left of it";
}

TEST(ScrollingGround, RepetitionFollowsTheTexturesAspectAndTheScale) {
  Ground ground;
  // A texture twice as wide as tall repeats every half width: stripes of 4 px.
  MaterialPropertyBlock block;
  block.SetTexture(material::kMainTex, StripedTexture(8, {kRed, kGreen, kBlue, kYellow}));
  ground.renderer->SetPropertyBlock(block);
  ground.scene.Frame();
  EXPECT_TRUE(Near(ground.scene.Pixel(45, kTop + 2), kRed));
  EXPECT_TRUE(Near(ground.scene.Pixel(45, kTop + 6), kGreen));
  EXPECT_TRUE(Near(ground.scene.Pixel(45, kTop + 18), kRed)) << "second repetition";

  // Scaled by 2 about its centre: 64 x 128 pixels, stripes of 8 again.
  ground.renderer->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  ground.scene.Frame();
  EXPECT_TRUE(Near(ground.scene.Pixel(45, 16 + 4), kRed));
  EXPECT_TRUE(Near(ground.scene.Pixel(45, 16 + 12), kGreen));
  EXPECT_TRUE(Near(ground.scene.Pixel(14, 16 + 4), kRed)) << "the wider rectangle";
}

TEST(ScrollingGround, TilingRepeatsTheTextureAcrossAndShortensEachRepetition) {
  // Columns 0-1 red, 2-3 green; rows as the stripes above, so both directions show.
  auto texture = std::make_shared<engine::Texture>("quarters", 4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, x < 2 ? (y < 2 ? kRed : kBlue) : (y < 2 ? kGreen : kYellow));
  }
  struct Case {
    float tiling;
    int x, y;
    Rgba expected;
  };
  // The ground spans x 29..61: tiling 2 gives two 16-pixel repetitions across, each
  // 16 pixels tall; tiling 1.5 cuts the second one after its left (red) half.
  const Case cases[] = {
      {2.0f, 31, kTop + 2, kRed},    {2.0f, 41, kTop + 2, kGreen}, {2.0f, 47, kTop + 2, kRed},
      {2.0f, 57, kTop + 2, kGreen},  {2.0f, 31, kTop + 10, kBlue}, {2.0f, 31, kTop + 18, kRed},
      {1.5f, 31, kTop + 2, kRed},    {1.5f, 44, kTop + 2, kGreen}, {1.5f, 56, kTop + 2, kRed},
      {1.5f, 56, kTop + 24, kRed},   {0.0f, 31, kTop + 2, kRed},   {0.0f, 57, kTop + 2, kGreen},
  };
  Ground ground;
  for (const Case& c : cases) {
    MaterialPropertyBlock block;
    ground.renderer->GetPropertyBlock(block);
    block.SetTexture(material::kMainTex, texture);
    block.SetFloat(material::kTiling, c.tiling);  // 0: not a tiling, drawn as 1
    ground.renderer->SetPropertyBlock(block);
    ground.scene.Frame();
    EXPECT_TRUE(Near(ground.scene.Pixel(c.x, c.y), c.expected)) << "tiling " << c.tiling << " at " << c.x << ", " << c.y;
  }
  EXPECT_TRUE(Near(ground.scene.Pixel(63, kTop + 2), kBlack)) << "nothing right of the rectangle";
}

TEST(Materials, TintAndColourMultiply) {
  Ground ground;
  MaterialPropertyBlock block;
  ground.renderer->GetPropertyBlock(block);
  block.SetColor(material::kTint, {0.5f, 1.0f, 1.0f, 1.0f});
  ground.renderer->SetPropertyBlock(block);
  ground.renderer->SetColor({1.0f, 0.5f, 1.0f, 1.0f});
  ground.scene.Frame();
  EXPECT_TRUE(Near(ground.scene.Pixel(45, kTop + 4), {128, 0, 0, 255}));
  EXPECT_TRUE(Near(ground.scene.Pixel(45, kTop + 28), {128, 128, 0, 255})) << "yellow times both";

  // Background: the texture stretched over its rectangle, tinted the same way.
  Scene scene;
  auto quadrants = std::make_shared<engine::Texture>("quadrants", 2, 2);
  quadrants->SetPixel(0, 0, kRed);
  quadrants->SetPixel(1, 0, kGreen);
  quadrants->SetPixel(0, 1, kBlue);
  quadrants->SetPixel(1, 1, kWhite);
  auto& background = scene.engine.world().CreateObject("background").AddComponent<engine::SpriteRenderer>();
  background.SetMaterial(engine::MaterialKind::Background);
  background.SetSize({4.0f, 4.0f});  // 64 x 64 pixels: x 13..77, y 48..112
  MaterialPropertyBlock backgroundBlock;
  backgroundBlock.SetTexture(material::kMainTex, quadrants);
  backgroundBlock.SetColor(material::kTint, {1.0f, 1.0f, 0.5f, 1.0f});
  background.SetPropertyBlock(backgroundBlock);
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(29, 64), kRed));
  EXPECT_TRUE(Near(scene.Pixel(61, 64), kGreen));
  EXPECT_TRUE(Near(scene.Pixel(29, 96), {0, 0, 128, 255}));
  EXPECT_TRUE(Near(scene.Pixel(61, 96), {255, 255, 128, 255}));
  EXPECT_TRUE(Near(scene.Pixel(10, 64), kBlack));
}

TEST(Materials, GetModifySetKeepsWhatOthersSet) {
  Ground ground;
  // One component tints the ground...
  MaterialPropertyBlock tinting;
  ground.renderer->GetPropertyBlock(tinting);
  tinting.SetColor(material::kTint, {0.5f, 0.5f, 0.5f, 1.0f});
  ground.renderer->SetPropertyBlock(tinting);
  // ...another scrolls it, touching only the offset.
  ground.SetOffset(0.25f);

  const MaterialPropertyBlock& block = ground.renderer->PropertyBlock();
  EXPECT_EQ(block.GetColor(material::kTint), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(block.GetFloat(material::kVerticalOffset), 0.25f);
  EXPECT_TRUE(block.GetTexture(material::kMainTex));
  ground.scene.Frame();
  EXPECT_TRUE(Near(ground.scene.Pixel(45, kTop + 4), {128, 128, 0, 255})) << "shifted and still tinted";

  // A fresh block replaces everything: the texture goes and nothing is drawn.
  MaterialPropertyBlock fresh;
  fresh.SetFloat(material::kVerticalOffset, 0.5f);
  ground.renderer->SetPropertyBlock(fresh);
  ground.scene.Frame();
  EXPECT_FALSE(ground.renderer->PropertyBlock().Has(material::kTint));
  EXPECT_TRUE(Near(ground.scene.Pixel(45, kTop + 4), kBlack));
}

TEST(Materials, BlockValuesOfTheWrongTypeFallBack) {
  MaterialPropertyBlock block;
  block.SetFloat(material::kTint, 3.0f);
  EXPECT_EQ(block.GetColor(material::kTint), engine::Color::White());
  EXPECT_EQ(block.GetFloat(material::kVerticalOffset, 0.5f), 0.5f);
  EXPECT_FALSE(block.GetTexture(material::kMainTex));
}

}  // namespace
