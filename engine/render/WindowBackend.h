#pragma once
// WindowBackend: the game's window. It owns SDL's video subsystem (started in
// Create, stopped when the back end goes), a resizable window and an accelerated
// renderer with draw batching on (SDL's software renderer when one is asked for
// by name, see WindowOptions::driver, when the machine has no GPU device for
// OpenGL to use, or when none can be made). The logical view (portrait 540 x 960 unless
// asked otherwise) keeps its 9:16 shape in any window size: SDL scales it by
// whole or fractional steps and letterboxes the rest (SDL_RenderSetLogicalSize).
//
// Pacing: with a target frame rate of -1 (or 0) Present waits for vertical sync
// (a renderer without vsync, SDL's software one among them, is held to 60 frames
// per second instead); with a positive rate vsync is off and Present sleeps until
// the next frame is due (FramePacer: one sleep a frame, no spinning on the clock).
//
// An unchanged frame is not drawn again. BeginFrame, DrawTexture and FillRect
// note what is asked; Present draws the notes and shows them, unless they are the
// frame last shown call for call (the same clear colour, the same textures at the
// same Version(), the same regions, places, angles and tints) and nothing since
// has asked for a redraw (the window exposed, resized, shown or restored, the
// renderer's targets or device reset, fullscreen toggled). Such a frame costs no
// pixel work and no present, and is still paced (at the target rate, or 60 frames
// a second when vsync would have paced it): an idle screen costs only the game's
// own frame. Screenshot and ReadPixel draw what has been asked so far first, and
// a frame read that way is shown. Stats count the calls as asked.
//
// Events (PumpEvents, once per frame through Graphics): a quit event is noted
// (Graphics then asks the engine to quit), F11 toggles desktop fullscreen, window
// size changes are counted (SDL rescales and letterboxes the view by itself);
// every event, these included, then goes to the handlers added with
// AddEventHandler.
//
// Screenshot and ReadPixel read the back buffer, so call them before Present
// (from an overlay, or through Graphics::CaptureNextFrame). Main thread only.

#include "engine/render/FramePacer.h"
#include "engine/render/SdlRenderBackend.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct WindowOptions {
  std::string title = "Deepbore";
  /// The logical view the game draws in.
  PixelSize logicalSize = kDefaultLogicalSize;
  /// The window's first size in screen pixels.
  PixelSize windowSize = kDefaultLogicalSize;
  bool fullscreen = false;
  bool resizable = true;
  /// SDL render driver by name ("opengl", "opengles2", "software"...); empty picks
  /// the best accelerated one (or the one SDL_RENDER_DRIVER names). "software"
  /// (asked here or by the environment, or the fallback when no accelerated
  /// renderer can be made) shows its frames straight through the window's surface,
  /// without the OpenGL texture SDL would otherwise route them through: on a
  /// display without a GPU (Xvfb) that is a third of the CPU and of the memory of
  /// drawing through Mesa's software OpenGL. So when nothing names a driver and
  /// the machine has no GPU device (GpuDevicePresent), the software renderer is
  /// the one picked.
  std::string driver;
  /// The clock the frame pacer reads and sleeps on; unset, SDL's performance
  /// counter and a thread sleep. Tests give a fake one to check the pacing
  /// without timing the wall clock.
  std::optional<FramePacer::Clock> pacerClock;
};

class WindowBackend final : public SdlRenderBackend {
 public:
  /// Starts SDL video and opens the window; null (with an error logged naming what
  /// failed) when there is no display or no renderer.
  static std::unique_ptr<WindowBackend> Create(const WindowOptions& options = {});
  /// Whether devices (the system's /dev) holds a GPU that OpenGL could draw on: a
  /// DRM node (dri/renderD*, dri/card*) or NVIDIA's device. Without one, OpenGL
  /// would be Mesa's llvmpipe, a software rasterizer. Always true off Linux,
  /// where the question is not asked this way.
  static bool GpuDevicePresent(const std::filesystem::path& devices = "/dev");
  ~WindowBackend() override;

  bool Screenshot(const std::filesystem::path& path) override;
  Rgba ReadPixel(int x, int y) override;
  void SetTargetFrameRate(int framesPerSecond) override;

  SDL_Window* Window() const { return window_.get(); }
  bool IsFullscreen() const;
  /// Switches between a window and desktop fullscreen (what F11 does).
  void ToggleFullscreen();
  /// Window size changes seen so far.
  int ResizeCount() const { return resizes_; }
  /// Frames drawn and shown, and frames left as they were (unchanged), so far.
  std::uint64_t ShownFrames() const { return shownFrames_; }
  std::uint64_t UnchangedFrames() const { return unchangedFrames_; }

  /// Use Create; public for std::make_unique.
  WindowBackend(std::unique_ptr<sdl::SubsystemLease> video, sdl::WindowPtr window, sdl::RendererPtr renderer,
                PixelSize logicalSize, FramePacer pacer = FramePacer());

 protected:
  void ShowFrame() override;
  void HandleEvent(const SDL_Event& event) override;

 private:
  /// The back buffer's pixels of the logical view, in output pixels.
  SDL_Rect OutputViewRect() const;
  /// The frame asked is the one on screen, and nothing asked for a redraw.
  bool UnchangedSinceShown() const;

  static constexpr int kFallbackFrameRate = 60;

  std::unique_ptr<sdl::SubsystemLease> video_;
  sdl::WindowPtr window_;
  int targetFrameRate_ = -1;
  bool vsync_ = false;  // the renderer waits for vertical sync
  bool vsyncRefused_ = false;
  int resizes_ = 0;
  FramePacer pacer_;

  FrameNotes shown_;       // the calls of the frame on screen
  bool redraw_ = true;     // the next frame is drawn whatever it holds
  std::uint64_t shownFrames_ = 0;
  std::uint64_t unchangedFrames_ = 0;
};

}  // namespace engine
