/*
 * Looks the collider up once in Awake and tests its bounds in Update.
 */
#include "src/core/LevelObjectDisabler.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Corvane {

void LevelObjectDisabler::Awake() { objectCollider = gameObject().GetComponent<engine::Collider2D>(); }

void LevelObjectDisabler::Update() {
  const engine::Collider2D* collider = objectCollider.Get();
  // A lower edge at -0.6 stays active; one at -0.5 retires.
  if (collider != nullptr && collider->Bounds().min.y >= maxY) Disable();
}

void LevelObjectDisabler::Disable() { gameObject().SetActive(false); }

}  // namespace Corvane
