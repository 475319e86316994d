/*
 * Computes the world disc afresh from the transform on each WorldShape call; SetRadius stores a
 * differing radius and flags the change.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  MarkShapeChanged();
}

ColliderShape2D CircleCollider2D::WorldShape() const {
  const Transform& t = transform();
  const Vector3 scale = t.LossyScale();
  ColliderShape2D shape;
  shape.kind = ColliderShape2D::Kind::Circle;
  shape.center = t.TransformPoint(Vector3(Offset())).XY();
  // Radius 0.5 at scale (-4, 2) gives 2, taken from the wider axis.
  shape.radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return shape;
}

}  // namespace engine
