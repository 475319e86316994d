#pragma once
// CameraLiveWatcher: the shared body of the camera director's two watchers
// (TransitionCameraFinishedBlendingEvent, CameraFinishedCuttingToHangarEvent). A
// watcher is never authored: the VirtualCameraSwitcher adds one to its own object
// at the moment it changes the live camera, hands it the camera to watch and the
// event to raise (SetCameraAndEvent), and forgets it.
//
// Every frame (Update) the watcher asks whether its camera is still live
// (VirtualCamera::IsLive: the live camera, or the outgoing side of a blend still
// running). While it is, nothing happens. On the first frame it is not, the
// watcher removes itself from its object and raises its event, once: a watcher
// never raises twice, whatever its event's responses do.
//
// Why Update sees the right answer: the brain decides liveness in its LateUpdate,
// and a watcher added during a frame has its first Update in the next frame, so
// its first test already sees the change of live camera the switcher asked for.
// After a cut the old camera is not live from that LateUpdate on; after a blend
// it stays live until the LateUpdate in which the blend ends.
//
// A camera or event that is unset or gone is one error line, naming the field as
// the concrete watcher names it ("transitionCamera", "onMissionStarted", ...);
// the watcher then switches itself off (nothing to watch) and raises nothing.

#include "engine/object/Component.h"
#include "engine/object/Weak.h"

#include <string_view>

namespace engine {
class VirtualCamera;
}

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class CameraLiveWatcher : public engine::Component {
 public:
  /// Stores the camera to watch and the event to raise.
  void SetCameraAndEvent(engine::Weak<engine::VirtualCamera> camera, Events::GameEvent* event);

  engine::VirtualCamera* WatchedCamera() const { return camera_.Get(); }
  Events::GameEvent* EventToRaise() const { return event_; }
  /// True once the event has been raised (the watcher is then being removed).
  bool HasFired() const { return fired_; }

 protected:
  /// cameraField and eventField: what the concrete watcher calls the two.
  CameraLiveWatcher(std::string_view cameraField, std::string_view eventField)
      : cameraField_(cameraField), eventField_(eventField) {}

  void Update() override;

 private:
  engine::Weak<engine::VirtualCamera> camera_;
  Events::GameEvent* event_ = nullptr;
  std::string_view cameraField_;
  std::string_view eventField_;
  bool fired_ = false;
};

}  // namespace Corvane
