// A small scene drawn headless: sprites of known colours at known places (tint,
// flip, rotation, pivot), a scrolling ground with a striped texture, tint and
// offset, and a background; read back pixel by pixel and through a saved PNG.
#include "RenderTestSupport.h"

#include "engine/log/Log.h"
#include "engine/render/SdlHandles.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

namespace {

using namespace render_test;
using engine::Rgba;
using engine::Vector2;

// One pixel to check: a screen position with y counted downwards, and the colour expected there.
// The same table is held against the drawn frame and against the saved picture, and the text goes
// into the failure message.
struct Probe {
  const char* what;
  int x, y;
  Rgba expected;
};

// Screen (45 + 16x, 80 - 16y) for world (x, y); see RenderTestSupport.h.
void BuildScene(Scene& scene) {
  // World (-1.5, 3.5) lands on pixel (21, 24), so the 16-pixel square covers x 13 to 28 and y 16
  // to 31. The probe at (13, 16) is its corner pixel and the one at (11, 24) lies just outside.
  scene.AddSquare("red", kRed, {-1.5f, 3.5f});

  scene.AddSquare("half green", kWhite, {1.5f, 3.5f}).SetColor({0.0f, 1.0f, 0.0f, 0.5f});

  // Two colours side by side make the mirroring visible. The sprite covers x 29 to 60 around x 45,
  // so without the flip the probe at x 37 would read yellow and the one at x 53 cyan.
  auto twoTone = std::make_shared<engine::Texture>("two tone", 32, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) twoTone->SetPixel(x, y, x < 16 ? kYellow : kCyan);
  }
  scene.AddSprite("flipped", engine::MakeSprite("two tone", twoTone), {0.0f, 1.0f}).SetFlipX(true);

  // Centred on pixel (21, 96), the bar would cover x 5 to 36 and y 88 to 103 unturned. Turned, it
  // covers x 13 to 28 and y 80 to 111, so (21, 84) is blue and (8, 96) black only if the rotation
  // was applied.
  auto& turned = scene.AddSprite("turned", engine::MakeSprite("bar", SolidTexture("bar", 32, 16, kBlue)),
                                 {-1.5f, -1.0f});
  turned.transform().SetRotation(90.0f);

  // With the pivot at (0, 0) the position, pixel (61, 96), is the square's bottom left corner: it
  // covers x 61 to 76 and y 80 to 95.
  auto corner = engine::MakeSprite("corner", SolidTexture("corner", 16, 16, kGreen), 16.0f, {0.0f, 0.0f});
  scene.AddSprite("corner", corner, {1.0f, -1.0f});

  auto& ground = scene.engine.world().CreateObject("ground").AddComponent<engine::SpriteRenderer>();
  ground.transform().SetPosition({0.0f, -3.5f, 0.0f});
  ground.SetMaterial(engine::MaterialKind::ScrollingGround);
  // Two units are 32 pixels, here y 120 to 151, so each of the four stripes is 8 pixels high and
  // the probes at y 124, 132, 140 and 148 hit their middles.
  ground.SetSize({2.0f, 2.0f});
  engine::MaterialPropertyBlock block;
  block.SetTexture(engine::material::kMainTex, StripedTexture(4, {kRed, kGreen, kBlue, kYellow}));
  // Only the green channel is halved: yellow becomes (255, 128, 0) and green (0, 128, 0), while
  // red and blue stay as they are.
  block.SetColor(engine::material::kTint, {1.0f, 0.5f, 1.0f, 1.0f});
  // A quarter of the texture is exactly one stripe, so from the top the order becomes yellow, red,
  // green, blue.
  block.SetFloat(engine::material::kVerticalOffset, 0.25f);
  ground.SetPropertyBlock(block);
}

const Probe kProbes[] = {
    {"background", 2, 2, kBlack},
    {"red square", 21, 24, kRed},
    {"red square, just inside its corner", 13, 16, kRed},
    {"left of the red square", 11, 24, kBlack},
    {"half-transparent green over black", 69, 24, {0, 128, 0, 255}},
    {"flipped sprite, left half shows the right colour", 37, 64, kCyan},
    {"flipped sprite, right half shows the left colour", 53, 64, kYellow},
    {"rotated bar, now tall", 21, 84, kBlue},
    {"rotated bar, no longer wide", 8, 96, kBlack},
    {"pivot at the corner: square above-right of its position", 69, 88, kGreen},
    {"pivot at the corner: nothing below its position", 69, 100, kBlack},
    {"ground top band: the last stripe, moved down by a quarter", 45, 124, {255, 128, 0, 255}},
    {"ground second band: first stripe", 45, 132, kRed},
    {"ground third band: second stripe, tinted", 45, 140, {0, 128, 0, 255}},
    {"ground bottom band: third stripe", 45, 148, kBlue},
    {"below the ground", 45, 154, kBlack},
};

