#pragma once
// HangarDrillMover: slides a drill of the hangar carousel to a target point at a
// fixed speed, then removes itself. Added at run time by DrillSelector to the
// outgoing and the incoming drill of a swipe; while a drill carries one (that
// is not being removed) a slide is under way and the selector ignores swipes.
//
// Every frame: the drill moves straight towards targetPosition by at most
// moveSpeed x the frame's deltaTime. Once its x and y equal the target's (each
// within a relative tolerance of 1e-6, with an absolute floor of eight times
// the smallest positive float) it is put exactly on the target, the mover
// destroys itself (gone from the next frame on) and, when set,
// onDrillReachedHangarCenter is raised, once.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class HangarDrillMover : public engine::Component {
 public:
  /// Optional: raised on arrival (the incoming drill's mover only).
  Events::GameEvent* onDrillReachedHangarCenter = nullptr;
  engine::Vector3 targetPosition;
  /// World units per second.
  float moveSpeed = 0.0f;

  void Initialize(engine::Vector3 target, float speed, Events::GameEvent* onDrillReachedHangarCenterEvent);

  /// True when object carries a mover that is not being removed: it is sliding.
  static bool IsSliding(const engine::GameObject& object);

 protected:
  void Update() override;

 private:
  bool arrived_ = false;
};

}  // namespace Corvane
