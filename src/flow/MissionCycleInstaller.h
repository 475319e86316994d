#pragma once
// The mission cycle's installer: what moves the drill out of the hangar and
// back, and what ends a mission on the claim. Called by the main scene's builder
// after the hangar's installer (the drills and "HangarCenterTarget" exist).
//
//   MissionCycleSetup setup;
//   for (DrillData* drill : hangar.drills) setup.drills.push_back(&drill->gameObject());
//   setup.missionStartPosition = {0.0f, -4.0f, 0.0f};
//   MissionCycle cycle = InstallMissionCycle(engine, setup);
//
// It adds:
//   - assets, found when another installer made them: the events
//     "onLaunchButtonPressed", "onReachedStartPosition",
//     "onClaimBountyButtonPressed", "onBountyClaimed",
//     "onCameraFinishedCuttingToHangar", "onDrillResetToHangar" and the record
//     "selectedDrill" (announcing through "onSelectedDrillChanged");
//   - "MissionStartPositionTarget" at setup.missionStartPosition;
//   - a MissionEndDrillPositionReset on every drill of setup.drills;
//   - "MissionCycle": MissionStartDrillMover, MissionEndManager and one
//     GameEventListener with the bindings
//       onLaunchButtonPressed           -> MissionStartDrillMover.OnLaunchButtonPressed
//       onClaimBountyButtonPressed      -> MissionEndManager.EndMission
//       onCameraFinishedCuttingToHangar -> MissionEndDrillPositionReset.Reset (each drill)
//
// The rest of the cycle hangs on these events in other installers: the camera
// director answers onLaunchButtonPressed, onReachedStartPosition and
// onBountyClaimed and raises onCameraFinishedCuttingToHangar; the hangar pays
// the bounty on onBountyClaimed and must bring its other drills and widgets back
// on onDrillResetToHangar, which comes only once the selected drill is back at
// the hangar centre.

#include "engine/math/Vector.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Corvane::Events {
class GameEvent;
class GameEventListener;
}  // namespace Corvane::Events

namespace Corvane::Data {
class SelectedDrill;
}

namespace Corvane {

class MissionEndDrillPositionReset;
class MissionEndManager;
class MissionStartDrillMover;

struct MissionCycleSetup {
  /// Every drill's scene object (each gets its own return).
  std::vector<engine::GameObject*> drills;
  /// Where the launch takes the drill, in world units.
  engine::Vector3 missionStartPosition{0.0f, -4.0f, 0.0f};
};

struct MissionCycle {
  Events::GameEvent* onLaunchButtonPressed = nullptr;
  Events::GameEvent* onReachedStartPosition = nullptr;
  Events::GameEvent* onClaimBountyButtonPressed = nullptr;
  Events::GameEvent* onBountyClaimed = nullptr;
  Events::GameEvent* onCameraFinishedCuttingToHangar = nullptr;
  Events::GameEvent* onDrillResetToHangar = nullptr;
  Data::SelectedDrill* selectedDrill = nullptr;

  engine::GameObject* startPositionTarget = nullptr;
  engine::GameObject* cycleObject = nullptr;
  MissionStartDrillMover* startMover = nullptr;
  MissionEndManager* endManager = nullptr;
  /// In setup.drills' order.
  std::vector<MissionEndDrillPositionReset*> positionResets;
  Events::GameEventListener* listener = nullptr;
};

/// Installs the mission cycle described above into engine.
MissionCycle InstallMissionCycle(engine::Engine& engine, const MissionCycleSetup& setup);

}  // namespace Corvane
