/*
 * Lifts an object each frame until a height limit destroys it.
 */
#include "src/generation/ObjectMoveController.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"

namespace Corvane::Temp {

void ObjectMoveController::Update() {
  transform().Translate({0.0f, moveSpeed * time().deltaTime, 0.0f}, engine::Space::World);
  // Tested after the move: with the defaults, a 0.1 s frame from 6.5 reaches 7.25 and destroys the
  // object.
  if (transform().Position().y >= maxY) world().Destroy(&gameObject());
}

void ObjectMoveController::Disable() { world().Destroy(&gameObject()); }

}  // namespace Corvane::Temp
