// The headless back end draws a frame when it is read: a frame nobody reads
// costs no pixel work and no upload; a frame that is read (pixel, flush,
// screenshot) comes out exactly as if every call had been drawn at once; a read
// in mid-frame shows what was asked so far; a new frame replaces an unread one.
#include "RenderTestSupport.h"

#include "engine/render/SdlHandles.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace render_test;

/// A back end that draws every call at once: the headless one, flushed after
/// each call. What a frame drawn when read must equal.
class DrawnAtOnce final : public engine::RenderBackend {
 public:
  explicit DrawnAtOnce(std::unique_ptr<engine::HeadlessBackend> inner) : inner_(std::move(inner)) {}
  engine::PixelSize LogicalSize() const override { return inner_->LogicalSize(); }
  void BeginFrame(engine::Color clear) override {
    inner_->BeginFrame(clear);
    inner_->Flush();
  }
  void DrawTexture(const engine::TexturePtr& texture, const engine::TextureDraw& draw) override {
    inner_->DrawTexture(texture, draw);
    inner_->Flush();
  }
  void FillRect(const engine::RectF& rect, engine::Color color) override {
    inner_->FillRect(rect, color);
    inner_->Flush();
  }
  void Present() override { inner_->Present(); }
  bool Screenshot(const std::filesystem::path& path) override { return inner_->Screenshot(path); }
  engine::Rgba ReadPixel(int x, int y) override { return inner_->ReadPixel(x, y); }
  engine::RenderStats Stats() const override { return inner_->Stats(); }
  engine::HeadlessBackend& Inner() { return *inner_; }

 private:
  std::unique_ptr<engine::HeadlessBackend> inner_;
};

/// Every pixel of a surface, row by row (RGBA32).
std::vector<engine::Rgba> Pixels(SDL_Surface* surface) {
  std::vector<engine::Rgba> pixels(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
  for (int y = 0; y < surface->h; ++y) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w),
                static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                static_cast<std::size_t>(surface->w) * sizeof(engine::Rgba));
  }
  return pixels;
}

/// A scene that exercises every kind of copy: overlapping translucent squares,
/// a tint, a flip, a rotation, a sprite crossing the view's edge, a scrolling
/// ground, a background, fills and text from an overlay; things move each frame.
struct BusyScene {
  explicit BusyScene(std::unique_ptr<engine::RenderBackend> backend) {
    graphics = &engine.AddService<engine::Graphics>(engine, std::move(backend));
    engine::GameObject& cameraObject = engine.world().CreateObject("Camera");
    cameraObject.SetTag("MainSceneCamera");
    cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};

    auto& back = engine.world().CreateObject("back").AddComponent<engine::SpriteRenderer>();
    back.SetMaterial(engine::MaterialKind::Background);
    back.SetSize({4.0f, 3.0f});
    engine::MaterialPropertyBlock backBlock;
    backBlock.SetTexture(engine::material::kMainTex, StripedTexture(2, {kBlue, kCyan, kBlue}));
    back.SetPropertyBlock(backBlock);
    back.SetSortingOrder(-1);

    ground = &engine.world().CreateObject("ground").AddComponent<engine::SpriteRenderer>();
    ground->transform().SetPosition({0.0f, -3.0f, 0.0f});
    ground->SetMaterial(engine::MaterialKind::ScrollingGround);
    ground->SetSize({5.0f, 3.0f});
    engine::MaterialPropertyBlock groundBlock;
    groundBlock.SetTexture(engine::material::kMainTex, StripedTexture(4, {kRed, kGreen, kBlue, kYellow}));
    ground->SetPropertyBlock(groundBlock);

