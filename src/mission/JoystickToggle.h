#pragma once
// JoystickToggle: on the on-screen joystick's object; switches the
// FloatingJoystick there on and off (its enabled flag: while off it is not drawn,
// takes no touches, so they reach the game's swipe steering behind it, and reads
// 0). On its first frame it switches the joystick off, so the joystick is hidden
// in the hangar; it stays off until EnableJoystick() is called (the mission
// cycle's wiring).
//
// The joystick only steers in Joystick mode, so it is on exactly while it is
// wanted (EnableJoystick() called, DisableJoystick() not since) and the
// InputManager on its own object or a parent (the joystick is that object's
// child) is in Joystick mode. In Swipe mode EnableJoystick() only notes the wish
// and the joystick stays off for the whole mission, so the whole play area takes
// swipes. The mode may be changed at run time (InputManager::SetMode): the toggle
// looks at it every frame and follows a change in its Update, so from the next
// frame on a mission switched to Swipe has no joystick, and one switched back to
// Joystick has it again. Without an InputManager, Joystick mode is assumed.
//
// A joystick missing at run time is one error line; the call does nothing.

#include "engine/object/Component.h"

#include <optional>
#include <string_view>

namespace Corvane {

class JoystickToggle : public engine::Component {
 public:
  /// The joystick is wanted: on, unless the InputManager is in Swipe mode.
  void EnableJoystick();
  /// The joystick is not wanted: off.
  void DisableJoystick();

  /// Whether EnableJoystick() was the last call (the joystick may still be off
  /// in Swipe mode).
  bool JoystickWanted() const { return wanted_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  /// The InputManager's mode allows the joystick (no InputManager: it does).
  bool JoystickMode() const;
  /// Switches the joystick on when wanted in Joystick mode, off otherwise.
  void Apply(std::string_view action);

  bool wanted_ = false;
  std::optional<bool> appliedMode_;  // JoystickMode() when last applied; none before Start
};

}  // namespace Corvane
