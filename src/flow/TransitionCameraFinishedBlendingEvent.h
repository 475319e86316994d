#pragma once
// TransitionCameraFinishedBlendingEvent: announces that the mission may start.
// The VirtualCameraSwitcher adds one to its own object when it hands the view
// from the transition camera to the mission camera, with
// SetCameraAndEvent(transitionCamera, onMissionStarted); on the first frame after
// that blend has finished (the transition camera is no longer live) it raises
// onMissionStarted once and removes itself (CameraLiveWatcher has the rules).
// Never authored.

#include "src/flow/CameraLiveWatcher.h"

namespace Corvane {

class TransitionCameraFinishedBlendingEvent : public CameraLiveWatcher {
 public:
  TransitionCameraFinishedBlendingEvent() : CameraLiveWatcher("transitionCamera", "onMissionStarted") {}
};

}  // namespace Corvane
