/*
 * Passes each on or off request to the FloatingJoystick on the same object, looked up anew per
 * call, so no pointer to it is kept.
 */
#include "src/mission/JoystickToggle.h"

#include "engine/object/GameObject.h"
#include "engine/ui/FloatingJoystick.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void JoystickToggle::SwitchJoystick(bool on) {
  engine::FloatingJoystick* joystick = gameObject().GetComponent<engine::FloatingJoystick>();
  if (!ReferencePresent(*this, joystick, "joystick", on ? "switching the joystick on" : "switching the joystick off")) {
    return;
  }
  joystick->SetEnabled(on);
}

}  // namespace Corvane
