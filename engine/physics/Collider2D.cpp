/*
 * Links a collider's enabled state and its changes to the physics service, and does bounds and
 * point tests directly on WorldShape without asking that service. Enabling registers the collider,
 * which sets physics_. From then on setters and transform moves reach the service through
 * NoteChanged, which queues the collider for the next query.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Physics2D.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

void Collider2D::SetOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  MarkShapeChanged();
}

void Collider2D::MarkShapeChanged() {
  ++version_;
  // An unregistered collider has nothing to update: Register reads the current shape when it is
  // enabled.
  if (physics_ != nullptr) physics_->NoteChanged(*this);
}

void Collider2D::PoseWatch::OnTransformChanged() {
  if (collider_.physics_ != nullptr) collider_.physics_->NoteChanged(collider_);
}

Bounds2D Collider2D::Bounds() const {
  const ColliderShape2D shape = WorldShape();
  Vector2 extent;
  if (shape.kind == ColliderShape2D::Kind::Circle) {
    extent = {shape.radius, shape.radius};
  } else {
    const float radians = shape.angleDegrees * kDegToRad;
    const float cosine = std::fabs(std::cos(radians));
    const float sine = std::fabs(std::sin(radians));
    // Each half side is projected onto the world axes. Half size (2, 1) turned by 90 degrees gives
    // extent (1, 2).
    extent = {cosine * shape.halfSize.x + sine * shape.halfSize.y, sine * shape.halfSize.x + cosine * shape.halfSize.y};
  }
  return {shape.center - extent, shape.center + extent};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  const ColliderShape2D shape = WorldShape();
  const Vector2 d = point - shape.center;
  if (shape.kind == ColliderShape2D::Kind::Circle) return d.SqrMagnitude() <= shape.radius * shape.radius;
  // Into the box's own frame: rotate by -angle.
  const float radians = shape.angleDegrees * kDegToRad;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  const float localX = cosine * d.x + sine * d.y;
  const float localY = -sine * d.x + cosine * d.y;
  return std::fabs(localX) <= shape.halfSize.x && std::fabs(localY) <= shape.halfSize.y;
}

void Collider2D::OnEnable() {
  Physics2D* physics = world().HasEngine() ? engine().FindService<Physics2D>() : nullptr;
  if (physics == nullptr) {
    // The flag is not reset here, so enabling the collider repeatedly logs once.
    if (!reportedMissingService_) {
      reportedMissingService_ = true;
      log::Error("Collider on {0}: the engine has no Physics2D service; no query will find it", gameObject().Name());
    }
    return;
  }
  physics->Register(*this);
}

void Collider2D::OnDisable() {
  // The service's destructor clears physics_, so disabling a collider after that does nothing.
  if (physics_ != nullptr) physics_->Unregister(*this);
}

}  // namespace engine
