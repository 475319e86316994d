/*
 * Plays the explosion clip at the selected drill's anchor and then raises the event that ends the
 * mission. StartAnimation places the object, checks that the clip can run, shows the renderer and
 * sets the trigger; the controller built by MakeController calls back at the clip's end. The
 * exploding_ flag is true from a start that passed the check until ReturnToRest, and keeps Start
 * from hiding an explosion already under way.
 */
#include "src/mission/DrillExplosion.h"

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/hangar/DrillData.h"

#include <memory>
#include <utility>

namespace Corvane {

engine::AnimatorControllerPtr DrillExplosion::MakeController(std::vector<engine::SpritePtr> frames,
                                                             float framesPerSecond, DrillExplosion& explosion) {
  engine::Response onEnd;
  // Added in this order so that listeners to the announcement run while exploding_ is still true
  // and the renderer still on; the reset comes after them.
  onEnd.Add(explosion, CORVANE_OP(DrillExplosion, OnAnimationEnded));
  onEnd.Add(explosion, CORVANE_OP(DrillExplosion, ReturnToRest));
  auto controller = std::make_shared<engine::AnimatorController>();
  // The resting state has no clip, and the end callback is tied to the explosion state alone, so
  // resting announces nothing.
  controller->AddState(std::string(IdleState), nullptr)
      .AddState(std::string(ExplodeState),
                engine::MakeClip("drill_explosion", std::move(frames), framesPerSecond, /*loop=*/false))
      .AddAnyStateTransition(ExplodeState, std::string(ExplodeTrigger))
      .OnClipEnd(ExplodeState, std::move(onEnd))
      .SetDefaultState(IdleState);
  return controller;
}

void DrillExplosion::Awake() { animator_ = gameObject().GetComponent<engine::Animator>(); }

void DrillExplosion::Start() {
  // StartAnimation may be called before this component's first frame; hiding unconditionally would
  // then blank the running explosion.
  if (!exploding_) ShowExplosion(false);
}

engine::Animator* DrillExplosion::FindAnimator() {
  if (engine::Animator* animator = animator_.Get()) return animator;
  // Looked up again only when the weak reference is empty. The result can still be null, which
  // both callers test.
  animator_ = gameObject().GetComponent<engine::Animator>();
  return animator_.Get();
}

void DrillExplosion::ShowExplosion(bool visible) {
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr) return;
  // At rest the picture is dropped as well: shown again by the next StartAnimation,
  // the renderer draws nothing until the clip's first frame, never the last
  // explosion's final frame at the new place.
  if (!visible) renderer->SetSprite(nullptr);
  renderer->SetEnabled(visible);
}

void DrillExplosion::PlaceAtAnchor() {
  if (!ReferencePresent(*this, selectedDrill, "selectedDrill", "placing the explosion")) return;
  const DrillData* drill = selectedDrill->Drill();
  const engine::GameObject* anchor = drill != nullptr ? drill->ExplosionAnchor() : nullptr;
  if (anchor == nullptr) {
    engine::log::Error("object \"{0}\", component DrillExplosion: {1}; the explosion plays where it stands",
                       gameObject().Name(),
                       drill == nullptr ? "no drill is selected" : "the selected drill has no explosion anchor");
    return;
  }
  // Only the position is copied, once per call. The object is not attached to the drill, so it
  // stays put if the anchor moves during the clip.
  transform().SetPosition(anchor->transform().Position());
}

void DrillExplosion::StartAnimation() {
  PlaceAtAnchor();
  engine::Animator* animator = FindAnimator();
  // Each step of this chain falls back to null or kNoState, so a missing Animator, controller,
  // state or clip all end in the single test on the clip below.
  const engine::AnimatorController* controller = animator != nullptr ? animator->Controller().get() : nullptr;
  const std::size_t state = controller != nullptr ? controller->FindState(ExplodeState)
                                                  : engine::AnimatorController::kNoState;
  const engine::AnimationClip* clip =
      state != engine::AnimatorController::kNoState ? controller->GetState(state).clip.get() : nullptr;
  if (clip == nullptr || !clip->Playable()) {
    engine::log::Error("object \"{0}\", component DrillExplosion: {1}; the drill is announced exploded at once",
                       gameObject().Name(),
                       animator == nullptr ? "there is no Animator" : "its Animator cannot play \"Explode\"");
    // Announced directly because no clip end would come to do it. This call has changed neither
    // exploding_ nor the renderer, so it has nothing for ReturnToRest to undo.
    OnAnimationEnded();
    return;
  }
  exploding_ = true;
  ShowExplosion(true);
  animator->SetTrigger(ExplodeTrigger);
}

void DrillExplosion::OnAnimationEnded() {
  // An unset event ends only this method; ReturnToRest is a separate callback and still hides the
  // explosion.
  if (!ReferencePresent(*this, onDrillExploded, "onDrillExploded", "announcing the explosion")) return;
  onDrillExploded->Raise();
}

void DrillExplosion::ReturnToRest() {
  exploding_ = false;
  ShowExplosion(false);
  // Hiding is done before and outside this test, so the explosion disappears even when its
  // Animator is gone.
  if (engine::Animator* animator = FindAnimator()) {
    // A trigger left set by a second StartAnimation would fire the any-state transition out of the
    // resting state and play the explosion again.
    animator->ResetTrigger(ExplodeTrigger);
    animator->Play(IdleState);
  }
}

}  // namespace Corvane
