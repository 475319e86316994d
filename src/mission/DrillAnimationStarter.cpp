#include "src/mission/DrillAnimationStarter.h"

#include "engine/time/Time.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void DrillAnimationStarter::Enable() {
  timer_ = TimeToWait;
  SetEnabled(true);
}

void DrillAnimationStarter::Disable() {
  SetEnabled(false);
}

void DrillAnimationStarter::Update() {
  timer_ -= time().deltaTime;
  if (timer_ > 0.0f) return;
  // Off before raising, so a response that calls Enable() again gets a full new wait.
  Disable();
  if (!ReferencePresent(*this, onStartDrillAnimation, "onStartDrillAnimation", "starting the drill's animations"))
    return;
  onStartDrillAnimation->Raise();
}

}  // namespace Corvane
