// The window back end on SDL's dummy video driver (the tests' environment sets
// SDL_VIDEODRIVER=dummy): no accelerated renderer exists there, so these cover
// the software renderer's path, asked for by name or fallen back to.
#include "engine/render/WindowBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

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

TEST(WindowBackendTest, FramesWithoutVsyncAreHeldToTheTargetRate) {
  const ScopedHint video(SDL_HINT_VIDEODRIVER, "dummy");
  const auto backend = engine::WindowBackend::Create({.driver = "software"});
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
  ASSERT_NE(backend, nullptr);
  backend->SetTargetFrameRate(100);
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 11; ++frame) {
    backend->BeginFrame(engine::Color::Black());
    backend->Present();
  }
  // The first Present starts the schedule; the ten after it are 10 ms apart.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 0.098);
  EXPECT_LT(seconds, 0.5);
}

}  // namespace
