#pragma once
// DrillAnimationController: runs or freezes one drill's animations. On every
// drill's object (the hull); the drill bit is the object's first child, and any
// later child carrying an Animator is a secondary effect (exhaust, sparks) drawn
// by its own SpriteRenderer.
//
// On creation (Awake) it collects, once:
//   hull       the Animator on its own object;
//   drill bit  the Animator on child 0;
//   secondary  the Animators on children 1 to the last, in child order (children
//              without one are skipped), each with its child's SpriteRenderer.
// A missing hull or bit Animator, or a secondary child without a SpriteRenderer,
// is an authoring fault: one error line, and the rest works as collected.
//
// On its first frame it calls DisableAnimators(), so every drill stands still in
// the hangar with its secondary effects hidden. Responses:
//   EnableAnimators()   playback speed 1 on hull and bit, then on each secondary
//                       in order, each secondary's renderer switched on
//                       (bound to onStartDrillAnimation);
//   DisableAnimators()  the same with speed 0 and the renderers switched off; hull
//                       and bit stay visible, frozen on their current frame.
// An animator or renderer destroyed since it was collected is skipped.

#include "engine/object/Component.h"
#include "engine/object/Weak.h"

#include <span>
#include <vector>

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace Corvane {

class DrillAnimationController : public engine::Component {
 public:
  /// One secondary effect: its Animator and the renderer that shows it.
  struct SecondaryAnimator {
    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::SpriteRenderer> renderer;
  };

  /// Runs every animation of the drill and shows the secondary effects.
  void EnableAnimators();
  /// Freezes every animation of the drill and hides the secondary effects.
  void DisableAnimators();

  /// The hull's Animator (empty when there was none).
  const engine::Weak<engine::Animator>& HullAnimator() const { return hullAnimator_; }
  /// The drill bit's Animator (empty when child 0 had none).
  const engine::Weak<engine::Animator>& DrillAnimator() const { return drillAnimator_; }
  /// The secondary effects, in child order.
  std::span<const SecondaryAnimator> SecondaryAnimators() const { return secondaryAnimators_; }

 protected:
  void Awake() override;
  void Start() override { DisableAnimators(); }

 private:
  void SetAnimators(float speed, bool showSecondary);

  engine::Weak<engine::Animator> hullAnimator_;
  engine::Weak<engine::Animator> drillAnimator_;
  std::vector<SecondaryAnimator> secondaryAnimators_;
};

}  // namespace Corvane
