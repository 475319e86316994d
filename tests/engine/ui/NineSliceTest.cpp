// Nine-slice pictures composed once per size: on a canvas a sliced image is drawn
// as one composed picture, pixel for pixel what its nine pieces copied one by one
// give (whole-pixel borders, shrunk borders, an atlas region, a tint); the cache
// shares a picture between images of one size, keeps it through tints and fades,
// composes again for a new size or changed texels, and drops what is not used.
#include "UiTestSupport.h"

#include "engine/ui/NineSlice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ui_test;

/// A texture with every texel different (and none black), so a texel taken from
/// the wrong place shows.
engine::TexturePtr Gradient(int width, int height) {
  auto texture = std::make_shared<engine::Texture>("gradient", width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      texture->SetPixel(x, y,
                        {static_cast<std::uint8_t>(40 + x * 215 / std::max(1, width - 1)),
                         static_cast<std::uint8_t>(40 + y * 215 / std::max(1, height - 1)),
                         static_cast<std::uint8_t>(40 + (x * 7 + y * 13) % 216), 255});
    }
  }
  return texture;
}

struct SliceCase {
  const char* name;
  RefRect rect;                 // reference units; the canvas shows them at half size
  engine::RectInt region;       // of a 24 x 20 texture
  engine::SliceBorder border;
  float borderScale;
  engine::Color color;
  int tolerance;                // 0: the same pixels; else per channel
};

void PrintTo(const SliceCase& c, std::ostream* out) { *out << c.name; }

const SliceCase kSliceCases[] = {
    {"WholeTexture", {100, 100, 500, 300}, {0, 0, 24, 20}, {6, 5, 6, 5}, 2.0f, engine::Color::White(), 0},
    {"UnevenBorders", {60, 80, 640, 220}, {0, 0, 24, 20}, {4, 8, 10, 2}, 3.0f, engine::Color::White(), 0},
    {"AtlasRegion", {100, 100, 300, 300}, {4, 2, 16, 14}, {4, 4, 4, 4}, 2.0f, engine::Color::White(), 0},
    {"BordersShrunkToFit", {100, 100, 80, 60}, {0, 0, 24, 20}, {8, 8, 8, 8}, 4.0f, engine::Color::White(), 0},
    {"NoMiddle", {100, 100, 480, 400}, {0, 0, 24, 20}, {12, 10, 12, 10}, 2.0f, engine::Color::White(), 0},
    // Tinted and faded: the composed picture is blended in one copy, the pieces in
    // stretched copies, which SDL rounds its own way.
    {"TintedAndFaded", {100, 100, 500, 300}, {0, 0, 24, 20}, {6, 5, 6, 5}, 2.0f, {1.0f, 0.6f, 0.3f, 0.8f}, 2},
};

class SlicedImage : public testing::TestWithParam<SliceCase> {};

// The canvas draws the image composed; the same image drawn into a second back
// end without the cache copies its pieces one by one. Every pixel must agree
// (the cases keep the borders on whole pixels; fractional ones are below).
TEST_P(SlicedImage, ComposedPictureShowsWhatThePiecesShow) {
  const SliceCase& c = GetParam();
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  engine::Image& image = scene.AddImage(canvas.gameObject(), "Panel", c.rect, c.color);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "panel";
  sprite->texture = Gradient(24, 20);
  sprite->rect = c.region;
  image.SetSprite(sprite);
  image.SetType(engine::ImageType::Sliced);
  image.SetSliceBorder(c.border);
  image.SetBorderScale(c.borderScale);
  scene.Frame();
  EXPECT_EQ(scene.ui->NineSlices().ComposeCount(), 1u);

  auto pieces = engine::HeadlessBackend::Create();
  pieces->BeginFrame(engine::Color::Black());
  engine::UiDrawContext context{*pieces, scene.graphics, nullptr};
  image.Draw(context, image.gameObject().GetComponent<engine::UiRect>()->ScreenFrame());
  pieces->Present();

  int differing = 0;
  for (int y = 0; y < 960; y += 1) {
    for (int x = 0; x < 540; x += 1) {
      const engine::Rgba composed = scene.Pixel(x, y);
      const engine::Rgba copied = pieces->ReadPixel(x, y);
      const bool same = c.tolerance == 0 ? composed == copied : static_cast<bool>(Near(composed, copied, c.tolerance));
      if (!same && differing++ < 5) ADD_FAILURE() << "at " << x << ", " << y << ": " << composed << " vs " << copied;
    }
  }
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Slices, SlicedImage, testing::ValuesIn(kSliceCases),
                         [](const testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.name); });

