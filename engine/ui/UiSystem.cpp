/*
 * Draws the registered canvases and routes finger gestures to the handlers on them. Drawing and
 * hit testing share WalkTree and the same root order, one going forwards and the other backwards,
 * so a press lands on what is seen on top. PointerDown records a Press, later events find it by
 * pointerId, and EndPress closes it for releases and cancels alike. Handlers may call back in, so
 * state is updated or copied out of presses_ before they run.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/StableSort.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiInputBridge.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

bool IsLive(const Component& component) {
  return component.IsActiveAndEnabled() && !component.gameObject().IsBeingDestroyed();
}

/// The nearest live component implementing Interface on object or above it.
template <class Interface>
std::pair<Component*, Interface*> HandlerAbove(GameObject* object) {
  // A handler that is not live is passed over and the search goes on, so a disabled button lets a
  // handler further up take the press. A null object yields a null pair, which BeginDrag relies on
  // when the target is gone.
  for (GameObject* at = object; at != nullptr; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      auto* handler = dynamic_cast<Interface*>(component.get());
      if (handler != nullptr && IsLive(*component)) return {component.get(), handler};
    }
  }
  return {nullptr, nullptr};
}

/// Resolves a held handler: the interface while its component is live, else null.
template <class Interface>
Interface* LiveHandler(const Weak<Component>& owner, Interface* handler) {
  // The raw interface pointer dangles once its component is freed, so the weak owner is resolved
  // first and handler is only returned, not dereferenced, here.
  Component* component = owner.Get();
  if (component == nullptr || handler == nullptr || !IsLive(*component)) return nullptr;
  return handler;
}

/// Visits every live element below object in hierarchy order with its frame.
/// isRoot: object carries the canvas being walked (its own UiRect is ignored).
template <class Visit>
void WalkTree(GameObject& object, const UiFrame& parentFrame, bool isRoot, Visit& visit) {
  if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
  const UiRect* rect = nullptr;
  // All components are checked before any element is visited, so a disabled nested canvas hides
  // the elements added before it on the same object too. The first UiRect found is the one used.
  for (const auto& component : object.Components()) {
    if (!isRoot) {
      if (const auto* canvas = dynamic_cast<const Canvas*>(component.get())) {
        if (!canvas->Enabled() || canvas->IsBeingDestroyed()) return;  // a hidden nested canvas
      }
    }
    if (rect == nullptr) rect = dynamic_cast<const UiRect*>(component.get());
  }
  const UiFrame frame = (rect != nullptr && !isRoot) ? rect->Layout(parentFrame) : parentFrame;
  for (const auto& component : object.Components()) {
    // Only this element is skipped when it is not live; the children of its object are still
    // walked.
    if (auto* element = dynamic_cast<UiElement*>(component.get()); element != nullptr && element->IsLive()) {
      visit(*element, frame);
    }
  }
  for (Transform* child : object.transform().Children()) WalkTree(child->gameObject(), frame, false, visit);
}

UiFrame RootFrame(const Canvas& canvas, PixelSize view) {
  UiFrame frame;
  frame.rect = {0.0f, 0.0f, static_cast<float>(view.width), static_cast<float>(view.height)};
  frame.scale = canvas.ScaleFactor(view);
  return frame;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), graphics_(engine.FindService<Graphics>()) {
  if (graphics_ != nullptr) {
    overlayId_ = graphics_->AddOverlay([this](RenderBackend& backend) { Draw(backend); });
  }
  input_ = UiInputBridge::Attach(engine_, *this);
  // After Input's own frame-start hook (services made later hook in later), so
  // this frame's presses are already known.
  frameHook_ = engine_.AddFrameStartHook([this] {
    const Input* input = engine_.FindService<Input>();
    if (input == nullptr) return;
    if (input->GetControllerButtonDown(ControllerButton::Confirm) || input->GetKeyDown(Key::Return)) PressFocused();
  });
  // Canvases enabled before this service existed take their sequence from the world's object
  // order, which then settles ties in sort order.
  for (GameObject* object : engine_.world().Objects()) {
    for (Canvas* canvas : object->GetComponents<Canvas>()) {
      if (canvas->IsActiveAndEnabled()) Register(*canvas);
    }
  }
}

UiSystem::~UiSystem() {
  // The hook, the bridge and the overlay all lead back to this object, so each is taken off before
  // the members they use are destroyed.
  engine_.RemoveFrameStartHook(frameHook_);
  input_.reset();
  if (graphics_ != nullptr) graphics_->RemoveOverlay(overlayId_);
}

void UiSystem::SetFocusedButton(Button* button) { focused_ = Weak<Button>(button); }

Button* UiSystem::FocusedButton() const { return focused_.Get(); }

bool UiSystem::PressFocused() {
  Button* button = focused_.Get();
  return button != nullptr && button->Click();
}

PixelSize UiSystem::ViewSize() const {
  return graphics_ != nullptr ? graphics_->LogicalSize() : kDefaultLogicalSize;
}

void UiSystem::Register(Canvas& canvas) {
  // Registering twice keeps the first place. Unregistering and registering again moves a canvas to
  // the end, so it then draws above others of the same sort order.
  const bool known = std::any_of(canvases_.begin(), canvases_.end(),
                                 [&canvas](const CanvasEntry& entry) { return entry.canvas == &canvas; });
  if (!known) canvases_.push_back({&canvas, nextSequence_++});
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const CanvasEntry& entry) { return entry.canvas == &canvas; });
}

void UiSystem::CollectRoots(std::vector<Canvas*>& roots, std::vector<Canvas*>& scratch) const {
  roots.clear();
  for (const CanvasEntry& entry : canvases_) {  // registration order
    // Nested canvases are in the list as well, but the walk of their root reaches them; adding
    // them here would draw them twice.
    if (entry.canvas->IsRoot() && entry.canvas->IsShown()) roots.push_back(entry.canvas);
  }
  // Stability keeps registration order for ties: A, B, C with orders 5, 0, 5 are drawn B, A, C,
  // and HitTest asks C first.
  StableSort(roots, scratch, [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
}

std::vector<Canvas*> UiSystem::SortedRoots() const {
  std::vector<Canvas*> roots;
  std::vector<Canvas*> scratch;
  CollectRoots(roots, scratch);
  return roots;
}

std::vector<Canvas*> UiSystem::DrawOrder() const { return SortedRoots(); }

void UiSystem::Draw(RenderBackend& backend) {
  UiDrawContext context{backend, graphics_, &slices_};
  const PixelSize view = ViewSize();
  auto draw = [&context](UiElement& element, const UiFrame& frame) { element.Draw(context, frame); };
  // A list of the frame's own (reused each frame), so even an element that
  // (wrongly) switches a canvas while drawing cannot invalidate the loop.
  CollectRoots(drawRoots_, drawRootsScratch_);
  for (Canvas* canvas : drawRoots_) WalkTree(canvas->gameObject(), RootFrame(*canvas, view), true, draw);
  // Called once after all roots have drawn, so the cache sees the whole pass as one frame.
  slices_.EndFrame();
}

UiHit UiSystem::HitTest(Vector2 position) const {
  const PixelSize view = ViewSize();
  const std::vector<Canvas*> roots = SortedRoots();
  // WalkTree visits the lowest element first, so a canvas's targets are gathered and then searched
  // from the back. Canvases below the one that is hit are not walked at all.
  std::vector<std::pair<UiElement*, UiFrame>> elements;
  for (auto canvas = roots.rbegin(); canvas != roots.rend(); ++canvas) {
    elements.clear();
    auto collect = [&elements](UiElement& element, const UiFrame& frame) {
      if (element.RaycastTarget()) elements.emplace_back(&element, frame);
    };
    WalkTree((*canvas)->gameObject(), RootFrame(**canvas, view), true, collect);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      if (!it->first->Contains(position, it->second)) continue;
      UiHit hit;
      hit.element = it->first;
      hit.object = &it->first->gameObject();
      hit.canvas = *canvas;
      hit.pointerHandler = HandlerAbove<IUiPointerHandler>(hit.object).first;
      hit.frame = it->second;
      return hit;
    }
  }
  return {};
}

Component* UiSystem::PointerHandlerAt(Vector2 position) const {
  const UiHit hit = HitTest(position);
  return hit ? hit.pointerHandler : nullptr;
}

UiSystem::Press* UiSystem::FindPress(int pointerId) {
  for (Press& press : presses_) {
    if (press.pointerId == pointerId) return &press;
  }
  return nullptr;
}

bool UiSystem::HoldsPointer(int pointerId) const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [pointerId](const Press& press) { return press.pointerId == pointerId; });
}

bool UiSystem::PointerDown(int pointerId, Vector2 position) {
  if (Press* stale = FindPress(pointerId)) {
    // The press is copied out and erased before EndPress, so a cancel handler that calls back in
    // no longer finds the old press.
    Press old = *stale;
    std::erase_if(presses_, [pointerId](const Press& press) { return press.pointerId == pointerId; });
    EndPress(std::move(old), true, position);
  }
  // Tested only after the old press has been cancelled, since that handler may have changed what
  // lies under the finger.
  const UiHit hit = HitTest(position);
  if (!hit) return false;
  Press press;
  press.pointerId = pointerId;
  press.pressPosition = position;
  press.lastPosition = position;
  press.target = Weak<GameObject>(hit.object);
  // The search is repeated because the hit carries the handler only as a Component, while the
  // press also needs its interface pointer.
  const auto [owner, handler] = HandlerAbove<IUiPointerHandler>(hit.object);
  press.pointerOwner = Weak<Component>(owner);
  press.pointerHandler = handler;
  // Stored even without a pointer handler: the target is what BeginDrag later searches from, so a
  // bare panel inside a drag handler can still be dragged.
  presses_.push_back(press);
  // Everything is recorded before the handler runs: it may do anything.
  if (handler != nullptr) handler->OnPointerDown({pointerId, position, position, true});
  return true;
}

void UiSystem::PointerMove(int pointerId, Vector2 position) {
  Press* found = FindPress(pointerId);
  if (found == nullptr) return;
  found->lastPosition = position;
  // A copy, because the handler may add or remove presses and leave found dangling.
  const Press press = *found;
  if (IUiPointerHandler* handler = LiveHandler(press.pointerOwner, press.pointerHandler)) {
    // The owner is known to be live here, so two nulls cannot match. Sliding onto another raycast
    // target that leads to the same handler still counts as over.
    const bool over = PointerHandlerAt(position) == press.pointerOwner.Get();
    handler->OnPointerMove({pointerId, position, press.pressPosition, over});
  }
}

void UiSystem::PointerUp(int pointerId, Vector2 position) {
  const Press* found = FindPress(pointerId);
  if (found == nullptr) return;
  Press press = *found;
  // Erased before the handler runs, so HoldsPointer is already false inside an up and a repeated
  // up is ignored.
  std::erase_if(presses_, [pointerId](const Press& held) { return held.pointerId == pointerId; });
  EndPress(std::move(press), false, position);
}

void UiSystem::EndPress(Press press, bool cancelled, Vector2 position) {
  // The drag ends first, as the Input service orders it; then the press, whose
  // up may click (and the click may do anything, so nothing is read after it).
  if (press.dragging) {
    if (IUiDragHandler* drag = LiveHandler(press.dragOwner, press.dragHandler)) {
      drag->OnEndDrag({press.pointerId, press.pressPosition, position, {}});
    }
  }
  // Looked up after OnEndDrag, which may have disabled or destroyed the handler. It is also null
  // when a drag took the press over, so no up follows that cancel.
  IUiPointerHandler* handler = LiveHandler(press.pointerOwner, press.pointerHandler);
  if (handler == nullptr) return;
  if (cancelled) {
    handler->OnPointerCancel(press.pointerId);
    return;
  }
  const bool over = PointerHandlerAt(position) == press.pointerOwner.Get();
  handler->OnPointerUp({press.pointerId, position, press.pressPosition, over});
}

void UiSystem::BeginDrag(const UiDragEvent& event) {
  Press* press = FindPress(event.pointerId);
  if (press == nullptr || press->dragging) return;
  // With no drag handler the press stays as it was, and its up can still count as over the target.
  const auto [owner, drag] = HandlerAbove<IUiDragHandler>(press->target.Get());
  if (drag == nullptr) return;
  press->dragging = true;
  press->dragOwner = Weak<Component>(owner);
  press->dragHandler = drag;
  // A drag taken by another handler cancels the press (a swipe never clicks).
  IUiPointerHandler* cancelled = nullptr;
  // When one component is both handlers, it keeps the press and receives the up after the drag.
  if (press->pointerOwner.Get() != owner) {
    cancelled = LiveHandler(press->pointerOwner, press->pointerHandler);
    press->pointerOwner.Reset();
    press->pointerHandler = nullptr;
  }
  // Kept locally because OnPointerCancel may change presses_ and invalidate press. It may also
  // destroy the drag handler, in which case OnBeginDrag is not sent.
  Weak<Component> dragOwner(owner);
  if (cancelled != nullptr) cancelled->OnPointerCancel(event.pointerId);
  if (IUiDragHandler* live = LiveHandler(dragOwner, drag)) live->OnBeginDrag(event);
}

void UiSystem::Drag(const UiDragEvent& event) {
  Press* press = FindPress(event.pointerId);
  if (press == nullptr || !press->dragging) return;
  press->lastPosition = event.position;
  if (IUiDragHandler* drag = LiveHandler(press->dragOwner, press->dragHandler)) drag->OnDrag(event);
}

void UiSystem::EndDrag(const UiDragEvent& event) {
  Press* press = FindPress(event.pointerId);
  if (press == nullptr || !press->dragging) return;
  // Cleared before the call, so a handler that cancels the pointer from inside OnEndDrag does not
  // get a second one. The press itself stays held until its up or cancel.
  press->dragging = false;
  const Weak<Component> owner = press->dragOwner;
  IUiDragHandler* handler = press->dragHandler;
  if (IUiDragHandler* drag = LiveHandler(owner, handler)) drag->OnEndDrag(event);
}

void UiSystem::CancelPointer(int pointerId) {
  const Press* found = FindPress(pointerId);
  if (found == nullptr) return;
  Press press = *found;
  std::erase_if(presses_, [pointerId](const Press& held) { return held.pointerId == pointerId; });
  // Read before the press is moved from, so the result does not depend on the order in which
  // arguments are evaluated.
  const Vector2 at = press.lastPosition;
  EndPress(std::move(press), true, at);
}

void UiSystem::CancelAllPointers() {
  std::vector<Press> presses;
  // Swapping empties the list first: handlers see no pointer held, and a press begun from inside
  // one goes into the new list and is not cancelled by this loop.
  presses.swap(presses_);
  for (Press& press : presses) {
    const Vector2 at = press.lastPosition;
    EndPress(std::move(press), true, at);
  }
}

}  // namespace engine
