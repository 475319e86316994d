#include "engine/render/WindowBackend.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

namespace engine {

namespace {

// The render driver asked for by name, by the options or by the environment
// (SDL_RENDER_DRIVER=software), is SDL's software renderer.
bool SoftwareDriverAsked() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver != nullptr && SDL_strcasecmp(driver, "software") == 0;
}

// SDL's software renderer draws into the window's surface. Left to itself, SDL on
// X11 first opens a hidden test window with an OpenGL context to decide whether
// to show that surface through an OpenGL texture: that maps the whole GL driver
// (on a display without a GPU, Mesa's llvmpipe: LLVM's 55 MB resident and a
// rasterizer thread a core) to hand over frames the X server takes directly.
// The environment (SDL_FRAMEBUFFER_ACCELERATION) still overrides this.
void ShowSoftwareFramesDirectly() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

// Mesa told to draw in software (LIBGL_ALWAYS_SOFTWARE=1, any value but 0 and
// false): its OpenGL is llvmpipe whatever the machine has.
bool MesaToldToDrawInSoftware() {
  const char* value = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  return value != nullptr && *value != '\0' && SDL_strcmp(value, "0") != 0 && SDL_strcasecmp(value, "false") != 0;
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options) {
  auto video = std::make_unique<sdl::SubsystemLease>(SDL_INIT_VIDEO);
  if (!video->Ok()) {
    log::Error("Render: cannot start SDL video: {0}", SDL_GetError());
    return nullptr;
  }
  Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  sdl::WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.windowSize.width, options.windowSize.height, windowFlags));
  if (!window) {
    log::Error("Render: cannot open a {0}x{1} window: {2}", options.windowSize.width, options.windowSize.height,
               SDL_GetError());
    return nullptr;
  }

  // Naming a driver turns SDL's batching off unless it is asked for explicitly.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (!options.driver.empty()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.driver.c_str());
  } else if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && (!GpuDevicePresent() || MesaToldToDrawInSoftware())) {
    // OpenGL here would be a software rasterizer (llvmpipe): SDL's own software
    // renderer draws the same frames for a third of the CPU and memory.
    log::Info("Render: no GPU device for OpenGL; using the software renderer (SDL_RENDER_DRIVER=opengl overrides)");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  sdl::RendererPtr renderer;
  if (!SoftwareDriverAsked()) {
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) log::Info("Render: no accelerated renderer ({0}); using software", SDL_GetError());
  }
  if (!renderer) {
    ShowSoftwareFramesDirectly();
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer) {
    log::Error("Render: cannot make a renderer for the window: {0}", SDL_GetError());
    return nullptr;
  }
  if (SDL_RenderSetLogicalSize(renderer.get(), options.logicalSize.width, options.logicalSize.height) != 0) {
    log::Error("Render: cannot set the logical size {0}x{1}: {2}", options.logicalSize.width,
               options.logicalSize.height, SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer.get(), &info);
  log::Info("Render: window {0}x{1}, renderer '{2}'", options.windowSize.width, options.windowSize.height,
            info.name != nullptr ? info.name : "?");
  return std::make_unique<WindowBackend>(std::move(video), std::move(window), std::move(renderer),
                                         options.logicalSize,
                                         options.pacerClock ? FramePacer(*options.pacerClock) : FramePacer());
}

bool WindowBackend::GpuDevicePresent(const std::filesystem::path& devices) {
#if defined(__linux__)
  std::error_code error;
  if (std::filesystem::exists(devices / "nvidiactl", error)) return true;
  for (std::filesystem::directory_iterator it(devices / "dri", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
#else
  (void)devices;
  return true;
#endif
}

WindowBackend::WindowBackend(std::unique_ptr<sdl::SubsystemLease> video, sdl::WindowPtr window,
                             sdl::RendererPtr renderer, PixelSize logicalSize, FramePacer pacer)
    : SdlRenderBackend(std::move(renderer), logicalSize),
      video_(std::move(video)),
      window_(std::move(window)),
      pacer_(std::move(pacer)) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(Renderer(), &info);
  // SDL's software renderer takes the vsync flag but its present never waits:
  // left to it, the loop would run as fast as it can draw. The pacer holds it.
  vsyncRefused_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  vsync_ = !vsyncRefused_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

WindowBackend::~WindowBackend() {
  shown_.Release();
  ReleaseRenderer();
}

bool WindowBackend::UnchangedSinceShown() const {
  return !redraw_ && !Notes().AnyDrawn() && Notes().SameFrameAs(shown_);
}

bool WindowBackend::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowBackend::ToggleFullscreen() {
  redraw_ = true;
  const Uint32 mode = IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_.get(), mode) != 0) {
    log::Error("Render: cannot switch fullscreen: {0}", SDL_GetError());
  }
}

