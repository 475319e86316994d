#pragma once
// JoystickToggle: on the on-screen joystick's object; switches the
// FloatingJoystick there on and off (its enabled flag: while off it is not drawn,
// takes no touches and reads 0). On its first frame it switches the joystick
// off, so the joystick is hidden in the hangar; it stays off until
// EnableJoystick() is called (the mission cycle's wiring).
//
// A joystick missing at run time is one error line; the call does nothing.

#include "engine/object/Component.h"

namespace Corvane {

class JoystickToggle : public engine::Component {
 public:
  /// Switches the joystick on.
  void EnableJoystick() { SwitchJoystick(true); }
  /// Switches the joystick off.
  void DisableJoystick() { SwitchJoystick(false); }

 protected:
  void Start() override { SwitchJoystick(false); }

 private:
  void SwitchJoystick(bool on);
};

}  // namespace Corvane
