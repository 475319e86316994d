#pragma once
// LevelObjectDisabler: retires a level object when it has risen to the top of the
// play area. A component on pooled level objects (chosen per template), owned by
// its object. Awake remembers the collider of the same object; every Update while
// active, once the lowest edge of the collider's world bounds is at or above MaxY
// the object is deactivated, which returns it to its pool (and, a moment later,
// under its holder). Without a collider it does nothing.

#include "engine/object/Component.h"
#include "engine/object/Weak.h"

namespace engine {
class Collider2D;
}

namespace Corvane {

class LevelObjectDisabler : public engine::Component {
 public:
  /// World height at which an object is retired.
  static constexpr float maxY = -0.5f;

  /// Deactivates the object this component sits on.
  void Disable();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Weak<engine::Collider2D> objectCollider;
};

}  // namespace Corvane
