#pragma once
// ClaimBountyButton: the mission-end screen's claim button; its object is named
// "ClaimBountyButton". OnClaimBountyButtonClicked (its click handler) raises
// onClaimBountyButtonPressed, which ends the mission and claims the bounty
// (MissionEndManager.EndMission, then onBountyClaimed), once per mission end and
// never while an advert is in progress (ClaimButton). Bind Arm() to
// onDrillExploded (the screen showing) and Disarm() to onBountyClaimed.

#include "src/ui/ClaimButton.h"

namespace Corvane::UI {

class ClaimBountyButton : public ClaimButton {
 public:
  static constexpr std::string_view ObjectName = "ClaimBountyButton";

  // -- Authored fields --
  Events::GameEvent* onClaimBountyButtonPressed = nullptr;

  /// The click handler: the claim, if ClaimButton lets it through.
  void OnClaimBountyButtonClicked() { Claim("OnClaimBountyButtonClicked"); }

 protected:
  void OnClicked() override { OnClaimBountyButtonClicked(); }
  Events::GameEvent* ClaimEvent() const override { return onClaimBountyButtonPressed; }
  std::string_view ClaimEventField() const override { return "onClaimBountyButtonPressed"; }
};

}  // namespace Corvane::UI
