/*
 * The Image's enabled state is the button's only record of being shown: SetShown writes it, Shown
 * reads it back, and a press consults Shown before raising the event.
 */
#include "src/hangar/ResetGameButton.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "src/core/GameEvent.h"

void ResetGameButton::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("onResetGameButtonPressed", onResetGameButtonPressed);
  if (gameObject().GetComponent<engine::Image>() == nullptr) check.Fail("image", "has no Image on its object");
}

bool ResetGameButton::Shown() const {
  // An inactive object also counts as hidden, so a press can be refused even after Enable.
  const auto* image = gameObject().GetComponent<engine::Image>();
  return image != nullptr && image->IsActiveAndEnabled();
}

void ResetGameButton::OnResetGameButtonPressed() {
  if (!Shown()) {
    engine::log::Info("ResetGameButton on \"{0}\": pressed while hidden; ignored", gameObject().Name());
    return;
  }
  onResetGameButtonPressed->Raise();
}

void ResetGameButton::SetShown(bool shown) {
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(shown);
  // Goes through the direct children in order and stops at the first that yields a Label; later
  // labels keep their state.
  for (std::size_t i = 0; i < gameObject().ChildCount(); ++i) {
    if (auto* label = gameObject().GetChild(i).GetComponentInChildren<engine::Label>(true)) {
      label->SetEnabled(shown);
      return;
    }
  }
}
