#pragma once
// Touch: one finger (or the mouse's left button) on the screen during one frame,
// as the Input service reports it. Positions are in the game's logical view:
// pixels from the top-left corner (y down), 540 x 960 by default, whatever the
// window's size and letterbox.
//
// A touch lives from the frame it began to the frame it ended:
//
//   frame 1   Began       (position = press position, delta = 0, or the movement
//                          since the press when it moved in the same frame)
//   frame 2+  Moved       when it moved since the last frame (delta = that move),
//             Stationary  when it did not (delta = 0)
//   last      Ended       (released; position = where it was released) or
//             Canceled    (the window lost focus, the game went to the background)
//   then      gone from Input's list.
//
// Every touch shows Began for exactly one frame and Ended or Canceled for exactly
// one frame, even when the press and the release reach the game in the same frame
// (a quick tap): the release then waits for the next frame.

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase {
  /// Pressed during this frame.
  Began,
  /// Held and moved since the last frame.
  Moved,
  /// Held without moving since the last frame.
  Stationary,
  /// Released during this frame; gone next frame.
  Ended,
  /// Taken away by the system during this frame (focus lost); gone next frame.
  Canceled,
};

/// Who took a touch when it began (see Input's pointer handlers).
enum class TouchCapture {
  /// Nobody: the touch is the game's (steering reads these).
  None,
  /// A user-interface handler (a button, a drag widget, the joystick).
  Ui,
  /// The scene drag router, forwarding the drag to a scene object.
  Scene,
};

struct Touch {
  /// The mouse is -1; fingers get the lowest number >= 0 not held by another
  /// touch when they begin; injected touches keep the id they were given.
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  /// Where it is now, in logical pixels.
  Vector2 position;
  /// How far it moved since the last frame (since the press in its first frame).
  Vector2 delta;
  /// Where it began.
  Vector2 pressPosition;
  /// Who captured it when it began.
  TouchCapture capture = TouchCapture::None;

  /// True when a pointer handler (UI or the scene drag router) took the touch.
  bool Captured() const { return capture != TouchCapture::None; }
  /// True when a user-interface handler took the touch. Game steering code skips
  /// these: a finger on a button or on the joystick does not also steer.
  bool IsCapturedByUi() const { return capture == TouchCapture::Ui; }
  /// Released or canceled this frame.
  bool IsFinished() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace engine
