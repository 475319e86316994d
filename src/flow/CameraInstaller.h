#pragma once
// The camera director's installer: the three virtual cameras, the brain on the
// real camera and the VirtualCameraSwitcher with its bindings. The main scene,
// review scenes and tests install the cameras through it; what differs is the
// CameraDirectorSetup they pass.
//
//   CameraDirectorSetup setup;
//   setup.mainCamera = &cameraObject;                     // tagged "MainSceneCamera", an engine::Camera on it
//   setup.hangarView = {{0.0f, 0.0f}, 3.0f};
//   CameraDirector cameras = InstallCameraDirector(engine, setup);
//
// It adds to engine:
//   - assets, found by name when another installer made them: the events
//     "onLaunchButtonPressed", "onReachedStartPosition", "onBountyClaimed",
//     "onMissionStarted", "onCameraFinishedCuttingToHangar" and the record
//     "selectedDrill" (install the hangar first so the record carries its change
//     event; made bare otherwise);
//   - a CameraBrain on setup.mainCamera (kept if it has one; when no object is
//     given, the one tagged "MainSceneCamera", else a new "Main Camera" with an
//     engine::Camera at z = -10), which is tagged "MainSceneCamera"; the
//     switcher puts setup.launchBlend on the brain when it wakes;
//   - "HangarCamera" (priority 20), "TransitionCamera" and "MissionCamera"
//     (priority 10), VirtualCameras at the setup's views (z = -10);
//   - "CameraDirector": the VirtualCameraSwitcher (launchBlend from the setup) and
//     one GameEventListener with its bindings:
//       onLaunchButtonPressed           -> VirtualCameraSwitcher.OnLaunchButtonPressed
//       onReachedStartPosition          -> VirtualCameraSwitcher.OnPlayerReachedStartingPoint
//       onBountyClaimed                 -> VirtualCameraSwitcher.OnClaimBountyButtonPressed
//       onCameraFinishedCuttingToHangar -> VirtualCameraSwitcher.OnCameraFinishedCuttingToHangar
//
// The switcher raises onMissionStarted (once the blend to the mission camera
// has finished) and onCameraFinishedCuttingToHangar (once the cut back has been
// applied); what answers them belongs to the mission cycle.
//
// The new objects are made inactive and woken together at the end, in the scene
// being built (or the world's current one). One installation per engine.

#include "engine/camera/CameraBlend.h"

namespace engine {
class CameraBrain;
class Engine;
class GameObject;
class VirtualCamera;
}  // namespace engine

namespace Corvane::Events {
class GameEvent;
class GameEventListener;
}  // namespace Corvane::Events

namespace Corvane {

class VirtualCameraSwitcher;

struct CameraDirectorSetup {
  /// The real camera's object; see above when empty.
  engine::GameObject* mainCamera = nullptr;
  /// The blend of every launch and of the arrival at the mission.
  engine::CameraBlend launchBlend = engine::CameraBlend::EaseIn(0.5f);
  /// Where each camera stands and how much it shows. The transition camera
  /// follows the drill from the launch on; its own view matters before that.
  engine::CameraPose hangarView{{0.0f, 0.0f}, 5.0f};
  engine::CameraPose transitionView{{0.0f, 0.0f}, 5.0f};
  engine::CameraPose missionView{{0.0f, 0.0f}, 5.0f};
};

/// What InstallCameraDirector made (and found).
struct CameraDirector {
  engine::CameraBrain* brain = nullptr;
  engine::VirtualCamera* hangarCamera = nullptr;
  engine::VirtualCamera* transitionCamera = nullptr;
  engine::VirtualCamera* missionCamera = nullptr;
  VirtualCameraSwitcher* switcher = nullptr;
  Events::GameEventListener* listener = nullptr;

  Events::GameEvent* onLaunchButtonPressed = nullptr;
  Events::GameEvent* onReachedStartPosition = nullptr;
  Events::GameEvent* onBountyClaimed = nullptr;
  Events::GameEvent* onMissionStarted = nullptr;
  Events::GameEvent* onCameraFinishedCuttingToHangar = nullptr;
};

CameraDirector InstallCameraDirector(engine::Engine& engine, const CameraDirectorSetup& setup);

}  // namespace Corvane
