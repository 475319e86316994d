/*
 * Forwards clicks on a neighbouring button to a game event. OnEnable attaches a click listener and
 * OnDisable detaches it; in between, a click reaches OnButtonPressed, which asks Pressable before
 * raising.
 */
#include "src/services/DoubleBountyButton.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"

namespace Corvane::Monetization {

void DoubleBountyButton::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("onDoubleBountyButtonPressed", onDoubleBountyButtonPressed);
  // Reported here because OnEnable accepts a missing Button without a message and simply adds no
  // listener.
  if (gameObject().GetComponent<engine::Button>() == nullptr) check.Fail("button", "is missing: the object carries no Button");
}

void DoubleBountyButton::OnEnable() {
  engine::Button* button = gameObject().GetComponent<engine::Button>();
  button_ = engine::Weak<engine::Button>(button);
  if (button != nullptr) listener_ = button->AddClickListener([this] { OnButtonPressed(); });
}

void DoubleBountyButton::OnDisable() {
  // The listener captures this, so it must not outlive the enabled period. The weak handle covers
  // a button that was destroyed first, and 0 stands for no listener held.
  if (engine::Button* button = button_.Get(); button != nullptr && listener_ != 0) button->RemoveClickListener(listener_);
  listener_ = 0;
}

bool DoubleBountyButton::Pressable() const {
  const engine::Button* button = button_.Get();
  if (button == nullptr || !button->Interactable() || !button->IsActiveAndEnabled()) return false;
  const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  // A button without a parent canvas counts as shown.
  return canvas == nullptr || canvas->IsShown();
}

void DoubleBountyButton::OnButtonPressed() {
  if (!Pressable()) return;
  if (!ReferencePresent(*this, onDoubleBountyButtonPressed, "onDoubleBountyButtonPressed", "the double-bounty request")) return;
  onDoubleBountyButtonPressed->Raise();
}

}  // namespace Corvane::Monetization
