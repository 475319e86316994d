#pragma once
// IDragHandler: a scene component that wants the player's drags, without being
// part of the UI. The scene drag router (SceneDragRouter, owned by Input) finds
// it and forwards a drag to it:
//
//   - on a component on an object (or a parent of an object) with a collider
//     under the press point, any layer; or
//   - registered with SceneDragRouter::AddFullScreenReceiver, for drags that
//     begin anywhere no UI element and no collider takes.
//
//   class HangarSwipeDetector : public engine::Component, public engine::IDragHandler {
//     void OnEndDrag(const engine::DragEvent& drag) override {
//       // drag.pressPosition and drag.position: where it began and was released
//     }
//   };
//
// Only enabled components on active objects are told anything: a component that
// is disabled mid-drag hears nothing more of that drag. Events are in logical
// screen pixels (y down); convert with the main camera where world points are
// needed.

#include "engine/input/PointerHandler.h"

namespace engine {

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;

  /// The pointer moved past the drag threshold from where it was pressed.
  virtual void OnBeginDrag(const DragEvent& /*event*/) {}
  /// The pointer moved during the drag (also right after OnBeginDrag).
  virtual void OnDrag(const DragEvent& /*event*/) {}
  /// The drag ended: released at event.position (or canceled where it last was).
  virtual void OnEndDrag(const DragEvent& /*event*/) {}
};

}  // namespace engine
