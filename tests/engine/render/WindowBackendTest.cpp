// The window back end on SDL's dummy video driver (the tests' environment sets
// SDL_VIDEODRIVER=dummy): no accelerated renderer exists there, so these cover
// the software renderer's path, asked for by name or fallen back to; and the
// frames it leaves on screen when they are the frame shown before.
#include "engine/render/WindowBackend.h"

#include "RenderTestSupport.h"
#include "tests/support/TempDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sets a hint for a test's length and puts the old value back.
class ScopedHint {
 public:
  ScopedHint(const char* name, const char* value) : name_(name) {
    if (const char* old = SDL_GetHint(name)) old_ = old;
    SDL_SetHint(name, value);
  }
  ~ScopedHint() { SDL_SetHint(name_, old_.empty() ? nullptr : old_.c_str()); }
  ScopedHint(const ScopedHint&) = delete;
  ScopedHint& operator=(const ScopedHint&) = delete;

 private:
  const char* name_;
  std::string old_;
};

std::string RendererName(const engine::WindowBackend& backend) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(backend.Renderer(), &info);
  return info.name != nullptr ? info.name : "";
}

TEST(WindowBackendTest, TheSoftwareRendererShowsFramesWithoutAnOpenGlTexture) {
  const ScopedHint video(SDL_HINT_VIDEODRIVER, "dummy");
  for (const char* driver : {"software", ""}) {  // asked for by name; the fallback
    SCOPED_TRACE(std::string("driver \"") + driver + "\"");
    const ScopedHint framebuffer(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    engine::WindowOptions options;
    options.driver = driver;
    const auto backend = engine::WindowBackend::Create(options);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(RendererName(*backend), "software");
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    ASSERT_NE(hint, nullptr);
    EXPECT_STREQ(hint, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
  }
}

TEST(WindowBackendTest, AGpuIsADrmNodeOrNvidiasDeviceNotJustADriFolder) {
  // Without one, OpenGL would be llvmpipe and the window takes the software
  // renderer instead.
  struct Case {
    std::vector<std::string> files;
    bool gpu;
  };
  const Case cases[] = {
      {{}, false},
      {{"dri/by-path/pci-0000:00:02.0-card"}, false},  // a folder of links only
      {{"null", "tty0"}, false},
      {{"dri/card0"}, true},
      {{"dri/renderD128"}, true},
      {{"nvidiactl"}, true},
  };
  for (const Case& c : cases) {
    testing_support::TempDirectory devices;
    std::string trace;
    for (const std::string& file : c.files) {
      std::filesystem::create_directories((devices.Path() / file).parent_path());
      std::ofstream(devices.Path() / file).put('\0');
      trace += file + " ";
    }
    SCOPED_TRACE(trace);
#if defined(__linux__)
    EXPECT_EQ(engine::WindowBackend::GpuDevicePresent(devices.Path()), c.gpu);
#else
    EXPECT_TRUE(engine::WindowBackend::GpuDevicePresent(devices.Path()));
#endif
  }
}

TEST(WindowBackendTest, DrawnFramesAreHeldToTheRateEvenWhenVsyncIsAskedOfTheSoftwareRenderer) {
  const ScopedHint video(SDL_HINT_VIDEODRIVER, "dummy");
  // A fake microsecond clock that only a sleep moves: the frames take no time of
  // their own, so every period is slept in full.
  constexpr std::uint64_t kFrequency = 1'000'000;
  std::uint64_t now = 1'000'000;
  std::uint64_t slept = 0;
  int sleeps = 0;
  engine::WindowOptions options;
  options.driver = "software";
  options.pacerClock = engine::FramePacer::Clock{.now = [&now] { return now; },
                                                 .frequency = kFrequency,
                                                 .sleep =
                                                     [&](std::uint64_t ticks) {
                                                       now += ticks;
                                                       slept += ticks;
                                                       ++sleeps;
                                                     }};
  const auto backend = engine::WindowBackend::Create(options);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
  ASSERT_NE(backend, nullptr);
  // 100 a second asked; -1 asks for vsync, which SDL's software renderer accepts
  // and never waits for: it is held to 60 a second instead.
  for (const auto& [target, rate] : {std::pair{100, 100}, std::pair{-1, 60}}) {
    SCOPED_TRACE(target);
    backend->SetTargetFrameRate(target);
    const std::uint64_t shown = backend->ShownFrames();
    backend->BeginFrame({0.5f, 0.5f, 0.5f, 1.0f});
    backend->Present();
    now += kFrequency;  // a hitch: the next frame starts the schedule again
    backend->BeginFrame(engine::Color::Black());
    backend->Present();
    slept = 0;
    sleeps = 0;
    for (int frame = 0; frame < 10; ++frame) {
      backend->BeginFrame(frame % 2 == 0 ? engine::Color::White() : engine::Color::Black());  // each one shown
      backend->Present();
    }
    EXPECT_EQ(backend->ShownFrames(), shown + 12);
    EXPECT_EQ(sleeps, 10);  // one sleep a frame
    EXPECT_EQ(slept, 10 * (kFrequency / static_cast<std::uint64_t>(rate)));
  }
}

// A software window of the logical view and one frame's calls, as Graphics makes
// them: a clear, a texture copy and a fill.
class UnchangedFrameTest : public testing::Test {
 protected:
  UnchangedFrameTest() {
    engine::WindowOptions options;
  options.driver = "software";
    // A fake microsecond clock that only the pacer's sleeps move.
    options.pacerClock = engine::FramePacer::Clock{.now = [this] { return now_; },
                                                   .frequency = kFrequency,
                                                   .sleep =
                                                       [this](std::uint64_t ticks) {
                                                         now_ += ticks;
                                                         slept_ += ticks;
                                                       }};
    backend_ = engine::WindowBackend::Create(options);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    texture_ = render_test::SolidTexture("red", 4, 4, render_test::kRed);
  }

  struct Frame {
    engine::Color clear = engine::Color::Black();
    engine::TextureDraw draw{.source = {}, .destination = {10, 20, 40, 40}, .angle = 0.0f, .center = {},
                             .flipX = false, .flipY = false, .color = engine::Color::White()};
    engine::RectF fill{100, 100, 20, 20};
    engine::Color fillColor{0.0f, 0.0f, 1.0f, 1.0f};
    bool extraFill = false;
  };

  void Draw(const Frame& frame) {
    backend_->BeginFrame(frame.clear);
    backend_->DrawTexture(texture_, frame.draw);
    backend_->FillRect(frame.fill, frame.fillColor);
    if (frame.extraFill) backend_->FillRect({0, 0, 5, 5}, engine::Color::White());
  }
  void Show(const Frame& frame) {
    Draw(frame);
    backend_->Present();
  }

  static constexpr std::uint64_t kFrequency = 1'000'000;
  std::uint64_t now_ = 1'000'000;
  std::uint64_t slept_ = 0;
  const ScopedHint video_{SDL_HINT_VIDEODRIVER, "dummy"};
  std::unique_ptr<engine::WindowBackend> backend_;
  engine::TexturePtr texture_;
};

TEST_F(UnchangedFrameTest, TheSameFrameAgainIsNotDrawnButAnyDifferenceIs) {
  ASSERT_NE(backend_, nullptr);
  backend_->SetTargetFrameRate(1000);  // keep the test fast
  struct Case {
    const char* what;
    std::function<void(Frame&, engine::Texture&)> change;
  };
  const Case cases[] = {
      {"the clear colour", [](Frame& f, engine::Texture&) { f.clear = engine::Color::White(); }},
      {"the texture's pixels", [](Frame&, engine::Texture& t) { t.SetPixel(0, 0, render_test::kGreen); }},
      {"the destination", [](Frame& f, engine::Texture&) { f.draw.destination.x += 1.0f; }},
      {"the source region", [](Frame& f, engine::Texture&) { f.draw.source = {0, 0, 2, 2}; }},
      {"the angle", [](Frame& f, engine::Texture&) { f.draw.angle = 90.0f; }},
      {"the mirroring", [](Frame& f, engine::Texture&) { f.draw.flipY = true; }},
      {"the tint", [](Frame& f, engine::Texture&) { f.draw.color.a = 0.5f; }},
      {"the fill's place", [](Frame& f, engine::Texture&) { f.fill.height = 21.0f; }},
      {"the fill's colour", [](Frame& f, engine::Texture&) { f.fillColor.r = 1.0f; }},
      {"a call more", [](Frame& f, engine::Texture&) { f.extraFill = true; }},
  };
  Frame frame;
  Show(frame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t shown = backend_->ShownFrames();
    const std::uint64_t unchanged = backend_->UnchangedFrames();
    Show(frame);  // the same again: left on screen
    EXPECT_EQ(backend_->ShownFrames(), shown);
    EXPECT_EQ(backend_->UnchangedFrames(), unchanged + 1);
    EXPECT_EQ(backend_->Stats().drawCalls, frame.extraFill ? 3u : 2u) << "the calls are counted as asked";
    c.change(frame, *texture_);
    Show(frame);  // changed: drawn and shown
    EXPECT_EQ(backend_->ShownFrames(), shown + 1);
  }
}

TEST_F(UnchangedFrameTest, AnExposedOrResizedWindowIsDrawnAgain) {
  ASSERT_NE(backend_, nullptr);
  backend_->SetTargetFrameRate(1000);
  const Frame frame;
  for (const Uint8 windowEvent : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
    SCOPED_TRACE(static_cast<int>(windowEvent));
    Show(frame);
    Show(frame);
    const std::uint64_t shown = backend_->ShownFrames();
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    event.window.windowID = SDL_GetWindowID(backend_->Window());
    SDL_PushEvent(&event);
    backend_->PumpEvents();
    Show(frame);
    EXPECT_EQ(backend_->ShownFrames(), shown + 1);
  }
}

TEST_F(UnchangedFrameTest, AFrameReadBeforeItsPresentIsDrawnFirstAndShown) {
  ASSERT_NE(backend_, nullptr);
  backend_->SetTargetFrameRate(1000);
  Frame frame;
  Show(frame);
  Show(frame);  // left on screen
  const std::uint64_t shown = backend_->ShownFrames();
  frame.fillColor = {0.0f, 1.0f, 0.0f, 1.0f};
  Draw(frame);  // noted, not drawn yet: the read draws it
  EXPECT_TRUE(render_test::Near(backend_->ReadPixel(110, 110), render_test::kGreen));
  EXPECT_TRUE(render_test::Near(backend_->ReadPixel(20, 30), render_test::kRed));
  EXPECT_TRUE(render_test::Near(backend_->ReadPixel(300, 300), render_test::kBlack));
  backend_->Present();
  EXPECT_EQ(backend_->ShownFrames(), shown + 1);
  Show(frame);  // the frame read is the one on screen now
  EXPECT_EQ(backend_->ShownFrames(), shown + 1);
}

TEST_F(UnchangedFrameTest, UnchangedFramesAreStillHeldToTheRate) {
  ASSERT_NE(backend_, nullptr);
  backend_->SetTargetFrameRate(100);
  const Frame frame;
  Show(frame);
  slept_ = 0;
  for (int i = 0; i < 10; ++i) Show(frame);
  EXPECT_EQ(backend_->UnchangedFrames(), 10u);
  EXPECT_EQ(slept_, 10 * (kFrequency / 100));  // a period each, slept without a present
}

}  // namespace
