#pragma once
// TransformMover: moves its object at a steady speed every frame while enabled.
// The level section template carries one, so the level rises past the drill.
// Owned by its object; Update moves it by direction × speed × deltaTime (scaled
// game time) along the object's own axes. Stop() disables it; the object stays
// where it is. Which event calls Stop is authored.
//
// In the global namespace, as the level's content refers to it.

#include "src/core/StepOrder.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"

class TransformMover : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::LevelMotion;
  // -- Authored fields --
  /// Direction of the motion, in the object's own axes. Up by default.
  engine::Vector2 direction = engine::Vector2::Up();
  /// World units per second.
  float speed = 7.5f;

  /// Disables the mover, which stops the motion.
  void Stop();

 protected:
  void Update() override;
};
