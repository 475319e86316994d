/*
 * Shortens the pending horizontal displacement when ground lies closer than the drill would
 * travel. Awake caches the hull collider and the mask, CheckForCollisions filters the calls, and
 * Check reads the shared speed, casts at most two rays and writes the result back into the same
 * variable. It must therefore run between the writing of the speed and its use.
 */
#include "src/mission/GroundCollisionDetector.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "src/core/FloatVariable.h"
#include "src/core/MissingReference.h"

#include <cmath>

namespace Corvane {

void GroundCollisionDetector::Awake() {
  SetEnabled(false);
  hullCollider_ = gameObject().GetComponent<engine::BoxCollider2D>();
  groundLayerMask = engine::LayerMask::FromNames({"Ground"});
}

void GroundCollisionDetector::CheckForCollisions() {
  // One event serves every drill; only the one in the level (active) is checked.
  if (checking_ || !gameObject().ActiveInHierarchy()) return;
  // The flag is handled here because Check has several early returns, none of which can then leave
  // it set.
  checking_ = true;
  Check();
  checking_ = false;
}

void GroundCollisionDetector::Check() {
  if (!ReferencePresent(*this, currentHorizontalSpeed, "currentHorizontalSpeed", "the ground check")) return;
  const float speed = currentHorizontalSpeed->Value();
  // Zero has no direction; the choice of dir below would treat it as leftward.
  if (speed == 0.0f) return;
  const engine::BoxCollider2D* hull = hullCollider_.Get();
  if (!ReferencePresent(*this, hull, "hullCollider", "the ground check")) return;
  engine::Physics2D* physics = engine().FindService<engine::Physics2D>();
  if (!ReferencePresent(*this, physics, "Physics2D", "the ground check")) return;

  const float dir = speed > 0.0f ? 1.0f : -1.0f;
  // At speed -0.30 the reach is 0.32; a hit at 0.12 leaves a gap of 0.10, so the speed becomes
  // -0.10.
  const float reach = std::fabs(speed) + RaycastOffset;
  const engine::Bounds2D bounds = hull->Bounds();
  const float originX = dir > 0.0f ? bounds.max.x - RaycastOffset : bounds.min.x + RaycastOffset;
  const engine::Vector2 direction{dir, 0.0f};
  for (const float originY : {bounds.max.y, bounds.min.y}) {
    const engine::RaycastHit2D hit = physics->Raycast({originX, originY}, direction, reach, groundLayerMask);
    if (hit) {
      currentHorizontalSpeed->SetValue(dir * (hit.distance - RaycastOffset));
      return;
    }
  }
}

}  // namespace Corvane