TEST(SceneRender, PixelsOfAKnownScene) {
  Scene scene;
  BuildScene(scene);
  scene.Frame();
  for (const Probe& probe : kProbes) {
    EXPECT_TRUE(Near(scene.Pixel(probe.x, probe.y), probe.expected)) << probe.what << " at " << probe.x << ","
                                                                     << probe.y;
  }
}

TEST(SceneRender, ScreenshotIsAPngOfTheFrame) {
  Scene scene;
  BuildScene(scene);
  scene.Frame();
  TempDirectory directory;
  const std::filesystem::path path = directory / "scene.png";
  ASSERT_TRUE(scene.backend->Screenshot(path));

  engine::sdl::SurfacePtr loaded(IMG_Load(path.string().c_str()));
  ASSERT_TRUE(loaded) << IMG_GetError();
  // RGBA32 means the bytes lie in the order r, g, b, a on any machine, which the indexing below
  // relies on.
  engine::sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  ASSERT_TRUE(rgba);
  // The size must be settled before the loop, which reads raw memory at the probes' places.
  ASSERT_EQ(rgba->w, kSmallView.width);
  ASSERT_EQ(rgba->h, kSmallView.height);
  for (const Probe& probe : kProbes) {
    // Rows are stepped by pitch, not by width * 4, because a surface may pad its rows.
    const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + probe.y * rgba->pitch + probe.x * 4;
    const Rgba saved{pixel[0], pixel[1], pixel[2], pixel[3]};
    // PNG is lossless, so this comparison is exact; only the one with the expected colour has a
    // tolerance.
    EXPECT_EQ(saved, scene.Pixel(probe.x, probe.y)) << probe.what << ": the file holds what was drawn";
    EXPECT_TRUE(Near(saved, probe.expected)) << probe.what;
  }
}

TEST(SceneRender, CaptureNextFrameSavesBeforePresent) {
  Scene scene;
  scene.AddSquare("red", kRed, {0.0f, 0.0f});
  TempDirectory directory;
  std::vector<bool> results;
  // The callback appends instead of setting a flag, so a second call would show up as a second
  // element.
  scene.graphics->CaptureNextFrame(directory / "next.png", [&results](bool ok) { results.push_back(ok); });
  scene.Frame();
  scene.Frame();
  EXPECT_EQ(results, std::vector<bool>{true}) << "one capture, taken once";
  EXPECT_TRUE(std::filesystem::exists(directory / "next.png"));
}

TEST(SceneRender, ScreenshotFailureNamesThePath) {
  Scene scene;
  scene.Frame();
  engine::LogCapture capture;
  const std::filesystem::path path = "/nonexistent-deepbore-dir/shot.png";
  EXPECT_FALSE(scene.backend->Screenshot(path));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, path.string()));
}

TEST(SceneRender, HeadlessNeedsNoVideoSubsystem) {
  // Compared with the state before, not with zero, since something else in the process may already
  // have started video.
  const Uint32 videoBefore = SDL_WasInit(SDL_INIT_VIDEO);
  Scene scene;
  scene.AddSquare("red", kRed, {0.0f, 0.0f});
  scene.Frame();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), videoBefore) << "the headless back end must not start SDL video";
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kRed));
}

// Unused-material cases: a rectangle material without "_MainTex" draws nothing,
// a sprite renderer without a sprite draws nothing, and neither crashes.
TEST(SceneRender, MissingPicturesDrawNothing) {
  Scene scene;
  scene.AddSprite("no sprite", nullptr, {0.0f, 0.0f});
  auto& ground = scene.engine.world().CreateObject("bare ground").AddComponent<engine::SpriteRenderer>();
  ground.SetMaterial(engine::MaterialKind::ScrollingGround);
  ground.SetSize({5.0f, 5.0f});
  // Blue instead of black, so that a picture wrongly drawn in black would be noticed too.
  scene.camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kBlue)) << "the camera's background colour, nothing on it";
}

}  // namespace
