/*
 * Runs the drawing side of an engine through three hooks: one pumps window events, one notes poses
 * after every simulation step, and one draws the frame. Components add themselves to the renderer
 * and camera lists, which both the step and draw hooks read. NoteStep keeps the last two poses of
 * each renderer and of the main camera, and RenderFrame blends between them, so a step's poses
 * must be noted before the frames that draw it. A null back end leaves the lists and fonts working
 * but turns the three hooks into no-ops.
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
#include <cmath>

namespace engine {

// Checks HasEngine first because engine() is only asked for once the world is known to have one.
Graphics* Graphics::Of(const Component& component) {
  if (!component.world().HasEngine()) return nullptr;
  return component.engine().FindService<Graphics>();
}

// text_ is built from options_, not from the options parameter, which has already been moved from
// by then. This relies on options_ being declared before text_ in the class.
Graphics::Graphics(Engine& engine, std::unique_ptr<RenderBackend> backend, GraphicsOptions options)
    : engine_(engine), backend_(std::move(backend)), options_(std::move(options)), text_(options_.textCache) {
  if (!backend_) log::Error("Graphics: made without a render back end; nothing will be drawn");
  displayHook_ = engine_.AddDisplayFrameHook([this] { PumpEvents(); });
  stepHook_ = engine_.AddFrameEndHook([this] { NoteStep(); });
  drawHook_ = engine_.AddDrawHook([this] { RenderFrame(); });
  AdoptEnabledComponents();
}

// The hooks capture this, so they have to be gone before any member is destroyed.
Graphics::~Graphics() {
  engine_.RemoveDisplayFrameHook(displayHook_);
  engine_.RemoveFrameEndHook(stepHook_);
  engine_.RemoveDrawHook(drawHook_);
  // Text textures go before the back end that may hold their uploads.
  text_.Clear();
}

void Graphics::AdoptEnabledComponents() {
  for (GameObject* object : engine_.world().Objects()) {
    for (SpriteRenderer* renderer : object->GetComponents<SpriteRenderer>()) {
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
  // Registering twice is harmless: the entry keeps its place in the order and its noted poses.
  const bool known = std::any_of(renderers_.begin(), renderers_.end(),
                                 [&renderer](const RendererEntry& entry) { return entry.renderer == &renderer; });
  if (!known) {
    renderers_.push_back({&renderer, nextSequence_++});
    // Marks the noted poses as stale, since they may date from before the renderer was disabled.
    // The next NoteStep then sets previous equal to latest, so the sprite does not slide in from
    // an old place.
    renderer.steps_.fresh = true;
  }
}

void Graphics::Unregister(SpriteRenderer& renderer) {
  // The order of the remaining entries is kept. A renderer that is disabled and enabled again goes
  // to the end, so it is then drawn above others of equal sorting order.
  std::erase_if(renderers_, [&renderer](const RendererEntry& entry) { return entry.renderer == &renderer; });
}

void Graphics::Register(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void Graphics::Unregister(Camera& camera) { std::erase(cameras_, &camera); }

// Sorts a copy, so renderers_ stays in registration order, which is what breaks ties. It allocates
// on each call, unlike the sort in RenderFrame.
std::vector<SpriteRenderer*> Graphics::DrawOrder() const {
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
  // Held by shared pointer so that a frame can keep the callback alive while it runs, even if it
  // removes itself.
  overlays_.push_back({id, std::make_shared<const Overlay>(std::move(overlay))});
  return id;
}

void Graphics::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const OverlayEntry& entry) { return entry.id == id; });
}

void Graphics::CaptureNextFrame(std::filesystem::path path, std::function<void(bool)> done) {
  captures_.push_back({std::move(path), std::move(done)});
}

void Graphics::PumpEvents() {
  if (!backend_ || !options_.pumpEvents) return;
  backend_->PumpEvents();
  // The quit is passed on once only; quitForwarded_ is never reset, so later frames do not ask
  // again.
  if (backend_->QuitRequested() && !quitForwarded_) {
    quitForwarded_ = true;
    engine_.RequestQuit();
  }
}

namespace {

// A move longer than this in one step is a jump (a drill put back in the hangar,
// a camera cut), drawn at once rather than swept across the screen.
constexpr float kJumpDistance = 2.0f;

float DistanceSquared(Vector2 a, Vector2 b) {
  const float x = a.x - b.x;
  const float y = a.y - b.y;
  return x * x + y * y;
}

}  // namespace

void Graphics::NoteStep() {
  if (!backend_) return;  // nothing is drawn, nothing to draw between
  for (const RendererEntry& entry : renderers_) {
    SpriteRenderer& renderer = *entry.renderer;
    SpriteRenderer::StepPoses& poses = renderer.steps_;
    const Transform& transform = renderer.transform();
    // An unchanged version means the transform has not moved, which saves computing its position.
    if (poses.fresh || transform.Version() != poses.version) {
      const Vector2 now = transform.Position().XY();
      poses.previous = poses.fresh ? now : poses.latest;
      poses.latest = now;
      poses.version = transform.Version();
      // Squared distances are compared, so no root is needed. A step from x = 0 to x = 3 gives 9 >
      // 4 and is a jump; one of exactly 2 units gives 4 and is still blended.
      if (DistanceSquared(poses.previous, poses.latest) > kJumpDistance * kJumpDistance) poses.previous = now;
    } else {
      // Without this, a sprite that has stopped would replay its last move in every later step.
      poses.previous = poses.latest;
    }
    if (renderer.Material() == MaterialKind::ScrollingGround) {
      const float scroll = renderer.PropertyBlock().GetFloat(material::kVerticalOffset, 0.0f);
      poses.previousScroll = poses.fresh ? scroll : poses.latestScroll;
      poses.latestScroll = scroll;
      // The pattern repeats every whole offset: a wrap (or a big jump) is drawn at once.
      if (std::fabs(poses.latestScroll - poses.previousScroll) > 0.5f) poses.previousScroll = scroll;
    }
    // Cleared only here, because both the position and the scroll above depend on it.
    poses.fresh = false;
  }
  const Camera* camera = MainCamera();
  if (camera != nullptr) {
    const Vector2 now = camera->transform().Position().XY();
    // A change of main camera starts with previous equal to latest, so the view cuts to the new
    // camera instead of gliding from the old one.
    const bool same = camera == cameraPoses_.camera;
    cameraPoses_.previous = same ? cameraPoses_.latest : now;
    cameraPoses_.previousSize = same ? cameraPoses_.latestSize : camera->orthographicSize;
    cameraPoses_.latest = now;
    cameraPoses_.latestSize = camera->orthographicSize;
    if (DistanceSquared(cameraPoses_.previous, now) > kJumpDistance * kJumpDistance) {
      cameraPoses_.previous = now;
      cameraPoses_.previousSize = camera->orthographicSize;
    }
  }
  // Recorded even when null, so a camera that comes back after a gap is treated as new.
  cameraPoses_.camera = camera;
}

void Graphics::RenderFrame() {
  if (!backend_) return;
  const Camera* camera = MainCamera();
  OrthographicView view = CurrentView();
  // Between the last two steps: everything that moved is drawn (1 - t) of the
  // way back towards where it stood one step earlier.
  const float back = 1.0f - engine_.InterpolationFraction();
  const bool between = back > 0.0f;
  // The poses belong to the camera of the last step; if another has become main since, its view is
  // used unblended.
  if (between && camera != nullptr && camera == cameraPoses_.camera) {
    view.center = view.center + (cameraPoses_.previous - cameraPoses_.latest) * back;
    view.orthographicSize += (cameraPoses_.previousSize - cameraPoses_.latestSize) * back;
  }
  backend_->BeginFrame(camera != nullptr ? camera->backgroundColor : Color::Black());

  // Registration order, then a stable sort by order: ties keep registration order.
  drawList_ = renderers_;
  StableSort(drawList_, sortScratch_, [](const RendererEntry& a, const RendererEntry& b) {
    return a.renderer->SortingOrder() < b.renderer->SortingOrder();
  });
  if (view.IsValid()) {  // a camera of size 0 sees nothing
    for (const RendererEntry& entry : drawList_) {
      if (!entry.renderer->IsActiveAndEnabled() || entry.renderer->gameObject().IsBeingDestroyed()) continue;
      if (!between) {
        DrawSpriteRenderer(*backend_, view, *entry.renderer);
        continue;
      }
      const SpriteRenderer::StepPoses& poses = entry.renderer->steps_;
      DrawShift shift;
      if (!poses.fresh) {  // one registered since the last step is drawn where it is
        // The shift is relative to the current position. With a fraction of 0.25, back is 0.75, so
        // a sprite that went from x = 10 to x = 11 is shifted by -0.75 and drawn at 10.25.
        shift.offset = (poses.previous - poses.latest) * back;
        shift.scroll = (poses.previousScroll - poses.latestScroll) * back;
      }
      DrawSpriteRenderer(*backend_, view, *entry.renderer, shift);
    }
  }

  // The overlays of the frame's start, held while they run: an overlay may add or
  // remove overlays (itself included).
  overlaysRunning_.clear();
  // An overlay added during the loop first runs in the next frame; one removed during it still
  // runs in this one.
  for (const OverlayEntry& entry : overlays_) overlaysRunning_.push_back(entry.overlay);
  for (const std::shared_ptr<const Overlay>& overlay : overlaysRunning_) {
    if (*overlay) (*overlay)(*backend_);
  }
  overlaysRunning_.clear();

  std::vector<Capture> captures;
  // Taken out first, so a done callback may call CaptureNextFrame without disturbing the loop; its
  // request waits for the next frame.
  captures.swap(captures_);
  for (Capture& capture : captures) {
    const bool saved = backend_->Screenshot(capture.path);
    if (capture.done) capture.done(saved);
  }

  backend_->SetTargetFrameRate(engine_.TargetFrameRate());
  backend_->Present();
  text_.EndFrame();
  ++frames_;
}

const Font& Graphics::RegularFont() {
  // A font that failed to load is still an object, so it is kept and the file is not tried again.
  if (!regularFont_) regularFont_ = std::make_unique<Font>(options_.regularFont);
  return *regularFont_;
}

const Font& Graphics::BoldFont() {
  if (!boldFont_) boldFont_ = std::make_unique<Font>(options_.boldFont);
  return *boldFont_;
}

}  // namespace engine
