#include "src/flow/MissionEndDrillPositionReset.h"

#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void MissionEndDrillPositionReset::Awake() { FindHangarCenter(); }

void MissionEndDrillPositionReset::FindHangarCenter() {
  if (hangarCenterTarget.Get() == nullptr) hangarCenterTarget = world().FindWithTag(HangarCenterTag);
}

void MissionEndDrillPositionReset::Reset() {
  // The drills left in the hangar are switched off during a mission: the return
  // is the launched drill's, and the others are already where they belong.
  if (!gameObject().ActiveInHierarchy()) return;
  FindHangarCenter();
  if (!ReferencePresent(*this, hangarCenterTarget, "hangarCenterTarget", "the return to the hangar")) return;
  if (!pending_.IsNull()) StopRoutine(pending_);
  pending_ = StartRoutine(Return(*this));
}

engine::Routine MissionEndDrillPositionReset::Return(MissionEndDrillPositionReset& self) {
  co_await engine::NextFrame();
  self.FinishReturn();
}

void MissionEndDrillPositionReset::FinishReturn() {
  pending_ = {};
  if (!ReferencePresent(*this, hangarCenterTarget, "hangarCenterTarget", "the return to the hangar")) return;
  transform().SetPosition(hangarCenterTarget.Get()->transform().Position());
  if (ReferencePresent(*this, onDrillResetToHangar, "onDrillResetToHangar", "announcing the return")) {
    onDrillResetToHangar->Raise();
  }
}

}  // namespace Corvane
