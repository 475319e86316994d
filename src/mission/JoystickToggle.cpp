/*
 * EnableJoystick, DisableJoystick and Start record the wish in wanted_, and Apply combines it with
 * the current control mode; Update calls Apply again only when that mode changes.
 */
#include "src/mission/JoystickToggle.h"

#include "engine/object/GameObject.h"
#include "engine/ui/FloatingJoystick.h"
#include "src/core/MissingReference.h"
#include "src/mission/InputManager.h"

namespace Corvane {

void JoystickToggle::EnableJoystick() {
  wanted_ = true;
  Apply("switching the joystick on");
}

void JoystickToggle::DisableJoystick() {
  wanted_ = false;
  Apply("switching the joystick off");
}

void JoystickToggle::Start() {
  // Drops an earlier wish, so EnableJoystick() has to come after Start to last.
  wanted_ = false;
  Apply("switching the joystick off");
}

void JoystickToggle::Update() {
  // A mode changed at run time: the joystick follows it.
  if (appliedMode_ && *appliedMode_ != JoystickMode()) {
    Apply(wanted_ ? "switching the joystick for the control mode" : "switching the joystick off");
  }
}

bool JoystickToggle::JoystickMode() const {
  const InputManager* manager = gameObject().GetComponentInParent<InputManager>();
  return manager == nullptr || manager->Mode() != InputManager::ControlMode::Swipe;
}

void JoystickToggle::Apply(std::string_view action) {
  const bool mode = JoystickMode();
  // Stored before the joystick check; otherwise, with no joystick, a mode change would make Update
  // call Apply again every frame.
  appliedMode_ = mode;
  engine::FloatingJoystick* joystick = gameObject().GetComponent<engine::FloatingJoystick>();
  if (!ReferencePresent(*this, joystick, "joystick", action)) return;
  // Wanted in Swipe gives false; after a change to Joystick, Update finds false != true and this
  // enables it.
  joystick->SetEnabled(wanted_ && mode);
}

}  // namespace Corvane
