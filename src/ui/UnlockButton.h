#pragma once
// UnlockButton: the hangar's button that buys the selected drill. Pressed, it
// raises onUnlockButtonPressed, answered by DrillUnlocker.UnlockSelectedDrill
// (which pays through onDrillUnlocked). On the button's object (see
// PressableButton for what it finds there and the press guard).
//
// Refresh() keeps it true to what it depends on:
//   1. shown (image and label) exactly when a drill is selected and it is locked;
//      hidden otherwise, and then nothing else changes;
//   2. the label <- the drill's price as a decimal integer;
//   3. interactable <- currentCurrency >= the price.
// It is the response to every change of those: onSelectedDrillChanged (through
// OnSelectedDrillChanged), onCurrencyChanged, onDrillUnlocked and the game
// reset, so the button never offers a purchase the currency no longer covers.
//
// Refresh also runs on the button's first frame.
//
// OnUnlockButtonPressed, the click handler, in this order: the click sound;
// onUnlockButtonPressed (the unlock and its payment run now); Refresh, which
// hides the button once the drill is unlocked. A press while the button cannot
// be pressed, or that the currency does not cover, or for a drill already
// unlocked, is refused with one log line and nothing raised.
//
// Enable() / Disable() show it again as Refresh would, or hide it (missions).

#include "src/ui/PressableButton.h"

#include <string>

namespace Corvane::Data {
class IntVariable;
class SelectedDrill;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::UI {

class UnlockButton : public PressableButton {
 public:
  // -- Authored fields --
  Data::SelectedDrill* selectedDrill = nullptr;
  Data::IntVariable* currentCurrency = nullptr;
  Events::GameEvent* onUnlockButtonPressed = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Response to onSelectedDrillChanged: Refresh().
  void OnSelectedDrillChanged() { Refresh(); }
  /// Recomputes what the button shows (above).
  void Refresh();
  /// The click handler (above).
  void OnUnlockButtonPressed();
  void Enable() { Refresh(); }
  /// Hides the button and makes it not interactable.
  void Disable() { Offer(false); }

 protected:
  void Start() override { Refresh(); }
  void OnClicked() override { OnUnlockButtonPressed(); }

 private:
  std::string priceText_;  // kept: a refresh writes the label without a heap call
};

}  // namespace Corvane::UI
