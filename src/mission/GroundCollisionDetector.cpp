/*
 * Caps the shared horizontal speed by the free gap to the ground beside the hull.
 * CheckForCollisions guards against re-entry and hands over to Check, which takes one snapshot of
 * the hull and bit and passes it to Limit, once for the movement and again if the result reverses.
 * Limit asks GroundAhead about the two leading corners and turns the nearer distance into a signed
 * speed. An empty optional means nothing is in the way, which differs from a distance of 0.
 */
#include "src/mission/GroundCollisionDetector.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "src/core/FloatVariable.h"
#include "src/core/MissingReference.h"

#include <array>
#include <cmath>
#include <span>

namespace Corvane {

void GroundCollisionDetector::Awake() {
  SetEnabled(false);
  hullCollider_ = gameObject().GetComponent<engine::BoxCollider2D>();
  if (gameObject().ChildCount() > 0) bitCollider_ = gameObject().GetChild(0).GetComponent<engine::BoxCollider2D>();
  groundLayerMask = engine::LayerMask::FromNames({"Ground"});
}

void GroundCollisionDetector::CheckForCollisions() {
  // One event serves every drill; only the one in the level (active) is checked.
  if (checking_ || !gameObject().ActiveInHierarchy()) return;
  // Check has several early returns, so the flag is set and cleared out here, where each of them
  // passes.
  checking_ = true;
  Check();
  checking_ = false;
}

void GroundCollisionDetector::Check() {
  if (!ReferencePresent(*this, currentHorizontalSpeed, "currentHorizontalSpeed", "the ground check")) return;
  const float speed = currentHorizontalSpeed->Value();
  // Limit would take a speed of 0 for a movement to the left, so a resting drill has to leave
  // here.
  if (speed == 0.0f) return;
  const engine::BoxCollider2D* hull = hullCollider_.Get();
  if (!ReferencePresent(*this, hull, "hullCollider", "the ground check")) return;
  engine::Physics2D* physics = engine().FindService<engine::Physics2D>();
  if (!ReferencePresent(*this, physics, "Physics2D", "the ground check")) return;

  const Shape shape{hull->Bounds(), BitSpan()};
  const std::optional<float> limited = Limit(*physics, speed, shape);
  if (!limited) return;
  float result = *limited;
  // A step back goes the other way: ground behind the hull limits it in turn,
  // and with no room behind either the hull stays where it is.
  if (result != 0.0f && (result > 0.0f) != (speed > 0.0f)) {
    const std::optional<float> back = Limit(*physics, result, shape);
    // With a step back of -0.02, ground 0.005 behind the hull gives -0.005, which is kept; ground
    // in the trailing corner gives +0.02, whose opposite sign makes the result 0.
    if (back) result = (*back > 0.0f) == (result > 0.0f) ? *back : 0.0f;
  }
  currentHorizontalSpeed->SetValue(result);
}

std::optional<GroundCollisionDetector::Span> GroundCollisionDetector::BitSpan() const {
  const engine::BoxCollider2D* bit = bitCollider_.Get();
  if (bit == nullptr) return std::nullopt;
  const engine::Bounds2D bounds = bit->Bounds();
  return Span{bounds.min.x, bounds.max.x};
}

std::optional<float> GroundCollisionDetector::Limit(engine::Physics2D& physics, float speed,
                                                    const Shape& shape) const {
  const engine::Bounds2D& hull = shape.hull;
  const float dir = speed > 0.0f ? 1.0f : -1.0f;
  const float reach = std::fabs(speed) + RaycastOffset;
  const float originX = dir > 0.0f ? hull.max.x - RaycastOffset : hull.min.x + RaycastOffset;
  std::optional<float> nearest;
  for (const float originY : {hull.max.y, hull.min.y}) {
    const std::optional<float> ahead = GroundAhead(physics, {originX, originY}, dir, reach, shape);
    if (ahead && (!nearest || *ahead < *nearest)) nearest = ahead;
    if (nearest == 0.0f) break;  // already inside: nothing can be nearer
  }
  if (!nearest) return std::nullopt;
  // With the hull's right edge at 5, speed 0.1 and ground at 5.05, the ray starts at 4.98, reaches
  // 0.12 and hits at 0.07, leaving 0.05. A hit lies within reach, so the result never exceeds the
  // requested speed.
  return dir * (*nearest - RaycastOffset);
}

std::optional<float> GroundCollisionDetector::GroundAhead(engine::Physics2D& physics, engine::Vector2 origin,
                                                          float dir, float reach, const Shape& shape) const {
  std::array<engine::Collider2D*, MaxGroundAtAPoint> holding{};
  const int found = physics.OverlapPoint(origin, groundLayerMask, holding);
  for (const engine::Collider2D* ground : std::span(holding).first(static_cast<std::size_t>(found))) {
    const engine::Bounds2D block = ground->Bounds();
    // Strict comparisons: a floor whose top equals the hull's bottom is not level with it, so it
    // does not block sliding along.
    const bool levelWithHull = block.min.y < shape.hull.max.y && block.max.y > shape.hull.min.y;
    const bool inBitsPath = shape.bit && block.min.x < shape.bit->max && block.max.x > shape.bit->min;
    if (levelWithHull && !inBitsPath) return 0.0f;
  }
  const engine::RaycastHit2D hit = physics.Raycast(origin, {dir, 0.0f}, reach, groundLayerMask);
  if (!hit) return std::nullopt;
  return hit.distance;
}

}  // namespace Corvane
