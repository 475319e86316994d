/*
 * Holds the refresh and press flow that concrete upgrade buttons complete through virtual methods.
 * A refresh calls the derived UpdateText, then sets the interactable flag from CanBuyNextLevel. A
 * press asks CanBuyNextLevel again, so an outdated flag cannot lead to the event being raised.
 * WritePriceText, Currency and ShowTexts are the helpers for a derived UpdateText, with valueText_
 * and costText_ as the buffers between them.
 */
#include "src/ui/UpgradeButtonBase.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/core/AudioPlayer.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/ui/WidgetText.h"

namespace Corvane::UI {

void UpgradeButtonBase::ValidateReferences(engine::ReferenceCheck& check) const {
  PressableButton::ValidateReferences(check);
  check.Require("currentValueText", currentValueText);
  check.Require("upgradeCostText", upgradeCostText);
  check.Require("selectedDrill", selectedDrill);
  check.Require("currentCurrency", currentCurrency);
  check.Require(PressedEventField(), PressedEvent());
  if (gameObject().GetComponent<AudioPlayer>() == nullptr) {
    check.Fail("audioPlayer", "is missing: the object carries no AudioPlayer for the click");
  }
  ValidateOwnReferences(check);
}

void UpgradeButtonBase::Awake() {
  PressableButton::Awake();
  audioPlayer = engine::Weak<AudioPlayer>(gameObject().GetComponent<AudioPlayer>());
}

void UpgradeButtonBase::OnEnable() {
  PressableButton::OnEnable();
  // Returns quietly, before UpdateText can run without a drill to read.
  if (selectedDrill == nullptr || selectedDrill->Drill() == nullptr) return;
  Refresh();
}

void UpgradeButtonBase::Refresh() {
  UpdateText();
  SetButtonInteractableStatus();
}

void UpgradeButtonBase::SetButtonInteractableStatus() {
  if (!ReferencePresent(*this, GetButton(), "button", "the interactable update")) return;
  SetInteractable(CanBuyNextLevel());
}

void UpgradeButtonBase::OnButtonPressed() {
  if (!AcceptPress("OnButtonPressed")) return;
  if (!CanBuyNextLevel()) {
    // The flag was not refreshed since what it depends on changed: grey it out now.
    engine::log::Info("upgrade button \"{0}\": pressed with nothing it can buy; ignored", gameObject().Name());
    Refresh();
    return;
  }
  // A missing player costs the sound alone: the event below is still raised.
  if (ReferencePresent(*this, audioPlayer, "audioPlayer", "the click sound")) audioPlayer.Get()->Play();
  if (!ReferencePresent(*this, PressedEvent(), PressedEventField(), "the upgrade request")) return;
  PressedEvent()->Raise();
}

void UpgradeButtonBase::WritePriceText(std::string& text, int price, int currency) {
  text.clear();
  // Strictly less: a price of 50 takes the gold tag with 50 in hand and the red one with 49.
  text.append(currency < price ? NotEnoughMonetColorTagOpen : CostColorTagOpen);
  AppendInteger(text, price);
  text.append(ColorTagClose);
}

int UpgradeButtonBase::Currency() const {
  // With 0 returned, a price above 0 counts as not covered.
  if (!ReferencePresent(*this, currentCurrency, "currentCurrency", "the currency reading")) return 0;
  return currentCurrency->Value();
}

void UpgradeButtonBase::ShowTexts() {
  // The labels are checked separately, so one missing label does not stop the other from being
  // written.
  if (ReferencePresent(*this, currentValueText, "currentValueText", "the value text")) {
    currentValueText.Get()->SetText(valueText_);
  }
  if (ReferencePresent(*this, upgradeCostText, "upgradeCostText", "the cost text")) {
    upgradeCostText.Get()->SetText(costText_);
  }
}

}  // namespace Corvane::UI
