#pragma once
// Graphics: the rendering service of one Engine. Made with
//
//   engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create());
//
// it owns its RenderBackend (window or headless), the default fonts and the text
// cache, and is torn down with the engine's services, after the world (so every
// renderer and camera has unregistered by then).
//
// What it keeps: the SpriteRenderers and Cameras enabled on active objects. They
// register themselves in OnEnable and unregister in OnDisable; ones already
// enabled when the service is made are picked up by its constructor. The lists
// hold plain pointers, valid because OnDisable always runs before a component
// is freed.
//
// Hooks on the engine (removed by the destructor):
//  - display frame start, once per display frame before its steps: PumpEvents on
//    the back end, handing SDL events to the back end's handlers; a quit event
//    becomes Engine::RequestQuit.
//  - frame end of every simulation step (after every LateUpdate): NoteStep, where
//    each renderer and the main camera stand, for drawing between steps.
//  - draw, once per display frame after its steps: RenderFrame.
//
// RenderFrame: clear with the main camera's background colour; every renderer
// in draw order (sortingOrder ascending, ties by registration order: the one
// enabled first is drawn first, i.e. underneath); renderers on objects marked
// for destruction are skipped; then the overlay callbacks in the order added
// (the UI canvas draws itself there); pending CaptureNextFrame screenshots; then
// Present, paced by Engine::TargetFrameRate(). A frame whose renderers, overlays
// and texts are the ones of the frame before makes no heap call (the lists are
// reused, the sort takes no buffer). On the headless back end the pixel work of
// a frame waits until something reads it (a screenshot does), see HeadlessBackend.
//
// Main thread only.

#include "engine/render/Font.h"
#include "engine/render/OrthographicView.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextCache.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Component;
class Engine;
class SpriteRenderer;

struct GraphicsOptions {
  /// The regular and bold fonts of the game's text.
  std::filesystem::path regularFont = Font::kDefaultRegularPath;
  std::filesystem::path boldFont = Font::kDefaultBoldPath;
  /// Limits of the cache of rendered strings.
  TextCacheOptions textCache;
  /// Pump SDL events at the start of every frame (off for tools that pump themselves).
  bool pumpEvents = true;
};

class Graphics {
 public:
  using Overlay = std::function<void(RenderBackend&)>;

  /// Adds the engine hooks and picks up renderers and cameras already enabled.
  /// A null backend is allowed (nothing is drawn), so a failed window does not crash.
  Graphics(Engine& engine, std::unique_ptr<RenderBackend> backend, GraphicsOptions options = {});
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  /// The Graphics service of the engine running component, or nullptr (no
  /// engine, or no drawing in it). Renderers and cameras find it this way.
  static Graphics* Of(const Component& component);

  /// The back end; asserts that there is one (HasBackend to check).
  RenderBackend& Backend() const;
  bool HasBackend() const { return backend_ != nullptr; }
  /// The logical view's size (the default 540 x 960 without a back end).
  PixelSize LogicalSize() const;

  // -- Renderers and cameras (called by the components) ------------------------------
  void Register(SpriteRenderer& renderer);
  void Unregister(SpriteRenderer& renderer);
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  std::size_t RendererCount() const { return renderers_.size(); }
  /// The registered renderers in the order the next frame draws them.
  std::vector<SpriteRenderer*> DrawOrder() const;

  /// The camera tagged "MainSceneCamera" if one is enabled, else the first enabled
  /// camera, else nullptr.
  Camera* MainCamera() const;
  /// The view frames are drawn through: the main camera's, or a camera at the
  /// origin with orthographic size 5 when there is none.
  OrthographicView CurrentView() const;

  // -- Overlays ------------------------------------------------------------------------
  /// Adds a callback that draws on top of every renderer, each frame, in the order
  /// added. Returns an id for RemoveOverlay.
  int AddOverlay(Overlay overlay);
  void RemoveOverlay(int id);

  // -- Frames --------------------------------------------------------------------------
  /// Draws and presents one frame (the engine's draw hook calls it once per
  /// display frame; tools may call it too). Between two simulation steps
  /// (Engine::InterpolationFraction below 1) every renderer and the main camera
  /// are drawn between where they stood at the end of the last two steps (their
  /// world positions, a ScrollingGround's offset, the camera's size too); a
  /// renderer registered since the last step, and anything that jumped more
  /// than 2 units in one step, is drawn where it is.
  void RenderFrame();
  /// Notes where every renderer and the main camera stand at the end of a
  /// simulation step (the frame-end hook calls it; nothing without a back end).
  void NoteStep();
  /// Saves the next frame drawn as a PNG just before it is presented; done (if
  /// given) is told whether it worked. Works on every back end.
  void CaptureNextFrame(std::filesystem::path path, std::function<void(bool)> done = {});
  /// Frames drawn so far.
  std::uint64_t FrameCount() const { return frames_; }

  // -- Text ----------------------------------------------------------------------------
  /// The game's fonts, opened on first use (a missing file logs an error naming it
  /// once; text in that font then draws nothing).
  const Font& RegularFont();
  const Font& BoldFont();
  TextCache& Text() { return text_; }

 private:
  struct RendererEntry {
    SpriteRenderer* renderer;
    std::uint64_t sequence;
  };
  struct OverlayEntry {
    int id;
    std::shared_ptr<const Overlay> overlay;  // shared with a frame that is running it
  };
  struct Capture {
    std::filesystem::path path;
    std::function<void(bool)> done;
  };
  void AdoptEnabledComponents();
  void PumpEvents();

  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  GraphicsOptions options_;
  std::vector<RendererEntry> renderers_;  // registration order
  std::vector<RendererEntry> drawList_;     // reused each frame
  std::vector<RendererEntry> sortScratch_;  // reused each frame
  std::vector<Camera*> cameras_;            // registration order
  std::vector<OverlayEntry> overlays_;
  std::vector<std::shared_ptr<const Overlay>> overlaysRunning_;  // reused each frame
  std::vector<Capture> captures_;
  std::unique_ptr<Font> regularFont_;
  std::unique_ptr<Font> boldFont_;
  TextCache text_;
  std::uint64_t nextSequence_ = 1;
  std::uint64_t frames_ = 0;
  int nextOverlayId_ = 1;
  int displayHook_ = 0;
  int stepHook_ = 0;
  int drawHook_ = 0;
  // The main camera at the end of the last two steps (see NoteStep).
  struct CameraPoses {
    const Camera* camera = nullptr;  // compared only, never followed
    Vector2 previous;
    Vector2 latest;
    float previousSize = 0.0f;
    float latestSize = 0.0f;
  };
  CameraPoses cameraPoses_;
  bool quitForwarded_ = false;
};

}  // namespace engine
