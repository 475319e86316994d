#pragma once
// BoxCollider2D: a rectangle collider, Size() wide and high, centred on the
// object's pivot plus Offset(). Owned by its GameObject like any component; see
// Collider2D for registration and placement.
//
// In the world the box turns with the object's rotation about z and its size is
// multiplied by |LossyScale().x| and |LossyScale().y| (a mirrored object has the
// same box). Ground blocks are 1×1 boxes; effect zones are 1×1 boxes whose object
// is scaled to the zone's width and height.
//
// Queries between boxes see Box2D's polygon skin: two boxes whose outlines are
// up to about 0.02 apart count as overlapping (Physics2D explains).

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vector2 size) : size_(size) {}

  /// Width and height in the object's local units. Default 1×1. Negative
  /// components act as their absolute value.
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size);

  /// Centre, rotation and half size in the world, scale applied.
  ColliderShape2D WorldShape() const override;

 private:
  Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
