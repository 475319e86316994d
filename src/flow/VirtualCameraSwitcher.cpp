/*
 * Moves the view between three virtual cameras by rewriting their priorities and leaves the
 * blending to the camera brain. Each switching response checks its cameras before it changes any
 * priority, so a missing one cannot leave a switch half done. The brain's default blend is shared
 * state: the launch and the return to the hangar set it, while the arrival at the mission uses
 * what is already there. Two responses end by adding a watcher that raises the event for the next
 * step.
 */
#include "src/flow/VirtualCameraSwitcher.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/flow/CameraFinishedCuttingToHangarEvent.h"
#include "src/flow/TransitionCameraFinishedBlendingEvent.h"
#include "src/hangar/DrillData.h"

namespace Corvane {

void VirtualCameraSwitcher::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("selectedDrill", selectedDrill);
  check.Require("onMissionStarted", onMissionStarted);
  check.Require("onCameraFinishedCuttingToHangar", onCameraFinishedCuttingToHangar);
  check.Require("hangarCamera", hangarCamera);
  check.Require("transitionCamera", transitionCamera);
  check.Require("missionCamera", missionCamera);
}

void VirtualCameraSwitcher::Awake() {
  // Quietly: the camera may be made after this object; the responses look again.
  if (engine::CameraBrain* brain = Brain()) brain->defaultBlend = launchBlend;
}

// The brain is cached through a weak reference, so one that has been destroyed reads as null and
// the next call searches by tag again.
engine::CameraBrain* VirtualCameraSwitcher::Brain() {
  if (brain_.Get() == nullptr) {
    if (engine::GameObject* cameraObject = world().FindWithTag(CameraTag)) {
      brain_ = cameraObject->GetComponent<engine::CameraBrain>();
    }
  }
  return brain_.Get();
}

// Without a brain only the blend is skipped; the callers still go on to change priorities.
void VirtualCameraSwitcher::SetBrainBlend(const engine::CameraBlend& blend) {
  engine::CameraBrain* brain = Brain();
  if (!ReferencePresent(*this, brain, "cameraBrain",
                        "no CameraBrain on the object tagged \"MainSceneCamera\": the blend change")) {
    return;
  }
  brain->defaultBlend = blend;
}

void VirtualCameraSwitcher::OnLaunchButtonPressed() {
  constexpr std::string_view action = "the switch to the transition camera";
  if (!ReferencePresent(*this, hangarCamera, "hangarCamera", action) ||
      !ReferencePresent(*this, transitionCamera, "transitionCamera", action) ||
      !ReferencePresent(*this, selectedDrill, "selectedDrill", action)) {
    return;
  }
  const DrillData* drill = selectedDrill->Drill();
  // The order matters: the second test dereferences the drill, and || skips it when the first has
  // failed.
  if (!ReferencePresent(*this, drill, "selectedDrill's drill", action) ||
      !ReferencePresent(*this, drill->explosionAnchor, "selectedDrill's explosionAnchor", action)) {
    return;
  }
  // Set again at each launch, because the brain may have been missing on Awake or may still hold
  // the cut from the last return.
  SetBrainBlend(launchBlend);
  hangarCamera.Get()->SetPriority(NotLivePriority);
  engine::VirtualCamera& transition = *transitionCamera.Get();
  transition.follow = drill->explosionAnchor;
  transition.lookAt = drill->explosionAnchor;
  transition.SetPriority(LivePriority);
}

void VirtualCameraSwitcher::OnPlayerReachedStartingPoint() {
  constexpr std::string_view action = "the switch to the mission camera";
  if (!ReferencePresent(*this, transitionCamera, "transitionCamera", action) ||
      !ReferencePresent(*this, missionCamera, "missionCamera", action)) {
    return;
  }
  transitionCamera.Get()->SetPriority(NotLivePriority);
  missionCamera.Get()->SetPriority(LivePriority);
  // The priorities have already changed here, so a missing event costs the announcement but not
  // the change of view.
  if (!ReferencePresent(*this, onMissionStarted, "onMissionStarted", "the watch of the blend to the mission")) return;
  // The watcher gets the camera being left, not the one being shown: the transition camera stays
  // live until the blend ends, and that is the moment to announce.
  gameObject().AddComponent<TransitionCameraFinishedBlendingEvent>().SetCameraAndEvent(transitionCamera,
                                                                                         onMissionStarted);
}

void VirtualCameraSwitcher::OnClaimBountyButtonPressed() {
  constexpr std::string_view action = "the cut to the hangar camera";
  if (!ReferencePresent(*this, missionCamera, "missionCamera", action) ||
      !ReferencePresent(*this, hangarCamera, "hangarCamera", action)) {
    return;
  }
  // Must come before the priorities change, or the brain could start the way back with the launch
  // blend.
  SetBrainBlend(engine::CameraBlend::Cut());
  missionCamera.Get()->SetPriority(NotLivePriority);
  hangarCamera.Get()->SetPriority(LivePriority);
  if (!ReferencePresent(*this, onCameraFinishedCuttingToHangar, "onCameraFinishedCuttingToHangar",
                        "the watch of the cut to the hangar")) {
    return;
  }
  gameObject().AddComponent<CameraFinishedCuttingToHangarEvent>().SetCameraAndEvent(missionCamera,
                                                                                      onCameraFinishedCuttingToHangar);
}

// Ends the cut set by the claim. The next launch sets launchBlend for itself as well, so it does
// not depend on this response having run.
void VirtualCameraSwitcher::OnCameraFinishedCuttingToHangar() { SetBrainBlend(launchBlend); }

}  // namespace Corvane
