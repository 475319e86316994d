#pragma once
// SceneDragRouter: the last pointer handler in line. The Input service owns one
// and registers it below every other handler (Input::kSceneDragPriority), so it
// only sees presses that no UI element captured. For such a press it looks for a
// scene component implementing IDragHandler:
//
//   1. the press position is converted to a world point through the main camera
//      (Graphics::MainCamera; the default view of a camera of size 5 at the
//      origin when there is none or no Graphics service);
//   2. the Physics2D service's OverlapPointAll at that point, any layer: for each
//      collider in the service's result order, the collider's object and then its
//      parents are searched for an enabled component that implements IDragHandler;
//      the first found wins;
//   3. else the full-screen receivers, the most recently added first (enabled
//      ones, when they are components).
//
// With a target it captures the pointer (the touch reads Captured(), not
// IsCapturedByUi()) and forwards OnBeginDrag / OnDrag / OnEndDrag to it; without
// one it declines and the press stays the game's. The target is held as a Weak
// handle (component) or by its registration (full-screen receiver): a target
// destroyed, disabled or unregistered mid-drag hears nothing more of that drag.
//
// Every pointer is routed on its own, so two fingers may drag two things.
// Main thread only.

#include "engine/input/IDragHandler.h"
#include "engine/input/PointerHandler.h"
#include "engine/math/Vector.h"
#include "engine/object/Weak.h"

#include <vector>

namespace engine {

class Component;
class Engine;

class SceneDragRouter final : public PointerHandler {
 public:
  explicit SceneDragRouter(Engine& engine);

  /// Adds a receiver for drags that begin over no collider with a drag handler
  /// (and that no UI element took). Adding one twice keeps one entry. A component
  /// receiver adds itself in OnEnable and must remove itself in OnDisable; plain
  /// objects must remove themselves before they are destroyed.
  void AddFullScreenReceiver(IDragHandler& receiver);
  void RemoveFullScreenReceiver(IDragHandler& receiver);
  std::size_t FullScreenReceiverCount() const { return receivers_.size(); }

  /// What a press at this screen point (logical pixels) would drag; nullptr for
  /// nothing. The same search OnPointerDown makes.
  IDragHandler* FindTarget(Vector2 screenPoint) const;

  // -- PointerHandler ---------------------------------------------------------------
  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const DragEvent& event) override;
  void OnDrag(const DragEvent& event) override;
  void OnEndDrag(const DragEvent& event) override;

 private:
  struct Found {
    IDragHandler* handler = nullptr;
    Weak<Component> component;  // empty for a plain full-screen receiver
    bool fullScreen = false;
  };
  struct Route {
    int pointerId;
    Found target;
  };

  Found Search(Vector2 screenPoint) const;
  /// The route's target while it may still be told things, else nullptr.
  IDragHandler* Live(const Found& target) const;
  Route* RouteOf(int pointerId);

  Engine& engine_;
  std::vector<IDragHandler*> receivers_;  // in the order added
  std::vector<Route> routes_;
};

}  // namespace engine