    for (int i = 0; i < 4; ++i) {
      engine::GameObject& object = engine.world().CreateObject("square");
      auto& renderer = object.AddComponent<engine::SpriteRenderer>();
      renderer.SetSprite(engine::MakeSprite("square", SolidTexture("square", 16, 16, i % 2 ? kWhite : kYellow)));
      renderer.SetColor({1.0f, 0.4f + 0.2f * static_cast<float>(i), 0.5f, i == 3 ? 1.0f : 0.6f});
      renderer.SetSortingOrder(3 - i);
      renderer.SetFlipX(i == 1);
      object.transform().SetRotation(i == 2 ? 30.0f : 0.0f);
      object.transform().SetLocalScale({1.5f, 1.0f + 0.5f * static_cast<float>(i), 1.0f});
      squares.push_back(&renderer);
    }
    graphics->AddOverlay([this](engine::RenderBackend& target) {
      target.FillRect({5.0f, 5.0f, 30.0f, 12.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
      graphics->Text().Draw(target, graphics->RegularFont(), 12, "Depth\n120 m", {45.0f, 20.0f},
                            {1.0f, 0.9f, 0.2f, 0.8f}, engine::TextAlign::Center);
    });
  }

  void Frame(int frame) {
    for (std::size_t i = 0; i < squares.size(); ++i) {
      const float t = static_cast<float>(frame) * 0.37f + static_cast<float>(i);
      squares[i]->transform().SetPosition({2.4f * std::sin(t), 4.0f * std::cos(t * 0.7f), 0.0f});
    }
    engine::MaterialPropertyBlock block = ground->PropertyBlock();
    block.SetFloat(engine::material::kVerticalOffset, 0.13f * static_cast<float>(frame));
    ground->SetPropertyBlock(block);
    engine.Step(1.0f / 60.0f);
  }

  engine::Engine engine;
  engine::Graphics* graphics = nullptr;
  engine::SpriteRenderer* ground = nullptr;
  std::vector<engine::SpriteRenderer*> squares;
};

TEST(HeadlessFrame, AnUnreadFrameDoesNoPixelWorkUntilItIsRead) {
  Scene scene;
  scene.AddSquare("red", kRed, {0.0f, 0.0f});
  for (int frame = 0; frame < 3; ++frame) scene.Frame();
  const engine::RenderStats unread = scene.backend->Stats();
  EXPECT_EQ(unread.frames, 3u);
  EXPECT_EQ(unread.drawCalls, 1u) << "the calls are counted as asked";
  EXPECT_EQ(unread.uploads, 0u) << "nothing drawn, nothing uploaded";
  EXPECT_EQ(scene.backend->PendingDrawCalls(), 1u) << "the last frame's call waits";

  EXPECT_TRUE(Near(scene.Pixel(45, 80), kRed)) << "reading draws the last frame";
  EXPECT_TRUE(Near(scene.Pixel(2, 2), kBlack));
  EXPECT_EQ(scene.backend->Stats().uploads, 1u);
  EXPECT_EQ(scene.backend->PendingDrawCalls(), 0u);
}

TEST(HeadlessFrame, ANewFrameReplacesAnUnreadOne) {
  Scene scene;
  engine::SpriteRenderer& square = scene.AddSquare("red", kRed, {-1.5f, 0.0f});
  scene.Frame();
  square.transform().SetPosition({1.5f, 0.0f, 0.0f});
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(21, 80), kBlack)) << "the first frame's square is never drawn";
  EXPECT_TRUE(Near(scene.Pixel(69, 80), kRed));
}

TEST(HeadlessFrame, AReadInMidFrameShowsWhatWasAskedSoFar) {
  auto backend = engine::HeadlessBackend::Create(kSmallView);
  ASSERT_TRUE(backend);
  backend->BeginFrame(engine::Color::Black());
  engine::TextureDraw wholeView;
  wholeView.destination = {0.0f, 0.0f, 90.0f, 160.0f};
  backend->DrawTexture(SolidTexture("red", 4, 4, kRed), wholeView);
  EXPECT_TRUE(Near(backend->ReadPixel(60, 100), kRed));
  backend->FillRect({45.0f, 80.0f, 45.0f, 80.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_EQ(backend->PendingDrawCalls(), 1u);
  EXPECT_TRUE(Near(backend->ReadPixel(60, 100), kBlue)) << "the fill asked after the first read";
  EXPECT_TRUE(Near(backend->ReadPixel(10, 10), kRed));
  backend->Present();
  EXPECT_TRUE(Near(backend->ReadPixel(60, 100), kBlue)) << "the surface keeps the frame after Present";
}

// Frames 1-4 are unread, frame 5 is read by a pixel and a screenshot, then frames
// 6-7; each read frame must equal the same frame drawn call by call.
TEST(HeadlessFrame, AFrameDrawnWhenReadIsTheFrameDrawnAtOnce) {
  auto created = engine::HeadlessBackend::Create(kSmallView);
  engine::HeadlessBackend* deferred = created.get();
  BusyScene late(std::move(created));
  auto atOnce = std::make_unique<DrawnAtOnce>(engine::HeadlessBackend::Create(kSmallView));
  DrawnAtOnce* reference = atOnce.get();
  BusyScene early(std::move(atOnce));
  TempDirectory directory;

  for (int frame = 1; frame <= 7; ++frame) {
    if (frame == 5) late.graphics->CaptureNextFrame(directory / "frame5.png");
    late.Frame(frame);
    early.Frame(frame);
    if (frame < 5) continue;
    deferred->Flush();
    ASSERT_EQ(Pixels(deferred->Surface()), Pixels(reference->Inner().Surface())) << "frame " << frame;
  }

  engine::sdl::SurfacePtr loaded(IMG_Load((directory / "frame5.png").string().c_str()));
  ASSERT_TRUE(loaded) << IMG_GetError();
  engine::sdl::SurfacePtr saved(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  ASSERT_TRUE(saved);
  // The reference drew frame 5 before moving on; draw it again to compare the file.
  auto replay = std::make_unique<DrawnAtOnce>(engine::HeadlessBackend::Create(kSmallView));
  DrawnAtOnce* replayed = replay.get();
  BusyScene again(std::move(replay));
  for (int frame = 1; frame <= 5; ++frame) again.Frame(frame);
  EXPECT_EQ(Pixels(saved.get()), Pixels(replayed->Inner().Surface())) << "the screenshot holds frame 5 as drawn";
}

}  // namespace