void WindowBackend::HandleEvent(const SDL_Event& event) {
  RenderBackend::HandleEvent(event);
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
    ToggleFullscreen();
  } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    // The logical size keeps the view's shape: SDL recomputes scale and letterbox
    // itself; a new frame shows it at once instead of a stretched old one.
    ++resizes_;
    redraw_ = true;
  } else if (event.type == SDL_WINDOWEVENT &&
             (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
              event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED)) {
    redraw_ = true;  // what was on screen may be gone
  } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    redraw_ = true;
  }
}

void WindowBackend::SetTargetFrameRate(int framesPerSecond) {
  targetFrameRate_ = framesPerSecond;
  const bool wantVsync = framesPerSecond <= 0;
  if (wantVsync == vsync_ || Renderer() == nullptr || (wantVsync && vsyncRefused_)) return;
  if (SDL_RenderSetVSync(Renderer(), wantVsync ? 1 : 0) == 0) {
    vsync_ = wantVsync;
    pacer_.Restart();
  } else if (wantVsync) {
    // This renderer cannot wait for vsync: the limiter paces it from now on.
    vsyncRefused_ = true;
  }
}

void WindowBackend::ShowFrame() {
  const int rate = targetFrameRate_ > 0 ? targetFrameRate_ : kFallbackFrameRate;
  if (UnchangedSinceShown()) {
    // Nothing to present, so nothing for vsync to wait on: the pacer holds the rate.
    ++unchangedFrames_;
    pacer_.WaitForNextFrame(rate);
    return;
  }
  DrawNoted();
  SDL_RenderPresent(Renderer());
  ++shownFrames_;
  // Under vsync the present waited; the schedule restarts from it (that wait
  // returns at once), so an unchanged frame after it is due a period later.
  if (vsync_) pacer_.Restart();
  pacer_.WaitForNextFrame(rate);
  SwapNotes(shown_);
  redraw_ = false;
}

SDL_Rect WindowBackend::OutputViewRect() const {
  SDL_Rect viewport{};
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  SDL_RenderGetViewport(Renderer(), &viewport);
  SDL_RenderGetScale(Renderer(), &scaleX, &scaleY);
  return {static_cast<int>(std::lround(static_cast<float>(viewport.x) * scaleX)),
          static_cast<int>(std::lround(static_cast<float>(viewport.y) * scaleY)),
          static_cast<int>(std::lround(static_cast<float>(viewport.w) * scaleX)),
          static_cast<int>(std::lround(static_cast<float>(viewport.h) * scaleY))};
}

bool WindowBackend::Screenshot(const std::filesystem::path& path) {
  DrawNoted();
  const SDL_Rect view = OutputViewRect();
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, view.w, view.h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return SavePng(nullptr, path);
  // SDL reads in output pixels, clipped to the viewport: the letterbox bars stay out.
  if (SDL_RenderReadPixels(Renderer(), &view, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
    return SavePng(nullptr, path);
  }
  return SavePng(surface.get(), path);
}

Rgba WindowBackend::ReadPixel(int x, int y) {
  const PixelSize logical = LogicalSize();
  if (x < 0 || y < 0 || x >= logical.width || y >= logical.height) return {};
  DrawNoted();
  const SDL_Rect view = OutputViewRect();
  const float scaleX = static_cast<float>(view.w) / static_cast<float>(logical.width);
  const float scaleY = static_cast<float>(view.h) / static_cast<float>(logical.height);
  const SDL_Rect area{view.x + static_cast<int>((static_cast<float>(x) + 0.5f) * scaleX),
                      view.y + static_cast<int>((static_cast<float>(y) + 0.5f) * scaleY), 1, 1};
  Uint8 pixel[4] = {0, 0, 0, 0};
  if (SDL_RenderReadPixels(Renderer(), &area, SDL_PIXELFORMAT_RGBA32, pixel, 4) != 0) return {};
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

}  // namespace engine
