#pragma once
// CircleCollider2D: a disc collider of Radius() around the object's pivot plus
// Offset(). Owned by its GameObject like any component; see Collider2D for
// registration and placement.
//
// In the world the radius is multiplied by the larger of |LossyScale().x| and
// |LossyScale().y|, so a non-uniformly scaled circle stays a circle that covers
// the wider axis. Circles have no skin: overlap tests against other circles and
// point tests are exact; against a box only the box's skin (0.01) counts.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}

  /// Radius in the object's local units. Default 0.5. A negative radius acts as
  /// its absolute value.
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  /// Centre and radius in the world, scale applied.
  ColliderShape2D WorldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
