#pragma once
// MissionBountyManager: adds the value of every collected mineral to the
// mission's bounty. One in the main scene; it keeps no state of its own, the
// bounty lives in missionBounty (paid into the currency at the mission's end).
//
// Responses:
//   ResetIncome()          missionBounty <- 0 (at mission start);
//   UpdateMissionIncome()  missionBounty <- missionBounty + collectedMineralValue,
//                          held at the int range instead of wrapping (bound to
//                          collectedMineralValue's change event, raised once per
//                          mineral collected).
// Both write through the asset's Value: clamped to its range, if any, and
// announced by its change event.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Data {
class IntVariable;
}

namespace Corvane {

class MissionBountyManager : public engine::Component {
 public:
  // -- Authored fields --
  /// The current mission's income.
  Data::IntVariable* missionBounty = nullptr;
  /// The value of the mineral just collected (written by the collision resolver).
  Data::IntVariable* collectedMineralValue = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("missionBounty", missionBounty);
    check.Require("collectedMineralValue", collectedMineralValue);
  }

  /// missionBounty <- 0.
  void ResetIncome();
  /// missionBounty <- missionBounty + collectedMineralValue.
  void UpdateMissionIncome();
};

}  // namespace Corvane
