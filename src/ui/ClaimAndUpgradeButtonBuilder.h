#pragma once
// Builders of the upgrade, claim and grant buttons, for the scenes that lay out
// the hangar, the mission-end screen and the offline income panel. Each makes
// one object under parent through MakeButtonObject (HangarWidgetBuilder.h: a
// placed UiRect, the Image, the engine::Button with its press look, the click
// sound, the "Text" caption), named after its component (ObjectName, so the
// scripts' `press NAME` finds it), and adds the component. The component
// listens to the Button's clicks by itself; the caller sets its authored fields
// (events, values, the advert flag) before the object wakes, as every
// installer does by building under an inactive parent.
//
// An upgrade button also gets two labels laid over its lower part, the
// component's currentValueText ("CurrentValue", left) and upgradeCostText
// ("UpgradeCost", right), and always an AudioPlayer (the upgrade buttons
// require one: without a click clip in the look it stays silent).
//
//   auto& shield = MakeUpgradeButton<ShieldUpgradeButton>(panel, place, look, "SHIELD");
//   shield.selectedDrill = hangar.selectedDrill;  // ... and the other fields
//
// Main thread only.

#include "src/ui/HangarWidgetBuilder.h"

#include <string_view>

namespace Corvane {
class ClaimOfflineIncomeButton;
}

namespace Corvane::UI {

class AddMineralsButton;
class ClaimBountyButton;
class UpgradeButtonBase;

/// The parts an upgrade button needs besides its component: the two value
/// labels (set as the component's fields) and an AudioPlayer.
void AddUpgradeButtonParts(UpgradeButtonBase& button, const ButtonLook& look);

/// "ShieldUpgradeButton", "CoolantUpgradeButton", "SteerUpgradeButton" or
/// "OfflineIncomeUpgradeButton", with caption as its "Text" (the stat's name).
template <class T>
T& MakeUpgradeButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                     std::string_view caption) {
  T& button = MakeButtonObject(parent, T::ObjectName, place, look, caption).template AddComponent<T>();
  AddUpgradeButtonParts(button, look);
  return button;
}

/// "ClaimBountyButton".
ClaimBountyButton& MakeClaimBountyButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                                         std::string_view caption = "CLAIM");
/// "ClaimOfflineIncomeButton".
ClaimOfflineIncomeButton& MakeClaimOfflineIncomeButton(engine::GameObject& parent, const WidgetPlace& place,
                                                       const ButtonLook& look, std::string_view caption = "CLAIM");
/// "AddMineralsButton".
AddMineralsButton& MakeAddMineralsButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                                         std::string_view caption = "+10000");

}  // namespace Corvane::UI
