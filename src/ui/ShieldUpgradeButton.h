#pragma once
// ShieldUpgradeButton: the hangar's button that buys the next shield level of
// the selected drill (see DrillStatUpgradeButton for its texts and state). Its
// object is named "ShieldUpgradeButton"; a press raises onUpgradeShieldButtonPressed,
// answered by DrillUpgradeManager.UpgradeShield.

#include "src/ui/DrillStatUpgradeButton.h"

#include <string_view>

namespace Corvane::UI {

class ShieldUpgradeButton : public DrillStatUpgradeButton {
 public:
  static constexpr std::string_view ObjectName = "ShieldUpgradeButton";

  // -- Authored fields --
  Events::GameEvent* onUpgradeShieldButtonPressed = nullptr;

  ShieldUpgradeButton() : DrillStatUpgradeButton(DrillStat::Shield) {}

 protected:
  Events::GameEvent* PressedEvent() const override { return onUpgradeShieldButtonPressed; }
  std::string_view PressedEventField() const override { return "onUpgradeShieldButtonPressed"; }
};

}  // namespace Corvane::UI
