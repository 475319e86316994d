/*
 * Turns a launch press into two components on the selected drill: one that moves it and one that
 * waits for the move to end.
 */
#include "src/flow/MissionStartDrillMover.h"

#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/flow/ReachedStartPositionEvent.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/HangarDrillMover.h"

namespace Corvane {

void MissionStartDrillMover::OnLaunchButtonPressed() {
  if (!ReferencePresent(*this, selectedDrill, "selectedDrill", "the launch")) return;
  if (!ReferencePresent(*this, startPositionTarget, "startPositionTarget", "the launch")) return;
  DrillData* drill = selectedDrill->Drill();
  if (drill == nullptr) {
    engine::log::Error("MissionStartDrillMover: no drill is selected; the launch is skipped");
    return;
  }
  engine::GameObject& object = drill->gameObject();
  // Checks the watcher and not the mover, since a carousel slide also uses a HangarDrillMover.
  if (ReachedStartPositionEvent::IsWatching(object)) {
    engine::log::Info("MissionStartDrillMover: drill \"{0}\" is already being launched; the press is ignored",
                      object.Name());
    return;
  }
  const engine::Vector3 target = startPositionTarget.Get()->transform().Position();
  // The mover goes on before the watcher, which takes a drill without a live mover as arrived.
  // From 24 units away the move lasts 3 seconds.
  object.AddComponent<HangarDrillMover>().Initialize(target, MissionStartMoveSpeed, nullptr);
  object.AddComponent<ReachedStartPositionEvent>().SetEvent(onReachedStartPosition);
}

}  // namespace Corvane
