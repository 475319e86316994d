/*
 * Offers the selected drill for sale. A refresh derives visibility, price text and the
 * interactable flag from the selected drill and the currency; a press tests the same conditions
 * again before it raises the event. The currency and the drill are only read here, and the refresh
 * after the event picks up what its listeners changed.
 */
#include "src/ui/UnlockButton.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"

#include <charconv>

namespace Corvane::UI {

void UnlockButton::ValidateReferences(engine::ReferenceCheck& check) const {
  PressableButton::ValidateReferences(check);
  check.Require("selectedDrill", selectedDrill);
  check.Require("currentCurrency", currentCurrency);
  check.Require("onUnlockButtonPressed", onUnlockButtonPressed);
}

void UnlockButton::Refresh() {
  if (!ReferencePresent(*this, selectedDrill, "selectedDrill", "the unlock button's refresh")) return;
  const DrillData* drill = selectedDrill->Drill();
  const bool locked = drill != nullptr && !drill->isUnlocked;
  if (!locked) {
    Offer(false);
    return;
  }
  SetImageAndTextShown(true);
  const int cost = drill->Cost();
  if (engine::Label* text = GetText()) {
    // An int takes at most 11 characters with its sign, so the conversion always fits and its
    // error code needs no test.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, cost).ptr;
    priceText_.assign(digits, end);
    text->SetText(priceText_);
  }
  // An unset currency leaves the button shown but not interactable. A price of 300 is affordable
  // with exactly 300.
  const bool affordable =
      ReferencePresent(*this, currentCurrency, "currentCurrency", "the price check") && currentCurrency->Value() >= cost;
  SetInteractable(affordable);
}

void UnlockButton::OnUnlockButtonPressed() {
  if (!AcceptPress("UnlockButton")) return;
  if (!ReferencePresent(*this, selectedDrill, "selectedDrill", "the unlock")) return;
  if (!ReferencePresent(*this, currentCurrency, "currentCurrency", "the unlock")) return;
  const DrillData* drill = selectedDrill->Drill();
  // The null test stands first because the other two read the drill.
  if (drill == nullptr || drill->isUnlocked || currentCurrency->Value() < drill->Cost()) {
    engine::log::Info("UnlockButton on \"{0}\": no locked drill the currency covers is selected; nothing bought",
                      gameObject().Name());
    Refresh();
    return;
  }
  if (!ReferencePresent(*this, onUnlockButtonPressed, "onUnlockButtonPressed", "the unlock")) return;
  PlayClick();
  onUnlockButtonPressed->Raise();
  Refresh();
}

}  // namespace Corvane::UI
