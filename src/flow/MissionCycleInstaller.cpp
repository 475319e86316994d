/*
 * Wires the mission's start, its end and the drills' return to the hangar into one listener on a
 * single object. The launch event drives the start mover, the claim event drives the end manager,
 * and the camera's cut back to the hangar resets the drills. Assets are resolved first, then the
 * target and the inactive cycle object are built, and that object wakes once the drill bindings
 * exist.
 */
#include "src/flow/MissionCycleInstaller.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "src/core/GameEventListener.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/flow/MissionEndDrillPositionReset.h"
#include "src/flow/MissionEndManager.h"
#include "src/flow/MissionStartDrillMover.h"

namespace Corvane {

MissionCycle InstallMissionCycle(engine::Engine& engine, const MissionCycleSetup& setup) {
  engine::AssetRegistry& assets = engine.assets();
  engine::World& world = engine.world();
  MissionCycle c;
  c.onLaunchButtonPressed = EventNamed(assets, "onLaunchButtonPressed");
  c.onReachedStartPosition = EventNamed(assets, "onReachedStartPosition");
  c.onClaimBountyButtonPressed = EventNamed(assets, "onClaimBountyButtonPressed");
  c.onBountyClaimed = EventNamed(assets, "onBountyClaimed");
  c.onCameraFinishedCuttingToHangar = EventNamed(assets, "onCameraFinishedCuttingToHangar");
  c.onDrillResetToHangar = EventNamed(assets, "onDrillResetToHangar");
  Events::GameEvent* selectionChanged = EventNamed(assets, "onSelectedDrillChanged");
  // The change event is looked up beforehand because the lambda attaches it to the record;
  // MissionCycle does not expose that event itself.
  c.selectedDrill = FindOrCreate<Data::SelectedDrill>(
      assets, "selectedDrill", [selectionChanged](Data::SelectedDrill& r) { r.onSelectedDrillChanged = selectionChanged; });

  // Left active, unlike the cycle object: it only marks a position, and the mover below needs its
  // pointer.
  c.startPositionTarget = &world.CreateObject("MissionStartPositionTarget");
  c.startPositionTarget->transform().SetPosition(setup.missionStartPosition);

  // Made inactive and woken at the end, every field set.
  c.cycleObject = &world.CreateObject("MissionCycle");
  c.cycleObject->SetActive(false);
  c.startMover = &c.cycleObject->AddComponent<MissionStartDrillMover>();
  c.startMover->selectedDrill = c.selectedDrill;
  c.startMover->onReachedStartPosition = c.onReachedStartPosition;
  c.startMover->startPositionTarget = c.startPositionTarget;
  c.endManager = &c.cycleObject->AddComponent<MissionEndManager>();
  c.endManager->onBountyClaimed = c.onBountyClaimed;

  c.listener = &c.cycleObject->AddComponent<Events::GameEventListener>();
  Bind(*c.listener, c.onLaunchButtonPressed,
       Call(*c.startMover, CORVANE_OP(MissionStartDrillMover, OnLaunchButtonPressed)));
  Bind(*c.listener, c.onClaimBountyButtonPressed, Call(*c.endManager, CORVANE_OP(MissionEndManager, EndMission)));

  for (engine::GameObject* drill : setup.drills) {
    // Null entries are skipped, so indexes in positionResets can differ from those in
    // setup.drills: {A, null, B} yields two resets, with B's at index 1.
    if (drill == nullptr) continue;
    // Its Awake needs no field: it only finds the hangar centre by its tag.
    auto& reset = drill->AddComponent<MissionEndDrillPositionReset>();
    // The drill is not made inactive here, so the component may already have woken; the field is
    // still set before the listener can call Reset.
    reset.onDrillResetToHangar = c.onDrillResetToHangar;
    c.positionResets.push_back(&reset);
    // Each drill adds its own binding to the same event, so one raise reaches every reset made by
    // this loop.
    Bind(*c.listener, c.onCameraFinishedCuttingToHangar,
         Call(reset, CORVANE_OP(MissionEndDrillPositionReset, Reset)));
  }
  // Comes after the loop so that the listener wakes with the drills' bindings as well as its own
  // two.
  c.cycleObject->SetActive(true);
  return c;
}

}  // namespace Corvane
