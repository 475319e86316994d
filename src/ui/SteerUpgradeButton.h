#pragma once
// SteerUpgradeButton: the hangar's button that buys the next steer level of
// the selected drill (see DrillStatUpgradeButton for its texts and state). Its
// object is named "SteerUpgradeButton"; a press raises onUpgradeSteerButtonPressed,
// answered by DrillUpgradeManager.UpgradeSteer.

#include "src/ui/DrillStatUpgradeButton.h"

#include <string_view>

namespace Corvane::UI {

class SteerUpgradeButton : public DrillStatUpgradeButton {
 public:
  static constexpr std::string_view ObjectName = "SteerUpgradeButton";

  // -- Authored fields --
  Events::GameEvent* onUpgradeSteerButtonPressed = nullptr;

  SteerUpgradeButton() : DrillStatUpgradeButton(DrillStat::Steer) {}

 protected:
  Events::GameEvent* PressedEvent() const override { return onUpgradeSteerButtonPressed; }
  std::string_view PressedEventField() const override { return "onUpgradeSteerButtonPressed"; }
};

}  // namespace Corvane::UI
