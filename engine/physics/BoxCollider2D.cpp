/*
 * Computes the world box afresh from the transform on each WorldShape call; SetSize stores a
 * differing size and flags the change.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/object/Transform.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  MarkShapeChanged();
}

ColliderShape2D BoxCollider2D::WorldShape() const {
  const Transform& t = transform();
  const Vector3 scale = t.LossyScale();
  ColliderShape2D shape;
  shape.kind = ColliderShape2D::Kind::Box;
  shape.center = t.TransformPoint(Vector3(Offset())).XY();
  shape.angleDegrees = t.Rotation();
  // Size (-2, 1) at scale (3, -1) gives half size (3, 0.5).
  shape.halfSize = {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
  return shape;
}

}  // namespace engine
