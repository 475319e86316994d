#pragma once
// MinimumBountySetter: gives a mission that earned nothing its minimum bounty, so
// every mission pays something. One in the main scene, keeping no state.
//
// CheckBounty() (bound to onDrillExploded, before the mission-end screen reads
// the bounty): a missionBounty of exactly 0 becomes MinimumBounty (100); any other
// value is left alone.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Data {
class IntVariable;
}

namespace Corvane {

class MinimumBountySetter : public engine::Component {
 public:
  /// What an empty bounty becomes.
  static constexpr int MinimumBounty = 100;

  // -- Authored fields --
  /// The current mission's income (MissionBountyManager's).
  Data::IntVariable* missionBounty = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("missionBounty", missionBounty);
  }

  /// If missionBounty is 0, sets it to MinimumBounty.
  void CheckBounty();
};

}  // namespace Corvane
