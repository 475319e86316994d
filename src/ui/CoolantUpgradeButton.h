#pragma once
// CoolantUpgradeButton: the hangar's button that buys the next coolant level of
// the selected drill (see DrillStatUpgradeButton for its texts and state). Its
// object is named "CoolantUpgradeButton"; a press raises onUpgradeCoolantButtonPressed,
// answered by DrillUpgradeManager.UpgradeCoolant.

#include "src/ui/DrillStatUpgradeButton.h"

#include <string_view>

namespace Corvane::UI {

class CoolantUpgradeButton : public DrillStatUpgradeButton {
 public:
  static constexpr std::string_view ObjectName = "CoolantUpgradeButton";

  // -- Authored fields --
  Events::GameEvent* onUpgradeCoolantButtonPressed = nullptr;

  CoolantUpgradeButton() : DrillStatUpgradeButton(DrillStat::Coolant) {}

 protected:
  Events::GameEvent* PressedEvent() const override { return onUpgradeCoolantButtonPressed; }
  std::string_view PressedEventField() const override { return "onUpgradeCoolantButtonPressed"; }
};

}  // namespace Corvane::UI
