#pragma once
// DrillAnimationStarter: starts the drill's animations a short moment after the
// bore begins. One in the main scene; the mission cycle calls Enable() when a
// mission starts and Disable() when the drill dies.
//
// Enable() sets timer to TimeToWait (0.5 s) and switches the countdown on; it
// restarts the full wait when the countdown is already running. Every frame while
// switched on: timer -= deltaTime; once timer <= 0 the countdown switches itself
// off and onStartDrillAnimation is raised (DrillAnimationController answers it
// with EnableAnimators). It runs again only after the next Enable().
//
// It starts switched off, so nothing starts the drill's animations in the hangar
// or before a mission; Disable() cancels a wait still under way (a death within
// the first half second starts no animation).

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class DrillAnimationStarter : public engine::Component {
 public:
  DrillAnimationStarter() { StartDisabled(); }  // switched on by Enable()

  /// Seconds between Enable() and onStartDrillAnimation.
  static constexpr float TimeToWait = 0.5f;

  // -- Authored fields --
  /// Raised when the wait is over.
  Events::GameEvent* onStartDrillAnimation = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("onStartDrillAnimation", onStartDrillAnimation);
  }

  /// timer <- TimeToWait, then switches the countdown on.
  void Enable();
  /// Switches the countdown off; a pending start is dropped.
  void Disable();

  /// Seconds left before the event (0 before the first Enable()).
  float Timer() const { return timer_; }

 protected:
  void Update() override;

 private:
  float timer_ = 0.0f;
};

}  // namespace Corvane
