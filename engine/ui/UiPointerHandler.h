#pragma once
// IUiPointerHandler: a component that answers presses on the interface (Button,
// FloatingJoystick, or a game component). Implemented by a Component; the UiSystem
// finds it on the object of the raycast target that was pressed, or on the nearest
// object above it, and only while the component is enabled on an active object.
//
// One press is one gesture: OnPointerDown when the finger goes down, OnPointerMove
// while it moves, and then exactly one of OnPointerUp (released) or
// OnPointerCancel (the gesture was taken away: a drag handler above took it, the
// UiSystem let go of every pointer). Several fingers may be down at once; each has
// its own pointerId and gesture, and the events of one finger only ever go to the
// handler its press went to. A handler that is disabled, deactivated or destroyed
// gets no more events of that gesture (it resets itself in OnDisable); one
// re-enabled while the finger is still down gets the remaining moves and the up,
// so handlers check the pointerId against the press they remember.
//
// Inside any of these a handler may do anything a component hook may: disable its
// own canvas, deactivate or destroy its own object (freed at the end of the frame,
// so `this` stays valid until the call returns), add or remove UI. The calls come
// from the Input service's pointer dispatch at the start of the frame (or from
// whoever feeds the UiSystem), before Update.

#include "engine/math/Vector.h"

namespace engine {

/// One pointer event in the interface's terms.
struct UiPointerEvent {
  int pointerId = 0;
  /// Where the finger is now, logical pixels from the top-left corner.
  Vector2 position;
  /// Where it went down.
  Vector2 pressPosition;
  /// The finger is over the pressed handler: the topmost raycast target under it
  /// leads to the same handler (always true for OnPointerDown). A button clicks on
  /// an up with this set.
  bool overTarget = false;
};

class IUiPointerHandler {
 public:
  /// A finger went down on this handler.
  virtual void OnPointerDown(const UiPointerEvent& event) = 0;
  /// The finger of a press on this handler moved.
  virtual void OnPointerMove(const UiPointerEvent& /*event*/) {}
  /// The finger of a press on this handler went up.
  virtual void OnPointerUp(const UiPointerEvent& /*event*/) {}
  /// The press ends without an up (see the class comment).
  virtual void OnPointerCancel(int /*pointerId*/) {}

 protected:
  ~IUiPointerHandler() = default;
};

}  // namespace engine
