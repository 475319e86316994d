#pragma once
// MissionStartDrillMover: launches the selected drill. OnLaunchButtonPressed
// (the answer to "onLaunchButtonPressed") gives the drill of selectedDrill a
// HangarDrillMover towards startPositionTarget's world position (all three
// coordinates, read at the press) at MissionStartMoveSpeed and without an
// arrival event, and a ReachedStartPositionEvent that raises
// onReachedStartPosition on the first frame the mover is gone. The move thus
// takes (distance to the start position) / 8 seconds.
//
// A press while the drill is still on its way from an earlier one is ignored
// (one line): one launch, one arrival. No drill selected or a target gone is
// one error line and no launch. One in the main scene.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

namespace Corvane::Events {
class GameEvent;
}
namespace Corvane::Data {
class SelectedDrill;
}

namespace Corvane {

class MissionStartDrillMover : public engine::Component {
 public:
  /// World units per second.
  static constexpr float MissionStartMoveSpeed = 8.0f;

  Data::SelectedDrill* selectedDrill = nullptr;
  Events::GameEvent* onReachedStartPosition = nullptr;
  engine::Weak<engine::GameObject> startPositionTarget;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("selectedDrill", selectedDrill);
    check.Require("onReachedStartPosition", onReachedStartPosition);
    check.Require("startPositionTarget", startPositionTarget);
  }

  /// Starts the launch move of the selected drill (above).
  void OnLaunchButtonPressed();
};

}  // namespace Corvane