// Borders of 4.5 pixels: the composed picture rounds each boundary to a whole
// pixel and covers the rectangle edge to edge, corners on its corners.
TEST(SlicedImageBorders, FractionalOnesRoundToWholePixels) {
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  engine::Image& image = scene.AddImage(canvas.gameObject(), "Panel", {60, 80, 640, 220});  // x 30..350, y 40..150
  const engine::TexturePtr texture = Gradient(24, 20);
  image.SetSprite(engine::MakeSprite("panel", texture));
  image.SetType(engine::ImageType::Sliced);
  image.SetSliceBorder({3, 3, 3, 3});
  image.SetBorderScale(3.0f);
  scene.Frame();
  for (int x = 30; x < 350; ++x) {
    ASSERT_NE(scene.Pixel(x, 40), kBlack) << "top row covered at x " << x;
    ASSERT_NE(scene.Pixel(x, 149), kBlack) << "bottom row covered at x " << x;
  }
  for (int y = 40; y < 150; ++y) ASSERT_NE(scene.Pixel(349, y), kBlack) << "right column covered at y " << y;
  EXPECT_EQ(scene.Pixel(30, 40), texture->GetPixel(0, 0));
  EXPECT_EQ(scene.Pixel(349, 149), texture->GetPixel(23, 19));
  EXPECT_EQ(scene.Pixel(29, 40), kBlack);
  EXPECT_EQ(scene.Pixel(350, 149), kBlack);
}

engine::Image& AddSliced(UiScene& scene, engine::GameObject& parent, const std::string& name, RefRect rect,
                         const engine::SpritePtr& sprite) {
  engine::Image& image = scene.AddImage(parent, name, rect);
  image.SetSprite(sprite);
  image.SetType(engine::ImageType::Sliced);
  image.SetSliceBorder({4, 4, 4, 4});
  image.SetBorderScale(2.0f);
  return image;
}

TEST(NineSliceCache, OnePicturePerSizeKeptThroughTintsAndFades) {
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  const engine::SpritePtr sprite = engine::MakeSprite("button", Gradient(12, 12));
  engine::Image& first = AddSliced(scene, canvas.gameObject(), "First", {100, 100, 400, 100}, sprite);
  engine::Image& second = AddSliced(scene, canvas.gameObject(), "Second", {100, 300, 400, 100}, sprite);
  scene.Frame();
  const engine::NineSliceCache& cache = scene.ui->NineSlices();
  EXPECT_EQ(cache.ComposeCount(), 1u) << "two images of one size share a picture";

  for (int frame = 0; frame < 5; ++frame) {
    first.SetColor({1.0f, 1.0f, 1.0f, 0.2f * static_cast<float>(frame)});
    second.SetStateTint({0.6f, 0.6f, 0.6f, 1.0f});
    scene.Frame();
  }
  EXPECT_EQ(cache.ComposeCount(), 1u) << "colour and alpha are applied when drawing";

  second.gameObject().GetComponent<engine::UiRect>()->SetEffectScale(0.9f);
  scene.Frame();
  EXPECT_EQ(cache.ComposeCount(), 2u) << "a pressed (smaller) button is another size";
  second.gameObject().GetComponent<engine::UiRect>()->SetEffectScale(1.0f);
  scene.Frame();
  EXPECT_EQ(cache.ComposeCount(), 2u) << "back to the size already composed";

  sprite->texture->SetPixel(0, 0, kRed);
  scene.Frame();
  EXPECT_EQ(cache.ComposeCount(), 3u) << "changed texels compose again";
}

TEST(NineSliceCache, DropsPicturesIdleTooLongAndOfTexturesGone) {
  engine::NineSliceCache cache({/*maxIdleFrames=*/2});
  engine::NineSlice slice;
  slice.sourceX = {0, 2, 6, 8};
  slice.sourceY = {0, 2, 6, 8};
  slice.x = {0, 4, 36, 40};
  slice.y = {0, 4, 16, 20};
  engine::TexturePtr kept = Gradient(8, 8);
  engine::TexturePtr idle = Gradient(8, 8);
  const engine::TexturePtr picture = cache.Get(kept, slice);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 40);
  EXPECT_EQ(picture->Height(), 20);
  cache.Get(idle, slice);
  for (int frame = 0; frame < 3; ++frame) {
    cache.EndFrame();
    EXPECT_EQ(cache.Get(kept, slice), picture) << "a hit is the same picture";
  }
  EXPECT_EQ(cache.Size(), 1u) << "the idle texture's picture went after two unused frames";

  kept.reset();
  cache.EndFrame();
  EXPECT_EQ(cache.Size(), 0u) << "a picture of a texture that is gone goes at once";

  engine::NineSlice empty = slice;
  empty.x = {0, 0, 0, 0};
  EXPECT_FALSE(cache.Get(idle, empty)) << "no pixels, no picture";
}

}  // namespace
