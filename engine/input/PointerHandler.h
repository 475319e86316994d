#pragma once
// PointerHandler: what the Input service tells whoever wants touches before the
// game sees them (the UI canvas, the scene drag router). Handlers are added to
// Input with a priority; when a pointer (a finger or the mouse) goes down, Input
// asks them in order, highest priority first:
//
//   OnPointerDown  -> true: "mine". The handler captures the pointer: every later
//                     move, drag and the release of that pointer go to it alone,
//                     and the touch is marked captured (Touch::Captured).
//                  -> false: declined; the next handler is asked.
//
// For a captured pointer, in this order over its life:
//
//   OnPointerMove                every move (position, delta since the last event)
//   OnBeginDrag, OnDrag          once it has moved more than the drag threshold
//                                (10 logical pixels by default) from where it was
//                                pressed; both with the same event
//   OnPointerMove, OnDrag        every later move
//   OnEndDrag                    on release (position = the release position) or
//                                cancel, only when a drag began
//   OnPointerUp                  always the last call for that pointer
//                                (canceled = true when the system took it)
//
// A release at a point other than the last move counts as a move there first, so
// a press and a release far apart with no move events in between still make a
// drag with the right end position.
//
// All calls happen at the frame's start, before scene loads and Update, on the
// main thread. A handler must be removed (Input::RemovePointerHandler) before it
// is destroyed; components add themselves in OnEnable and remove themselves in
// OnDisable. A handler may add or remove handlers from inside a call.

#include "engine/math/Vector.h"

namespace engine {

/// One pointer event, in logical pixels (y down).
struct PointerEvent {
  /// The touch's id (the mouse is -1).
  int pointerId = 0;
  /// Where the pointer is.
  Vector2 position;
  /// Where it went down.
  Vector2 pressPosition;
  /// Movement since the previous event of this pointer (zero on down and up).
  Vector2 delta;
  /// On OnPointerUp: the system took the pointer away (focus lost) instead of a release.
  bool canceled = false;
};

/// One drag notification, in logical pixels (y down).
struct DragEvent {
  /// The touch's id (the mouse is -1).
  int pointerId = 0;
  /// Where the pointer went down.
  Vector2 pressPosition;
  /// Where it is now; on OnEndDrag, where it was released.
  Vector2 position;
  /// Movement since the previous drag notification (since the press on OnBeginDrag).
  Vector2 delta;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  /// A pointer went down. Return true to capture it (nobody else hears of it).
  virtual bool OnPointerDown(const PointerEvent& event) = 0;
  /// A captured pointer moved.
  virtual void OnPointerMove(const PointerEvent& /*event*/) {}
  /// A captured pointer was released or canceled; its last call.
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  /// A captured pointer moved past the drag threshold.
  virtual void OnBeginDrag(const DragEvent& /*event*/) {}
  /// A dragged pointer moved (also right after OnBeginDrag).
  virtual void OnDrag(const DragEvent& /*event*/) {}
  /// A dragged pointer was released (or canceled).
  virtual void OnEndDrag(const DragEvent& /*event*/) {}
};

}  // namespace engine
