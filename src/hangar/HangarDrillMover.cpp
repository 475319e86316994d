/*
 * Moves a drill in a straight line, one step per frame, until it lands on its target. Initialize
 * supplies the target, speed and event, Update does the moving, and arrived_ marks the end for
 * both Update and IsSliding.
 */
#include "src/hangar/HangarDrillMover.h"

#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "src/core/GameEvent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane {
namespace {

// Around 5 the tolerance is 5e-6. Against a target of 0 it shrinks with the value, so 1e-5 is not
// near.
bool Near(float a, float b) {
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(a - b) <= tolerance;
}

}  // namespace

void HangarDrillMover::Initialize(engine::Vector3 target, float speed,
                                  Events::GameEvent* onDrillReachedHangarCenterEvent) {
  targetPosition = target;
  moveSpeed = speed;
  onDrillReachedHangarCenter = onDrillReachedHangarCenterEvent;
}

bool HangarDrillMover::IsSliding(const engine::GameObject& object) {
  for (const HangarDrillMover* mover : object.GetComponents<HangarDrillMover>()) {
    if (!mover->IsBeingDestroyed() && !mover->arrived_) return true;
  }
  return false;
}

void HangarDrillMover::Update() {
  if (arrived_) return;
  const engine::Vector3 position = transform().Position();
  const engine::Vector3 toTarget = targetPosition - position;
  const float distance = toTarget.Magnitude();
  const float step = moveSpeed * static_cast<float>(time().deltaTime);
  // At speed 10 and 0.02 s the step is 0.2, so a drill 0.15 away lands exactly instead of
  // overshooting.
  const engine::Vector3 next = distance <= step ? targetPosition : position + toTarget * (step / distance);
  transform().SetPosition(next);
  // z is not compared; the assignment below settles it.
  if (!Near(next.x, targetPosition.x) || !Near(next.y, targetPosition.y)) return;
  transform().SetPosition(targetPosition);
  // Set before Raise, so a handler that asks IsSliding no longer counts this mover.
  arrived_ = true;
  world().Destroy(this);
  if (onDrillReachedHangarCenter != nullptr) onDrillReachedHangarCenter->Raise();
}

}  // namespace Corvane
