#pragma once
// ObjectMoveController: raises its object at a steady speed in world space and
// destroys it once it reaches a height. The mover of the template generator's
// marker and of the objects that generator and ObjectSpawner create (they are
// not pooled: the mover is what removes them).

#include "src/core/StepOrder.h"
#include "engine/object/Component.h"

namespace Corvane::Temp {

class ObjectMoveController : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::LevelMotion;
  // -- Authored fields --
  /// World height at or above which the object is destroyed.
  float maxY = 7.0f;
  /// World units per second, upwards.
  float moveSpeed = 7.5f;

  /// Destroys its object at once.
  void Disable();

 protected:
  /// Moves up by moveSpeed x deltaTime, then destroys the object at or above maxY.
  void Update() override;
};

}  // namespace Corvane::Temp
