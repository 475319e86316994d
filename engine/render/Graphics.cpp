/*
 * Draws one engine's frames and feeds it window events, driven by two engine hooks. Components put
 * themselves in the renderer and camera lists; each frame RenderFrame picks a camera, sorts a copy
 * of the renderer list, draws it, runs the overlays, serves the captures and presents. Callbacks
 * may change the overlay and capture lists while a frame runs, so the frame works from copies of
 * those. Without a back end the service still exists and its hooks do nothing.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDrawing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StableSort.h"

#include <algorithm>
#include <cassert>

namespace engine {

Graphics* Graphics::Of(const Component& component) {
  // Must come first: engine() is asked for only once the world is known to have one.
  if (!component.world().HasEngine()) return nullptr;
  return component.engine().FindService<Graphics>();
}

// text_ is built from options_, not from the moved-from parameter, so options_ must stay declared
// before text_.
Graphics::Graphics(Engine& engine, std::unique_ptr<RenderBackend> backend, GraphicsOptions options)
    : engine_(engine), backend_(std::move(backend)), options_(std::move(options)), text_(options_.textCache) {
  if (!backend_) log::Error("Graphics: made without a render back end; nothing will be drawn");
  // Both hooks capture this, so the destructor has to remove them before the object goes.
  frameStartHook_ = engine_.AddFrameStartHook([this] { PumpEvents(); });
  frameEndHook_ = engine_.AddFrameEndHook([this] { RenderFrame(); });
  AdoptEnabledComponents();
}

Graphics::~Graphics() {
  engine_.RemoveFrameStartHook(frameStartHook_);
  engine_.RemoveFrameEndHook(frameEndHook_);
  // Text textures go before the back end that may hold their uploads.
  text_.Clear();
}

void Graphics::AdoptEnabledComponents() {
  for (GameObject* object : engine_.world().Objects()) {
    for (SpriteRenderer* renderer : object->GetComponents<SpriteRenderer>()) {
      // Adopted renderers are registered in the world's object order, which therefore decides ties
      // between them.
      if (renderer->IsActiveAndEnabled()) Register(*renderer);
    }
    for (Camera* camera : object->GetComponents<Camera>()) {
      if (camera->IsActiveAndEnabled()) Register(*camera);
    }
  }
}

RenderBackend& Graphics::Backend() const {
  assert(backend_ != nullptr && "Graphics::Backend: this service has no back end");
  return *backend_;
}

PixelSize Graphics::LogicalSize() const { return backend_ ? backend_->LogicalSize() : kDefaultLogicalSize; }

void Graphics::Register(SpriteRenderer& renderer) {
  // Registering twice keeps the first place in the list. Unregistering and registering again moves
  // a renderer to the end, so it is drawn above others of equal order.
  const bool known = std::any_of(renderers_.begin(), renderers_.end(),
                                 [&renderer](const RendererEntry& entry) { return entry.renderer == &renderer; });
  if (!known) renderers_.push_back({&renderer, nextSequence_++});
}

void Graphics::Unregister(SpriteRenderer& renderer) {
  std::erase_if(renderers_, [&renderer](const RendererEntry& entry) { return entry.renderer == &renderer; });
}

void Graphics::Register(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void Graphics::Unregister(Camera& camera) { std::erase(cameras_, &camera); }

std::vector<SpriteRenderer*> Graphics::DrawOrder() const {
  // Sorts a copy, because renderers_ must stay in registration order for ties to come out right.
  std::vector<RendererEntry> sorted = renderers_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const RendererEntry& a, const RendererEntry& b) {
    return a.renderer->SortingOrder() < b.renderer->SortingOrder();
  });
  std::vector<SpriteRenderer*> order;
  order.reserve(sorted.size());
  for (const RendererEntry& entry : sorted) order.push_back(entry.renderer);
  return order;
}

Camera* Graphics::MainCamera() const {
  // Two passes, so a tagged camera wins even over an untagged one registered before it.
  for (Camera* camera : cameras_) {
    if (camera->IsActiveAndEnabled() && camera->gameObject().CompareTag(kMainCameraTag)) return camera;
  }
  for (Camera* camera : cameras_) {
    if (camera->IsActiveAndEnabled()) return camera;
  }
  return nullptr;
}

OrthographicView Graphics::CurrentView() const {
  if (const Camera* camera = MainCamera()) return camera->View();
  OrthographicView view;
  view.pixels = LogicalSize();
  return view;
}

int Graphics::AddOverlay(Overlay overlay) {
  const int id = nextOverlayId_++;
  overlays_.push_back({id, std::make_shared<const Overlay>(std::move(overlay))});
  return id;
}

void Graphics::RemoveOverlay(int id) {
  // An overlay removed while a frame is running the overlays is still called in that frame, as
  // RenderFrame holds its own share of it.
  std::erase_if(overlays_, [id](const OverlayEntry& entry) { return entry.id == id; });
}

void Graphics::CaptureNextFrame(std::filesystem::path path, std::function<void(bool)> done) {
  captures_.push_back({std::move(path), std::move(done)});
}

void Graphics::PumpEvents() {
  // With pumping switched off, quit requests are not forwarded from here either.
  if (!backend_ || !options_.pumpEvents) return;
  backend_->PumpEvents();
  // The flag passes a quit on once, even if the back end goes on reporting it every frame.
  if (backend_->QuitRequested() && !quitForwarded_) {
    quitForwarded_ = true;
    engine_.RequestQuit();
  }
}

void Graphics::RenderFrame() {
  // Without a back end no frame is counted, and captures stay queued with their callbacks
  // uncalled.
  if (!backend_) return;
  const Camera* camera = MainCamera();
  const OrthographicView view = CurrentView();
  backend_->BeginFrame(camera != nullptr ? camera->backgroundColor : Color::Black());

  // Registration order, then a stable sort by order: ties keep registration order.
  drawList_ = renderers_;
  // Sorting orders 5, 0, 5 are drawn as 0, then the first 5, then the second 5 on top.
  StableSort(drawList_, sortScratch_, [](const RendererEntry& a, const RendererEntry& b) {
    return a.renderer->SortingOrder() < b.renderer->SortingOrder();
  });
  if (view.IsValid()) {  // a camera of size 0 sees nothing
    for (const RendererEntry& entry : drawList_) {
      if (!entry.renderer->IsActiveAndEnabled() || entry.renderer->gameObject().IsBeingDestroyed()) continue;
      DrawSpriteRenderer(*backend_, view, *entry.renderer);
    }
  }

  // The overlays of the frame's start, held while they run: an overlay may add or
  // remove overlays (itself included).
  overlaysRunning_.clear();
  for (const OverlayEntry& entry : overlays_) overlaysRunning_.push_back(entry.overlay);
  for (const std::shared_ptr<const Overlay>& overlay : overlaysRunning_) {
    // An empty callback is skipped, since calling an empty std::function throws.
    if (*overlay) (*overlay)(*backend_);
  }
  // Releases the shares, so overlays removed during the frame are freed now; the vector keeps its
  // memory for the next frame.
  overlaysRunning_.clear();

  std::vector<Capture> captures;
  // Taking the queue out first lets a done callback ask for another capture: it joins captures_
  // for the next frame instead of growing the list being walked.
  captures.swap(captures_);
  for (Capture& capture : captures) {
    const bool saved = backend_->Screenshot(capture.path);
    if (capture.done) capture.done(saved);
  }

  // Set every frame, before Present, so a changed target rate applies to this frame's pacing.
  backend_->SetTargetFrameRate(engine_.TargetFrameRate());
  backend_->Present();
  text_.EndFrame();
  // Counted last, so overlays and capture callbacks still see the number of frames finished before
  // this one.
  ++frames_;
}

const Font& Graphics::RegularFont() {
  // The Font object is kept even if its file failed to load, so the file is not tried again on
  // each call. The reference stays good as long as this service.
  if (!regularFont_) regularFont_ = std::make_unique<Font>(options_.regularFont);
  return *regularFont_;
}

const Font& Graphics::BoldFont() {
  if (!boldFont_) boldFont_ = std::make_unique<Font>(options_.boldFont);
  return *boldFont_;
}

}  // namespace engine
