#pragma once
// MissionEndDrillPositionReset: puts its drill back at the hangar centre after
// a mission. On every drill of the hangar; only the selected drill is active
// during a mission, so only its copy answers.
//
// Reset (the answer to "onCameraFinishedCuttingToHangar") cancels a return
// still waiting and starts a new one: one frame later the drill is put exactly
// on the hangar centre (a jump, not a move) and onDrillResetToHangar is raised.
// Two Resets in a row are one return, one frame after the second.
//
// The hangar centre is the object tagged "HangarCenterTarget", looked up when
// the component wakes (and again at Reset if it was not there then); none is
// one error line and no return.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "engine/routine/Routine.h"

#include <string_view>

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class MissionEndDrillPositionReset : public engine::Component {
 public:
  static constexpr std::string_view HangarCenterTag = "HangarCenterTarget";

  Events::GameEvent* onDrillResetToHangar = nullptr;
  /// Not authored: found by its tag.
  engine::Weak<engine::GameObject> hangarCenterTarget;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("onDrillResetToHangar", onDrillResetToHangar);
  }

  /// Starts the return to the hangar (above). A drill that is switched off (one
  /// left in the hangar while another bores) has nothing to return from: nothing
  /// happens, and no routine is asked of its inactive object.
  void Reset();

  /// True while a return waits for its frame.
  bool ReturnPending() const { return !pending_.IsNull(); }

 protected:
  void Awake() override;

 private:
  static engine::Routine Return(MissionEndDrillPositionReset& self);
  void FindHangarCenter();
  void FinishReturn();

  engine::RoutineId pending_;
};

}  // namespace Corvane
