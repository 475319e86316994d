#pragma once
// GroundCollisionDetector: on the drill's hull object; shortens the drill's
// horizontal speed so that the hull never moves into ground beside it and stops
// flush against it. It has no per-frame work of its own: MoveController raises
// onCheckForGroundCollisions once a frame, after it has written the speed and
// before it applies it, and the mission wiring binds CheckForCollisions to that
// event.
//
// On creation it takes the BoxCollider2D of its own object as the hull, that of
// its first child as the bit (none: no bit), and sets groundLayerMask to exactly
// the layer "Ground" (any authored mask is replaced).
// It starts switched off like the other mission components; that changes
// nothing, as the check is a response and runs whenever it is called.
//
// CheckForCollisions(), with v = currentHorizontalSpeed (the displacement about
// to be applied):
//   1. v == 0: nothing is looked at and nothing is written.
//   2. dir = sign(v), reach = |v| + RaycastOffset.
//   3. From the hull's bounds where the hull is now: two origins RaycastOffset
//      inside its leading edge, the upper one at its top, the lower one at its
//      bottom; the upper one is looked at first.
//   4. For each origin, the distance h to the ground ahead of it:
//      - 0 when the origin already lies inside ground (a ground collider holds
//        the point, outline included) that reaches into the hull's height beside
//        the bit. Ground that only touches the hull's top or bottom from outside
//        does not count, nor does ground reaching into the bit's x span: that is
//        the rock the bit bores into, which rises into the hull's underside for
//        a few frames before it breaks and is drilled, not steered round;
//      - else the hit distance of a ray cast from it along (dir, 0) for reach
//        against the ground;
//      - none when the ray misses too.
//      An origin inside ground settles it (nothing nearer is possible): the other
//      origin is not looked at.
//   5. The nearer of the two distances limits the movement: v' = dir x (h -
//      RaycastOffset). No distance at all leaves the speed as it was (nothing is
//      written).
//   6. When v' goes the other way (a step back, below), steps 2 to 5 run once
//      more for v' from the trailing edge: the ground behind limits the step back
//      in the same way, and when it would turn the hull round again (ground in
//      the trailing corner too) the speed is 0. The result is written.
// h - RaycastOffset is the free gap between the hull's edge and the ground, so
// the new speed brings the hull flush against it. When ground has already come
// into the hull's leading corner (rock beside the bit rising into the hull's
// underside), the gap is negative and the hull steps back out of it: by
// RaycastOffset when the origin is inside, then flush on the next check. The
// origin test is needed because a ray does not report a collider it starts
// inside (Physics2D's rule): without it, such rock would let the hull through.
// Both corners count, so ground ahead of the lower corner stops the hull even
// when ground further ahead of the upper corner was hit first. Step 6 keeps a
// step back from going into rock on the other side: with rock in both lower
// corners the hull stays still instead of rocking 0.02 into each in turn.
//
// So the hull never moves into ground beside the bit that is level with it: a
// ground block at least as tall as the hull that overlaps the hull's height
// always crosses the top or the bottom line (the level's blocks are one cell,
// 1 x 1, and the hull is 1 tall).
//
// The physics queries see every collider where its object is at the moment of
// the call (Physics2D mirrors moved colliders before each query), so the check
// sees the hull and the blocks as they are at that moment. A check takes at most
// two point tests and two ray casts, four of each with a step back, and
// allocates nothing.
//
// The check never runs inside itself: a call made while one is running (the
// speed's own change event bound to it, say) returns at once, so such a binding
// cannot loop.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"

#include <optional>

namespace engine {
class BoxCollider2D;
class Physics2D;
}  // namespace engine

namespace Corvane::Data {
class FloatVariable;
}

namespace Corvane {

class GroundCollisionDetector : public engine::Component {
 public:
  /// How far inside the hull's leading edge the rays start, and how much is added
  /// to their reach (and taken off the distance hit).
  static constexpr float RaycastOffset = 0.02f;
  /// The most ground colliders one origin is tested against: a point of the
  /// level's grid touches at most four blocks.
  static constexpr int MaxGroundAtAPoint = 4;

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
  /// An interval of world x.
  struct Span {
    float min = 0.0f;
    float max = 0.0f;
  };
  /// Where the drill is at the check: the hull's bounds and the bit's x span.
  struct Shape {
    engine::Bounds2D hull;
    std::optional<Span> bit;
  };

  /// The bit's x span now; none without a bit collider.
  std::optional<Span> BitSpan() const;
  /// Steps 2 to 5 for a movement of speed: the limited speed, or none when no
  /// ground limits it.
  std::optional<float> Limit(engine::Physics2D& physics, float speed, const Shape& shape) const;
  /// Step 4 for one origin: the distance to the ground ahead of it, if any.
  std::optional<float> GroundAhead(engine::Physics2D& physics, engine::Vector2 origin, float dir, float reach,
                                   const Shape& shape) const;

  engine::Weak<engine::BoxCollider2D> hullCollider_;  // taken on creation
  engine::Weak<engine::BoxCollider2D> bitCollider_;   // taken on creation; may be unset
  bool checking_ = false;
};

}  // namespace Corvane
