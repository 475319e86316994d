#pragma once
// IUiDragHandler: a component that takes drags started on the interface: the
// hangar's swipe between drills is a full-screen transparent panel (an Image with
// a clear colour, so it is a raycast target, drawn underneath the buttons) with a
// component implementing this. FloatingJoystick implements it too, so its drags
// stay with it.
//
// A drag is a press that has moved far enough for the Input service to call it a
// drag. The UiSystem hands it to the nearest enabled IUiDragHandler on the pressed
// raycast target's object or above it: OnBeginDrag once, OnDrag for every move,
// OnEndDrag once (when the Input service ends the drag or the finger goes up,
// whichever comes first). When that handler is not the press's pointer handler (a
// button on the panel), the button's press is cancelled first, so a swipe that
// starts on a button never also clicks it. A drag with no handler leaves the press
// as it was.
//
// Implemented by a Component; events stop when it is disabled, deactivated or
// destroyed. What may be done inside the calls is what IUiPointerHandler allows.

#include "engine/math/Vector.h"

namespace engine {

/// One drag event, logical pixels from the top-left corner.
struct UiDragEvent {
  int pointerId = 0;
  /// Where the finger went down.
  Vector2 pressPosition;
  /// Where it is now.
  Vector2 position;
  /// How far it moved since the previous drag event.
  Vector2 delta;
};

class IUiDragHandler {
 public:
  virtual void OnBeginDrag(const UiDragEvent& event) = 0;
  virtual void OnDrag(const UiDragEvent& event) = 0;
  virtual void OnEndDrag(const UiDragEvent& event) = 0;

 protected:
  ~IUiDragHandler() = default;
};

}  // namespace engine
