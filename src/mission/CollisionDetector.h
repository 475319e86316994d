#pragma once
// CollisionDetector: finds the minerals and traps the drill touches. On the
// drill's hull object, whose own BoxCollider2D is the hull and whose first
// child's BoxCollider2D is the bit. Starts switched off; the mission cycle calls
// Enable() when a mission starts and Disable() on the first death.
//
// Every Update while enabled:
//   1. the colliders on collisionMask's layers overlapping the hull, then those
//      overlapping the bit, each in the physics' order;
//   2. the ICollidable (Mineral or Mine) of each one's object, the hull's first;
//      an object that touches both hull and bit is listed once, where the hull
//      found it, so a mineral is collected once;
//   3. collidingObjects gets that list, which raises onResolveDrillCollisions
//      when it is not empty (DrillCollisionResolver answers it at once).
//
// On creation it takes the two colliders; on its first frame it builds the
// overlap filter from collisionMask. The hit lists and the collidable list are
// members refilled every frame and the record copies into storage it keeps, so
// once they have grown to the most ever touched a frame allocates nothing.
//
// Faults: an object on those layers with neither Mineral nor Mine is left out; a
// collider or physics service that is gone is one error line and no detection.

#include "src/core/StepOrder.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "src/core/ICollidable.h"

#include <vector>

namespace engine {
class BoxCollider2D;
}

namespace Corvane::Data {
class CollidingObjects;
}

namespace Corvane {

class CollisionDetector : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::Detection;
  CollisionDetector() { StartDisabled(); }  // switched on by Enable()

  // -- Authored fields --
  /// The record of what the drill touches this frame.
  Data::CollidingObjects* collidingObjects = nullptr;
  /// The layers of minerals and traps.
  engine::LayerMask collisionMask = engine::LayerMask::None();

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("collidingObjects", collidingObjects);
  }

  /// Switches the per-frame detection on.
  void Enable();
  /// Switches it off; the record keeps its last list.
  void Disable();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SwitchOn(bool on);
  /// Appends the collidable of each hit's object not listed yet.
  void Append(const std::vector<engine::Collider2D*>& hits);

  engine::ContactFilter2D collisionFilter;
  engine::Weak<engine::BoxCollider2D> hullCollider;
  engine::Weak<engine::BoxCollider2D> drillCollider;
  std::vector<engine::Collider2D*> hullHits;
  std::vector<engine::Collider2D*> drillHits;
  std::vector<engine::Weak<ICollidable>> colliding_;
};

}  // namespace Corvane
