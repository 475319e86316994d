#pragma once
// RenderBackend: where a frame is drawn. The Graphics service owns exactly one and
// drives it once per frame from its frame-end hook:
//
//   BeginFrame(clear)  ->  DrawTexture / FillRect ...  ->  overlays  ->  Present()
//
// Everything here works in the game's logical view: pixels from the top-left
// corner, 540 x 960 unless the back end was made with another size. The window
// back end scales that view to the window (letterboxed); the headless one draws
// into a surface of exactly that size.
//
// Textures are engine::Texture values (RGBA in memory). A back end uploads each
// one the first time it is drawn, again whenever its Version() has moved, and
// drops the upload once the last TexturePtr to it is gone.
//
// Events: PumpEvents (called once per frame by Graphics, before scene loads and
// Update) takes every pending SDL event, handles the ones that belong to the
// back end (quit, window size, the fullscreen key) and hands every event to the
// handlers added with AddEventHandler, in the order added. Input facilities hook
// in there instead of polling SDL themselves, so no event is lost.
//
// Main thread only.

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

/// A size in whole pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

/// The game's logical view unless a back end is made with another size: portrait 9:16.
inline constexpr PixelSize kDefaultLogicalSize{540, 960};

/// A rectangle in logical pixels, y downwards.
struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

/// How one texture region is put on the screen.
struct TextureDraw {
  /// Region of the texture in texels (y down). An empty rect means the whole texture.
  RectInt source;
  /// Where it goes, in logical pixels.
  RectF destination;
  /// Clockwise degrees on screen, about center.
  float angle = 0.0f;
  /// Rotation centre relative to destination's top-left corner.
  Vector2 center;
  /// Mirror the region left-right / top-bottom inside destination.
  bool flipX = false;
  bool flipY = false;
  /// Multiplies every texel (colour and alpha); white leaves it as it is.
  Color color = Color::White();
};

/// Counters for tests, tools and benchmarks.
struct RenderStats {
  /// Texture uploads since the back end was made (first uploads and re-uploads).
  std::uint64_t uploads = 0;
  /// Uploaded textures currently held.
  std::size_t cachedTextures = 0;
  /// Copy calls issued during the last completed frame.
  std::size_t drawCalls = 0;
  /// Frames presented so far.
  std::uint64_t frames = 0;
};

class RenderBackend {
 public:
  using EventHandler = std::function<void(const SDL_Event&)>;

  RenderBackend() = default;
  virtual ~RenderBackend() = default;
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  // -- Drawing ------------------------------------------------------------------
  /// Size of the logical view in pixels.
  virtual PixelSize LogicalSize() const = 0;
  /// Starts a frame: the whole view is filled with clear.
  virtual void BeginFrame(Color clear) = 0;
  /// Draws a region of texture; a null or empty texture draws nothing.
  virtual void DrawTexture(const TexturePtr& texture, const TextureDraw& draw) = 0;
  /// Fills a rectangle with a colour (alpha-blended).
  virtual void FillRect(const RectF& rect, Color color) = 0;
  /// Ends the frame: shows it (window) and releases uploads of textures that are gone.
  virtual void Present() = 0;

  // -- Reading back ---------------------------------------------------------------
  /// Writes what has been drawn so far as a PNG. On failure logs an error naming
  /// the path and returns false. On the window back end call it before Present
  /// (from an overlay, or through Graphics::CaptureNextFrame).
  virtual bool Screenshot(const std::filesystem::path& path) = 0;
  /// The colour at logical pixel (x, y) of what has been drawn; clear outside the view.
  virtual Rgba ReadPixel(int x, int y) = 0;

  // -- Frame pacing -------------------------------------------------------------------
  /// Frames per second to aim at; -1 (or 0) waits for vertical sync. Graphics
  /// passes Engine::TargetFrameRate() before every Present. The headless back end
  /// ignores it and never waits.
  virtual void SetTargetFrameRate(int /*framesPerSecond*/) {}

  virtual RenderStats Stats() const = 0;

  // -- Events -----------------------------------------------------------------------
  /// Takes every pending SDL event, handles the back end's own, and passes each to
  /// the handlers. Does nothing while SDL's event subsystem is not running.
  void PumpEvents();
  /// Adds a handler that sees every event taken by PumpEvents (the back end's own
  /// included); returns an id for RemoveEventHandler.
  int AddEventHandler(EventHandler handler);
  void RemoveEventHandler(int id);
  /// True once a quit event (window closed, SIGINT) has been seen.
  bool QuitRequested() const { return quitRequested_; }

 protected:
  /// The back end's own reaction to an event, before the handlers see it. The
  /// default notes quit events.
  virtual void HandleEvent(const SDL_Event& event);
  void NoteQuitRequested() { quitRequested_ = true; }

 private:
  std::vector<std::pair<int, EventHandler>> handlers_;
  int nextHandlerId_ = 1;
  bool quitRequested_ = false;
};

}  // namespace engine
