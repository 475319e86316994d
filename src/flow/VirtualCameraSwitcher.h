#pragma once
// VirtualCameraSwitcher: the camera director. One in the main scene; it chooses
// the view for each phase of the mission cycle by changing the priorities of
// three virtual cameras (20 shows a camera, 10 hides it), and adds a watcher to
// its own object to announce when a change of view has finished, so the mission
// starts only once the camera has arrived and the hangar comes back only once
// the camera is there.
//
//   | view                    | hangar | transition | mission | entered by                   |
//   |-------------------------|--------|------------|---------|------------------------------|
//   | hangar (at start)       | highest| lower      | lower   | the scene (authored)         |
//   | going to the mission    | 10     | 20         | as was  | OnLaunchButtonPressed        |
//   | mission                 | 10     | 10         | 20      | OnPlayerReachedStartingPoint |
//   | hangar (after a mission)| 20     | 10         | 10      | OnClaimBountyButtonPressed   |
//
// Responses (bound by InstallCameraDirector):
//   onLaunchButtonPressed           -> OnLaunchButtonPressed: the transition camera
//       follows and looks at the selected drill's explosion anchor (the drill
//       selected now: a later change of selection does not move it) and is shown;
//       the brain blends there with launchBlend.
//   onReachedStartPosition          -> OnPlayerReachedStartingPoint: the mission
//       camera is shown (blended with launchBlend); a
//       TransitionCameraFinishedBlendingEvent raises onMissionStarted on the first
//       frame after the blend has finished.
//   onBountyClaimed                 -> OnClaimBountyButtonPressed: the brain's
//       blend becomes a cut before the priorities change, so the way back is an
//       instant cut; a CameraFinishedCuttingToHangarEvent raises
//       onCameraFinishedCuttingToHangar on the first frame after it.
//   onCameraFinishedCuttingToHangar -> OnCameraFinishedCuttingToHangar: the
//       brain's blend is launchBlend again.
//
// The launch blend. The camera brain starts with the engine's own default (an
// ease-in-out over 2 s), which is not the game's: the switcher puts launchBlend
// (authored; an ease-in over 0.5 s unless the scene says otherwise) on the brain
// when it finds it, at every launch and after every return to the hangar, so
// every launch and every arrival at the mission blends as authored.
//
// The brain is the CameraBrain on the object tagged "MainSceneCamera", looked up
// on Awake and again at a response while it has not been found. A camera, event,
// record or drill anchor that is unset or gone at run time is one error line and
// the response (or, for an event, its watcher) is skipped; without a brain the
// priorities still change but no blend is set.

#include "engine/camera/CameraBlend.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

#include <string_view>

namespace engine {
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace Corvane::Data {
class SelectedDrill;
}

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class VirtualCameraSwitcher : public engine::Component {
 public:
  static constexpr std::string_view CameraTag = "MainSceneCamera";
  /// The priority of the camera shown, and of the ones it replaces.
  static constexpr int LivePriority = 20;
  static constexpr int NotLivePriority = 10;

  // -- Authored fields --
  Data::SelectedDrill* selectedDrill = nullptr;
  Events::GameEvent* onMissionStarted = nullptr;
  Events::GameEvent* onCameraFinishedCuttingToHangar = nullptr;
  engine::Weak<engine::VirtualCamera> hangarCamera;
  engine::Weak<engine::VirtualCamera> transitionCamera;
  engine::Weak<engine::VirtualCamera> missionCamera;
  /// The blend of every launch and of the arrival at the mission.
  engine::CameraBlend launchBlend = engine::CameraBlend::EaseIn(0.5f);

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  void OnLaunchButtonPressed();
  void OnPlayerReachedStartingPoint();
  void OnClaimBountyButtonPressed();
  void OnCameraFinishedCuttingToHangar();

  /// The brain found, or nullptr.
  engine::CameraBrain* Brain();

 protected:
  void Awake() override;

 private:
  /// Puts blend on the brain, when there is one.
  void SetBrainBlend(const engine::CameraBlend& blend);

  engine::Weak<engine::CameraBrain> brain_;
};

}  // namespace Corvane
