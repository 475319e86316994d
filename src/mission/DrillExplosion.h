#pragma once
// DrillExplosion: the explosion effect that ends a mission. One in the main
// scene, on its own object with an Animator and a SpriteRenderer; the explosion
// is hidden while at rest.
//
// StartAnimation() (bound to onStartExplosionAnimation, which both death paths
// raise right after their death event):
//   1. moves the explosion's object to the world position of the selected drill's
//      ExplosionAnchor, read at the call, so it follows wherever the drill is;
//   2. shows the explosion and sets the trigger "Explode" on the Animator.
// When the clip ends the Animator calls OnAnimationEnded(), which raises
// onDrillExploded (the mission's end), and then ReturnToRest(), which puts the
// Animator back in "Idle", clears a trigger set again while exploding and hides
// the explosion (its sprite cleared, so a later start never flashes the old final
// frame). Back at rest, the next mission's StartAnimation() plays it again.
//
// Calls while it is already under way only move it: two StartAnimation() in one
// frame (a trap while overheating) place it twice and play one explosion, which
// raises onDrillExploded once.
//
// MakeController builds the state machine this expects. Faults at run time, each
// one error line: no selected drill or no anchor -> it explodes where it stands;
// no Animator, or one that cannot play "Explode" -> onDrillExploded is raised at
// once, so the mission still ends.

#include "engine/animation/AnimatorController.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "engine/render/Sprite.h"

#include <string_view>
#include <vector>

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace Corvane::Data {
class SelectedDrill;
}
namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class DrillExplosion : public engine::Component {
 public:
  /// The Animator's trigger and state that play the explosion.
  static constexpr std::string_view ExplodeTrigger = "Explode";
  static constexpr std::string_view ExplodeState = "Explode";
  /// The state at rest: no clip, the explosion hidden.
  static constexpr std::string_view IdleState = "Idle";

  // -- Authored fields --
  /// The drill selected in the hangar; its DrillData names the anchor.
  Data::SelectedDrill* selectedDrill = nullptr;
  /// Raised when the explosion's clip has finished.
  Events::GameEvent* onDrillExploded = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("selectedDrill", selectedDrill);
    check.Require("onDrillExploded", onDrillExploded);
  }

  /// Places the explosion at the selected drill's anchor and plays it.
  void StartAnimation();
  /// Raises onDrillExploded.
  void OnAnimationEnded();
  /// Back to "Idle", the trigger cleared, the explosion hidden and its sprite cleared.
  void ReturnToRest();

  /// The explosion's state machine: "Idle" (default, no clip) and "Explode"
  /// (frames at framesPerSecond, played once), entered from any state by the
  /// trigger "Explode"; the end of "Explode" calls explosion's OnAnimationEnded()
  /// and then ReturnToRest(). The controller belongs with that explosion.
  static engine::AnimatorControllerPtr MakeController(std::vector<engine::SpritePtr> frames, float framesPerSecond,
                                                      DrillExplosion& explosion);

 protected:
  void Awake() override;
  void Start() override;

 private:
  /// The Animator on this object (looked up again if it was added late or replaced).
  engine::Animator* FindAnimator();
  void ShowExplosion(bool visible);
  void PlaceAtAnchor();

  engine::Weak<engine::Animator> animator_;
  bool exploding_ = false;
};

}  // namespace Corvane
