#pragma once
// ClaimOfflineIncomeButton: the offline income panel's claim button; its object
// is named "ClaimOfflineIncomeButton". OnClaimOfflineIncomeButtonPressed (its
// click handler) raises onOfflineIncomeClaimed, which the currency manager
// answers by adding the offline income and saving, once per showing of the
// panel and never while an advert is in progress (ClaimButton). Bind Arm() to
// the event that shows the panel (onOfflineIncomeCalculated) and Disarm() to
// onOfflineIncomeClaimed, which the doubled claim after an advert raises too.
//
// In the namespace Corvane, as the offline income's other pieces.

#include "src/ui/ClaimButton.h"

namespace Corvane {

class ClaimOfflineIncomeButton : public UI::ClaimButton {
 public:
  static constexpr std::string_view ObjectName = "ClaimOfflineIncomeButton";

  // -- Authored fields --
  Events::GameEvent* onOfflineIncomeClaimed = nullptr;

  /// The click handler: the claim, if ClaimButton lets it through.
  void OnClaimOfflineIncomeButtonPressed() { Claim("OnClaimOfflineIncomeButtonPressed"); }

 protected:
  void OnClicked() override { OnClaimOfflineIncomeButtonPressed(); }
  Events::GameEvent* ClaimEvent() const override { return onOfflineIncomeClaimed; }
  std::string_view ClaimEventField() const override { return "onOfflineIncomeClaimed"; }
};

}  // namespace Corvane
