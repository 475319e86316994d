#pragma once
// DrillCollisionResolver: what touching a mineral or a trap does. On the drill;
// ResolveCollisions is bound to collidingObjects' onResolveDrillCollisions, which
// the CollisionDetector raises inside its Update whenever the drill touches
// something.
//
// ResolveCollisions() walks collidingObjects' list in order:
//   - tag "Mineral": collectedMineralValue <- the mineral's MineralData value (a
//     plain write, announced by the value's change event every time, also for
//     the same value); the mineral's object is deactivated (it returns to its
//     pool); a LightImpact haptic is asked for; on to the next entry;
//   - tag "Trap": onDiedToTrap, then onStartExplosionAnimation, are raised; a
//     Failure haptic is asked for; the walk stops, so whatever is listed after
//     the trap (a mineral, the same trap found again) is not looked at;
//   - any other tag, or an entry whose object is no longer active (a mineral
//     collected already, a level object retired earlier in the frame): skipped.
// Two minerals of 10 on one frame write 10 twice. No drill stat plays a part: a
// trap destroys every drill. The resolver keeps no state: the mission cycle
// switches the detector off on the first death, so no second death pair follows.
//
// Faults: a mineral without MineralData is collected for 0, with one error line
// for it; an unset value or event is one error line and that write or raise is
// skipped. Without a Haptics service nothing is asked for.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Data {
class CollidingObjects;
class IntVariable;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class ICollidable;

class DrillCollisionResolver : public engine::Component {
 public:
  // -- Authored fields --
  /// The record the CollisionDetector fills.
  Data::CollidingObjects* collidingObjects = nullptr;
  /// Holds the value of the mineral just collected.
  Data::IntVariable* collectedMineralValue = nullptr;
  /// Raised when the drill's explosion has to start.
  Events::GameEvent* onStartExplosionAnimation = nullptr;
  /// Raised when the drill dies to a trap.
  Events::GameEvent* onDiedToTrap = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("collidingObjects", collidingObjects);
    check.Require("collectedMineralValue", collectedMineralValue);
    check.Require("onStartExplosionAnimation", onStartExplosionAnimation);
    check.Require("onDiedToTrap", onDiedToTrap);
  }

  /// Resolves the current list (above).
  void ResolveCollisions();

 private:
  void CollectMineral(const ICollidable& entry);
  void DieToTrap();
};

}  // namespace Corvane
