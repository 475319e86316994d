#pragma once
// UpgradeButtonBase: the shared part of the hangar's four upgrade buttons
// (ShieldUpgradeButton, CoolantUpgradeButton, SteerUpgradeButton,
// OfflineIncomeUpgradeButton). Each sits on its own object, named after it
// (ObjectName), beside an engine::Button, its Image and an AudioPlayer (the
// click sound, taken from the object on creation); see MakeUpgradeButton
// (ClaimAndUpgradeButtonBuilder.h) for the object a scene makes. As a
// PressableButton it listens to the Button's clicks while enabled:
// OnButtonPressed is the click handler, and a scene binds nothing by hand.
//
// It shows two rich-text labels: currentValueText, the current value of what it
// upgrades, and upgradeCostText, the price of the next level coloured by
// affordability (gold when the currency covers it, red when not), or a green
// "MAX" at the last level. The button is interactable only when there is a next
// level and the currency covers its price (equal is enough).
//
// Refresh. The buttons keep no state: UpdateText and SetButtonInteractableStatus
// recompute both texts and the flag from the assets, and Refresh runs both. The
// scene binds Refresh to every event after which what a button shows may have
// changed: the currency's change event, onSelectedDrillChanged, the upgraded
// events (onShieldUpgraded, onCoolantUpgraded, onSteerUpgraded,
// onOfflineIncomeUpgraded), onDrillUnlocked, and the offline income level or
// price changing (the reset). Enabling a button refreshes it too, unless no
// drill is selected (then texts and flag are left as they are).
//
// Presses. OnButtonPressed acts only when the player can press the button
// (PressableButton's guard: interactable, shown, live, under a shown canvas)
// and the next level can be bought at this moment: so a press that arrives by
// another path, or on a flag not refreshed since the currency fell, is refused
// (one information line; in the second case the button is refreshed, which
// greys it out). A button greyed out from outside (ButtonInteractabilityToggle
// while the drill launches) stays so. An accepted press plays the click sound,
// then raises the button's event, which the upgrade managers answer.
//
// Texts are written into buffers kept by the button, so a refresh makes no heap
// call once they have grown. Main thread only; in the namespace Corvane::UI.

#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "src/ui/PressableButton.h"

#include <string>
#include <string_view>

namespace engine {
class Label;
}

namespace Corvane {
class AudioPlayer;
}

namespace Corvane::Data {
class IntVariable;
class SelectedDrill;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::UI {

class UpgradeButtonBase : public PressableButton {
 public:
  static constexpr std::string_view MaxUpgradeColorTagOpen = "<color=#0B6623>";
  static constexpr std::string_view CostColorTagOpen = "<color=#D5B85A>";
  static constexpr std::string_view NotEnoughMonetColorTagOpen = "<color=#BA1A1B>";
  static constexpr std::string_view ColorTagClose = "</color>";
  /// The maximum marker shown in upgradeCostText at the last level.
  static constexpr std::string_view MaxUpgradeText = "<color=#0B6623>MAX</color>";

  // -- Authored fields --
  engine::Weak<engine::Label> currentValueText;
  engine::Weak<engine::Label> upgradeCostText;
  Data::SelectedDrill* selectedDrill = nullptr;
  Data::IntVariable* currentCurrency = nullptr;
  // -- Found on creation --
  engine::Weak<AudioPlayer> audioPlayer;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Writes both texts from the current assets.
  virtual void UpdateText() = 0;
  /// The button's interactable flag <- CanBuyNextLevel().
  virtual void SetButtonInteractableStatus();
  /// The click handler: refused unless pressable and buyable (above); else the
  /// click sound, then the button's event.
  virtual void OnButtonPressed();
  /// UpdateText, then SetButtonInteractableStatus: the response to every event
  /// listed above.
  void Refresh();

  /// True when there is a next level and the currency covers its price.
  virtual bool CanBuyNextLevel() const = 0;

  /// The price text of price against currency: the red tag when currency <
  /// price, else the gold one; the price; the closing tag.
  static void WritePriceText(std::string& text, int price, int currency);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnClicked() override { OnButtonPressed(); }

  /// The event a press raises, and its field name (for the reference check).
  virtual Events::GameEvent* PressedEvent() const = 0;
  virtual std::string_view PressedEventField() const = 0;
  /// The concrete button's own required fields.
  virtual void ValidateOwnReferences(engine::ReferenceCheck& check) const = 0;

  /// The current currency (0, reported once, when the asset is unset).
  int Currency() const;
  /// Shows valueText_ and costText_ in the two labels.
  void ShowTexts();

  std::string valueText_;
  std::string costText_;
};

}  // namespace Corvane::UI
