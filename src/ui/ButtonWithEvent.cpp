/*
 * Turns an accepted click into a click sound and one raised event, with the press guard and the
 * sound taken from PressableButton.
 */
#include "src/ui/ButtonWithEvent.h"

#include "engine/object/GameObject.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"

namespace Corvane::UI {

void ButtonWithEvent::ValidateReferences(engine::ReferenceCheck& check) const {
  PressableButton::ValidateReferences(check);
  check.Require("onButtonPressed", onButtonPressed);
}

void ButtonWithEvent::OnButtonPressed() {
  if (!AcceptPress("ButtonWithEvent")) return;
  // Tested before the sound, so a button without its event doesn't click for nothing.
  if (!ReferencePresent(*this, onButtonPressed, "onButtonPressed", "the button's event")) return;
  PlayClick();
  onButtonPressed->Raise();
}

void ButtonWithEvent::Disable() { gameObject().SetActive(false); }

}  // namespace Corvane::UI
