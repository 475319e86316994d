#pragma once
// CameraFinishedCuttingToHangarEvent: announces that the view is back in the
// hangar. The VirtualCameraSwitcher adds one to its own object when it cuts from
// the mission camera to the hangar camera, with
// SetCameraAndEvent(missionCamera, onCameraFinishedCuttingToHangar); on the first
// frame after the cut (the mission camera is no longer live) it raises
// onCameraFinishedCuttingToHangar once and removes itself (CameraLiveWatcher has
// the rules). Never authored.

#include "src/flow/CameraLiveWatcher.h"

namespace Corvane {

class CameraFinishedCuttingToHangarEvent : public CameraLiveWatcher {
 public:
  CameraFinishedCuttingToHangarEvent() : CameraLiveWatcher("missionCamera", "onCameraFinishedCuttingToHangar") {}
};

}  // namespace Corvane
