/*
 * Turns shared input into a smoothed sideways step and applies it to the transform. Update gets a
 * factor from SpeedFactor, runs the stored speed through SmoothDamp, adjusts the result, publishes
 * it and raises the ground event before moving. Two values carry over between frames: the shared
 * speed, which others may rewrite, and the private velocitySmoothing_.
 */
#include "src/mission/MoveController.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "src/core/FloatVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/hangar/DrillUpgradeData.h"
#include "src/mission/EffectZone.h"
#include "src/mission/InputManager.h"

#include <algorithm>
#include <cmath>

namespace Corvane {

void MoveController::Enable() {
  SetEnabled(true);
}

void MoveController::Disable() {
  SetEnabled(false);
}

float MoveController::SmoothDamp(float current, float target, float& rate, float smoothTime, float dt) {
  // The floor keeps the division below finite when accelerationTime is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (rate + omega * change) * dt;
  rate = (rate - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Both sides agree once output has passed target in the direction of travel, as with 1.02 on the
  // way from 0 to 1. Clearing rate stops leftover momentum from carrying into the next step.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    rate = 0.0f;
  }
  return output;
}

float MoveController::SpeedFactor() {
  InputManager* manager = inputManager_.Get();
  // The tag is looked up again only when the manager found before is gone or has
  // lost it; its Mode is read every frame either way.
  if (manager == nullptr || !manager->gameObject().ActiveInHierarchy() ||
      !manager->gameObject().CompareTag(InputManager::TagName)) {
    const engine::GameObject* tagged = world().FindWithTag(InputManager::TagName);
    manager = tagged != nullptr ? tagged->GetComponent<InputManager>() : nullptr;
    inputManager_ = manager;
  }
  // A missing manager short-circuits into this branch, so Mode is not called on null.
  if (!ReferencePresent(*this, manager, "InputManager", "reading the control mode (Joystick mode is used)") ||
      manager->Mode() != InputManager::ControlMode::Swipe) {
    const DrillUpgradeData* upgrades = gameObject().GetComponent<DrillUpgradeData>();
    if (!ReferencePresent(*this, upgrades, "DrillUpgradeData", "the steer stat (0 is used)")) return 0.0f;
    return upgrades->CurrentSteerUpgrade();
  }
  return SpeedWithSwipeControlScheme;
}

void MoveController::Update() {
  if (!ReferencePresent(*this, horizontalInput, "horizontalInput", "the movement") ||
      !ReferencePresent(*this, currentHorizontalSpeed, "currentHorizontalSpeed", "the movement")) {
    return;
  }
  const float dt = time().deltaTime;
  const float input = horizontalInput->Value();
  const float speed = currentHorizontalSpeed->Value();
  // At full input in Swipe mode with dt 0.02 this is 1 x 75 x 0.02 = 1.5 units for the frame.
  const float target = input * SpeedFactor() * dt;
  float next = SmoothDamp(speed, target, velocitySmoothing_, accelerationTime, dt);
  if (ReferencePresent(*this, currentEffectZone, "currentEffectZone", "the slow zone check")) {
    const EffectZone* zone = currentEffectZone->Zone();
    if (zone != nullptr && zone->ZoneType() == EffectZoneType::Slow) next /= SlowZoneFactor;
  }
  // Tested after the slow zone division, so 0.0015 is kept outside a slow zone but becomes
  // 0.00075, and then 0, inside one.
  if (std::fabs(next) < SpeedThreshold) next = 0.0f;
  currentHorizontalSpeed->SetValue(next);
  if (onCheckForGroundCollisions != nullptr) onCheckForGroundCollisions->Raise();

  engine::Vector3 position = transform().Position();
  // Only the position is clamped: from x 2.4 a speed of 0.3 ends at 2.5.
  position.x = std::clamp(position.x + currentHorizontalSpeed->Value(), LevelBoundsMinX, LevelBoundsMaxX);
  transform().SetPosition(position);
}

}  // namespace Corvane
