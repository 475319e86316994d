#pragma once
// InputManager: turns the player's steering into one number per frame, the
// horizontal input, written to the shared horizontalInput value. One in the
// main scene, on the object tagged "InputManager" (MoveController reads its
// Mode from there); the on-screen joystick is on that object or one of its
// children. It starts switched off, so nothing steers in the hangar; the mission
// cycle calls Enable() and Disable(). While off, horizontalInput keeps its last
// value.
//
// On creation it takes the first FloatingJoystick among its own object and its
// children, and the Camera of the object tagged "MainSceneCamera".
//
// Every frame while on (each write goes through the value's Value: clamped to
// its limits, its change event raised):
//   Joystick mode: horizontalInput <- the joystick's Horizontal() (0 without one).
//   Swipe mode: with no touch for the game, horizontalInput <- 0. Otherwise the
//     first touch the UI did not take (a finger on a button or on the joystick
//     does not steer; a second finger is ignored) is turned into a world point p
//     through the camera; on the touch's first frame the previous position is set
//     to p first, so that frame reads 0. Then horizontalInput <- DragToInput(p.x -
//     previous.x) and previous <- p. Without a camera the input is 0 (one error
//     line).
//   Keyboard, in both modes: when horizontalInput is now exactly 0, Right or D
//     held gives 1, else Left or A held gives -1. Right wins when both are held;
//     a non-zero joystick or swipe reading is never overridden.

#include "src/core/StepOrder.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Camera;
class FloatingJoystick;
}  // namespace engine

namespace Corvane::Data {
class FloatVariable;
}

namespace Corvane {

class InputManager : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::Input;
  InputManager() { StartDisabled(); }  // switched on by Enable()

  /// The control scheme in force.
  enum class ControlMode : std::int32_t {
    /// The on-screen floating joystick steers.
    Joystick = 0,
    /// Dragging a finger across the screen steers.
    Swipe = 1,
  };

  /// Tag of the object that carries the input manager.
  static constexpr std::string_view TagName = "InputManager";
  /// A drag of at most this many world units in one frame counts as no input.
  static constexpr float MinRegisteredTouchMagnitude = 0.01f;
  /// The largest input a drag can give in one frame, either sign.
  static constexpr float MaxInputValue = 1.5f;

  // -- Authored fields --
  /// The shared horizontal input this writes.
  Data::FloatVariable* horizontalInput = nullptr;
  /// The control scheme in force (Mode()).
  ControlMode mode = ControlMode::Joystick;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("horizontalInput", horizontalInput);
  }

  /// The control scheme in force; MoveController reads it every frame.
  ControlMode Mode() const { return mode; }
  void SetMode(ControlMode value) { mode = value; }

  /// Switches the per-frame input on.
  void Enable();
  /// Switches it off; horizontalInput keeps its last value.
  void Disable();

  /// The input a one-frame drag of dragX world units gives: 0 when |dragX| <=
  /// MinRegisteredTouchMagnitude, else dragX held to [-MaxInputValue, MaxInputValue].
  static float DragToInput(float dragX);

  /// World position of the steering touch on the previous frame; (0, 0) at first.
  engine::Vector2 PreviousTouchPosition() const { return previousTouchPosition_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float JoystickInput() const;
  float SwipeInput();
  float KeyboardInput() const;

  engine::Weak<engine::FloatingJoystick> joystick_;  // found on creation
  engine::Weak<engine::Camera> mainCamera_;          // found on creation
  engine::Vector2 previousTouchPosition_{};
};

}  // namespace Corvane
