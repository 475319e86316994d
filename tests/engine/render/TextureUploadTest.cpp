// Texture uploads: one per texture, again only when its Version() moves, and
// dropped once the texture itself is gone. The headless back end uploads when a
// frame is drawn, that is when it is read, so every frame here is read.
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace render_test;

TEST(TextureUpload, ReuploadedOnlyAfterAChange) {
  Scene scene;
  engine::TexturePtr texture = SolidTexture("block", 16, 16, kRed);
  scene.AddSprite("one", engine::MakeSprite("one", texture), {0.0f, 0.0f});
  scene.AddSprite("two", engine::MakeSprite("two", texture), {0.0f, 2.0f});
  for (int frame = 0; frame < 2; ++frame) {
    scene.Frame();
    EXPECT_TRUE(Near(scene.Pixel(45, 80), kRed));
  }
  EXPECT_EQ(scene.backend->Stats().uploads, 1u) << "two sprites, one texture, two frames: one upload";
  EXPECT_EQ(scene.backend->Stats().cachedTextures, 1u);

  texture->Fill(kGreen);
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kGreen)) << "the new pixels are on screen";
  EXPECT_TRUE(Near(scene.Pixel(45, 48), kGreen));
  EXPECT_EQ(scene.backend->Stats().uploads, 2u);

  texture->SetPixel(8, 8, kBlue);  // texel (8, 8) of a square centred on pixel (45, 80)
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kBlue));
  EXPECT_EQ(scene.backend->Stats().uploads, 3u);
}

TEST(TextureUpload, DroppedWhenTheTextureIsGone) {
  Scene scene;
  auto& renderer = scene.AddSprite("short-lived", engine::MakeSprite("a", SolidTexture("a", 8, 8, kRed)),
                                   {0.0f, 0.0f});
  scene.AddSprite("kept", engine::MakeSprite("b", SolidTexture("b", 8, 8, kBlue)), {0.0f, 3.0f});
  scene.Frame();
  scene.backend->Flush();
  EXPECT_EQ(scene.backend->Stats().cachedTextures, 2u);

  renderer.SetSprite(nullptr);  // the last reference to texture "a" (but for the drawn frame's)
  scene.Frame();
  scene.backend->Flush();
  EXPECT_EQ(scene.backend->Stats().cachedTextures, 1u);

  // A new texture (possibly at the same address) is uploaded afresh.
  renderer.SetSprite(engine::MakeSprite("c", SolidTexture("c", 8, 8, kYellow)));
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kYellow));
  EXPECT_EQ(scene.backend->Stats().uploads, 3u);
}

TEST(TextureUpload, SpriteRegionsOfOneAtlas) {
  Scene scene;
  auto atlas = std::make_shared<engine::Texture>("atlas", 32, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) atlas->SetPixel(x, y, x < 16 ? kRed : kCyan);
  }
  auto right = std::make_shared<engine::Sprite>();
  right->name = "right";
  right->texture = atlas;
  right->rect = {16, 0, 16, 16};
  scene.AddSprite("right", right, {0.0f, 0.0f});
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(38, 80), kCyan));
  EXPECT_TRUE(Near(scene.Pixel(52, 80), kCyan));
  EXPECT_TRUE(Near(scene.Pixel(35, 80), kBlack)) << "one unit wide, not the whole atlas";
}

}  // namespace
