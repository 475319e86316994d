#pragma once
// MissionEndManager: ends the mission when the player claims the bounty
// without an advert. EndMission (the answer to "onClaimBountyButtonPressed")
// raises onBountyClaimed (the currency takes the bounty, the end screen goes,
// the camera cuts to the hangar), then saves the preference store, so what
// those answers wrote is in the save. One in the main scene.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class MissionEndManager : public engine::Component {
 public:
  Events::GameEvent* onBountyClaimed = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("onBountyClaimed", onBountyClaimed);
  }

  /// Raises onBountyClaimed, then saves the store.
  void EndMission();
};

}  // namespace Corvane
