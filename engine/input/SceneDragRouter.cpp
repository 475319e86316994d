/*
 * Chooses one drag target when a pointer goes down and passes that pointer's later drag calls to
 * it. Search makes the choice, OnPointerDown stores it in routes_ under the pointer id, and each
 * drag method finds the route again and checks it with Live before calling the target. OnPointerUp
 * drops the route, so it has to come after OnEndDrag.
 */
#include "engine/input/SceneDragRouter.h"

#include "engine/core/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Graphics.h"

#include <algorithm>

namespace engine {
namespace {

/// The first enabled component implementing IDragHandler on object or its parents.
Component* DragComponentInParents(GameObject& start) {
  // The nearest object wins, and a disabled handler is passed over without ending the climb, so an
  // enabled one on a parent can still be found.
  for (GameObject* object = &start; object != nullptr; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      if (dynamic_cast<IDragHandler*>(component.get()) != nullptr && component->IsActiveAndEnabled()) {
        return component.get();
      }
    }
  }
  return nullptr;
}

}  // namespace

SceneDragRouter::SceneDragRouter(Engine& engine) : engine_(engine) {}

void SceneDragRouter::AddFullScreenReceiver(IDragHandler& receiver) {
  // A receiver added again keeps its old place, so this does not move it ahead of later ones.
  if (std::find(receivers_.begin(), receivers_.end(), &receiver) == receivers_.end()) receivers_.push_back(&receiver);
}

// Routes that already point at the receiver stay in routes_; Live refuses them from now on.
void SceneDragRouter::RemoveFullScreenReceiver(IDragHandler& receiver) { std::erase(receivers_, &receiver); }

IDragHandler* SceneDragRouter::FindTarget(Vector2 screenPoint) const { return Search(screenPoint).handler; }

SceneDragRouter::Found SceneDragRouter::Search(Vector2 screenPoint) const {
  OrthographicView view;
  // The main camera's view, or the default one when there is no camera.
  if (const Graphics* graphics = engine_.FindService<Graphics>()) view = graphics->CurrentView();
  if (Physics2D* physics = engine_.FindService<Physics2D>()) {
    const Vector2 world = view.ScreenToWorld(screenPoint);
    for (Collider2D* collider : physics->OverlapPointAll(world, LayerMask::Everything())) {
      if (Component* component = DragComponentInParents(collider->gameObject())) {
        return {dynamic_cast<IDragHandler*>(component), Weak<Component>(component), false};
      }
    }
  }
  for (auto it = receivers_.rbegin(); it != receivers_.rend(); ++it) {
    auto* component = dynamic_cast<Component*>(*it);
    // A receiver that is not a component has no enabled state, so it is accepted as it is and its
    // Weak handle is made from null.
    if (component != nullptr && !component->IsActiveAndEnabled()) continue;
    return {*it, Weak<Component>(component), true};
  }
  return {};
}

IDragHandler* SceneDragRouter::Live(const Found& target) const {
  if (target.handler == nullptr) return nullptr;
  // A receiver that was removed may already be destroyed, so it is looked up by address and not
  // dereferenced.
  if (target.fullScreen && std::find(receivers_.begin(), receivers_.end(), target.handler) == receivers_.end()) {
    return nullptr;
  }
  if (!target.component.IsNull()) {
    const Component* component = target.component.Get();
    if (component == nullptr || !component->IsActiveAndEnabled()) return nullptr;
  }
  return target.handler;
}

// The result points into routes_ and is invalid once a route is added or erased, so callers finish
// with it before they call the handler.
SceneDragRouter::Route* SceneDragRouter::RouteOf(int pointerId) {
  const auto it = std::find_if(routes_.begin(), routes_.end(),
                               [pointerId](const Route& route) { return route.pointerId == pointerId; });
  return it != routes_.end() ? &*it : nullptr;
}

bool SceneDragRouter::OnPointerDown(const PointerEvent& event) {
  Found target = Search(event.pressPosition);
  if (target.handler == nullptr) return false;
  // Keeps at most one route per pointer id; RouteOf returns the first match and would otherwise
  // find the older target.
  std::erase_if(routes_, [&event](const Route& route) { return route.pointerId == event.pointerId; });
  routes_.push_back({event.pointerId, std::move(target)});
  return true;
}

void SceneDragRouter::OnPointerUp(const PointerEvent& event) {
  std::erase_if(routes_, [&event](const Route& route) { return route.pointerId == event.pointerId; });
}

void SceneDragRouter::OnBeginDrag(const DragEvent& event) {
  if (Route* route = RouteOf(event.pointerId)) {
    if (IDragHandler* handler = Live(route->target)) handler->OnBeginDrag(event);
  }
}

void SceneDragRouter::OnDrag(const DragEvent& event) {
  if (Route* route = RouteOf(event.pointerId)) {
    if (IDragHandler* handler = Live(route->target)) handler->OnDrag(event);
  }
}

void SceneDragRouter::OnEndDrag(const DragEvent& event) {
  if (Route* route = RouteOf(event.pointerId)) {
    if (IDragHandler* handler = Live(route->target)) handler->OnEndDrag(event);
  }
}

}  // namespace engine
