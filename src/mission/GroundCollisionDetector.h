#pragma once
// GroundCollisionDetector: on the drill's hull object; shortens the drill's
// horizontal speed so that the hull stops flush against ground beside it. It
// has no per-frame work of its own: MoveController raises
// onCheckForGroundCollisions once a frame, after it has written the speed and
// before it applies it, and the mission wiring binds CheckForCollisions to that
// event.
//
// On creation it takes the BoxCollider2D of its own object as the hull and sets
// groundLayerMask to exactly the layer "Ground" (any authored mask is replaced).
// It starts switched off like the other mission components; that changes
// nothing, as the check is a response and runs whenever it is called.
//
// CheckForCollisions(), with v = currentHorizontalSpeed (the displacement about
// to be applied):
//   1. v == 0: nothing is cast and nothing is written.
//   2. dir = sign(v), reach = |v| + RaycastOffset.
//   3. From the hull's bounds where the hull is now: the ray origins are
//      RaycastOffset inside its leading edge, at its top and at its bottom.
//   4. The upper ray is cast along (dir, 0) for reach against the ground; a hit
//      at distance h gives speed <- dir x (h - RaycastOffset), and the lower ray
//      is not cast.
//   5. Only when the upper ray missed, the lower ray likewise; a miss of both
//      leaves the speed as it was.
// h - RaycastOffset is the free gap between the hull's edge and the ground, so
// the new speed brings the hull flush against it. A ray that starts inside ground
// does not report it (Physics2D's rule), so ground the hull already overlaps does
// not stop it. The physics queries see every collider where its object is at the
// moment of the call (Physics2D mirrors moved colliders before each query), so
// the check sees the hull and the blocks as they are in this frame.
//
// The check never runs inside itself: a call made while one is running (the
// speed's own change event bound to it, say) returns at once, so such a binding
// cannot loop.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "engine/physics/Layers.h"

namespace engine {
class BoxCollider2D;
}

namespace Corvane::Data {
class FloatVariable;
}

namespace Corvane {

class GroundCollisionDetector : public engine::Component {
 public:
  /// How far inside the hull's leading edge the rays start, and how much is added
  /// to their reach (and taken off the distance hit).
  static constexpr float RaycastOffset = 0.02f;

  // -- Authored fields --
  /// The drill's horizontal speed, the same asset as MoveController's.
  Data::FloatVariable* currentHorizontalSpeed = nullptr;
  /// The layers the rays see; set to exactly "Ground" on creation.
  engine::LayerMask groundLayerMask;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("currentHorizontalSpeed", currentHorizontalSpeed);
  }

  /// Runs the ground check above once.
  void CheckForCollisions();

 protected:
  void Awake() override;

 private:
  /// The check itself, outside the re-entry guard.
  void Check();

  engine::Weak<engine::BoxCollider2D> hullCollider_;  // taken on creation
  bool checking_ = false;
};

}  // namespace Corvane
