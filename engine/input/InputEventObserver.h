#pragma once
// InputEventObserver: hears every change the Input service applies at a frame
// start, in the order applied, so it sees exactly what the game reads in that
// frame. The script recorder (engine/app/ScriptRecorder.h) is one:
//
//   input.SetEventObserver(&observer);   // one at a time; nullptr detaches
//
// When it is called. From Input's frame-start hook, while the queued events are
// applied: each call comes right after its change took effect (the pointer
// handlers have already heard of a touch) and before the next event is applied.
// What Input's "one change per frame each way" rule holds back is reported in the
// frame that applies it, not when it arrived; what changes nothing is not
// reported at all (a key repeat, the release of a key not held, a move to where
// the touch already is, a move of a mouse with no button down).
//
// Not reported: controllers (buttons, axes, devices coming and going), and the
// window being minimised or restored (the Application service's, not Input's).
//
// The observer is a plain pointer: whoever sets it removes it before it goes.
// Callbacks may inject events (they join the queue for the next frame) but must
// not destroy the Input service.

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace engine {

class InputEventObserver {
 public:
  virtual ~InputEventObserver() = default;

  /// The key went down (down true) or up, a focus loss's releases included.
  virtual void OnKeyChanged(Key key, bool down) = 0;
  /// The touch with that id (Touch::id) began, moved, ended or was canceled
  /// (phase: never Stationary). position is where it is now: the press point,
  /// the point moved to, the release point, or (canceled) where it last was.
  virtual void OnTouchChanged(int id, TouchPhase phase, Vector2 position) = 0;
  /// The window lost (false) or gained (true) keyboard focus, or the game went to
  /// the background (false) or came back (true). A loss is reported before the
  /// touch cancels and key releases it causes.
  virtual void OnFocusChanged(bool focused) = 0;
};

}  // namespace engine
