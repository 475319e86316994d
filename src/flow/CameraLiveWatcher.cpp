#include "src/flow/CameraLiveWatcher.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void CameraLiveWatcher::SetCameraAndEvent(engine::Weak<engine::VirtualCamera> camera, Events::GameEvent* event) {
  camera_ = camera;
  event_ = event;
}

void CameraLiveWatcher::Update() {
  if (fired_) return;
  if (!ReferencePresent(*this, camera_, cameraField_, "the watch of the live camera") ||
      !ReferencePresent(*this, event_, eventField_, "the watch of the live camera")) {
    SetEnabled(false);
    return;
  }
  if (camera_.Get()->IsLive()) return;
  // Marked first, so that nothing the event's responses do can run this watcher again.
  fired_ = true;
  world().Destroy(this);
  event_->Raise();
}

}  // namespace Corvane
