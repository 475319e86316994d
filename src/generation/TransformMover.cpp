/*
 * Shifts an object along its own axes each frame; direction is not normalised here, so its length
 * scales the speed.
 */
#include "src/generation/TransformMover.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

void TransformMover::Update() {
  const float step = speed * time().deltaTime;
  transform().Translate({direction.x * step, direction.y * step, 0.0f}, engine::Space::Self);
}

void TransformMover::Stop() { SetEnabled(false); }
