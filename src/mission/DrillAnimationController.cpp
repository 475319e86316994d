/*
 * Gathers the drill's animators once and then drives them all with one playback speed. Awake fills
 * weak references from the object and its children, and Start freezes what was found, so it relies
 * on Awake having run. Enabling and disabling both go through SetAnimators and differ only in the
 * speed and in whether the secondary renderers are on.
 */
#include "src/mission/DrillAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/MissingReference.h"

namespace Corvane {
namespace {

constexpr const char* HullField = "hullAnimator";
constexpr const char* DrillField = "drillAnimator";

}  // namespace

void DrillAnimationController::Awake() {
  const engine::GameObject& drill = gameObject();
  hullAnimator_ = drill.GetComponent<engine::Animator>();
  // Reported now, under the field's name, so later uses of the same gap stay quiet.
  if (hullAnimator_.Get() == nullptr) ReportMissingReference(*this, HullField, "animating the hull");
  // The count is tested first because a drill without children has no child 0 to ask.
  engine::Animator* bit = drill.ChildCount() > 0 ? drill.GetChild(0).GetComponent<engine::Animator>() : nullptr;
  drillAnimator_ = bit;
  if (bit == nullptr) ReportMissingReference(*this, DrillField, "animating the drill bit (child 0)");

  // Clearing first keeps a repeated run from listing the same children twice.
  secondaryAnimators_.clear();
  for (std::size_t i = 1; i < drill.ChildCount(); ++i) {
    const engine::GameObject& child = drill.GetChild(i);
    auto* animator = child.GetComponent<engine::Animator>();
    if (animator == nullptr) continue;
    auto* renderer = child.GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
      engine::log::Error("object \"{0}\", component DrillAnimationController: secondary effect \"{1}\" has an "
                         "Animator but no SpriteRenderer; it is never shown or hidden",
                         drill.Name(), child.Name());
    }
    // The entry is kept even with a null renderer, so the effect's animator still follows the
    // speed and only the show or hide step is skipped.
    secondaryAnimators_.push_back({animator, renderer});
  }
}

void DrillAnimationController::EnableAnimators() { SetAnimators(1.0f, true); }

void DrillAnimationController::DisableAnimators() { SetAnimators(0.0f, false); }

void DrillAnimationController::SetAnimators(float speed, bool showSecondary) {
  // Hull and bit are tested separately, so one missing animator does not stop the other or the
  // secondary effects.
  if (ReferencePresent(*this, hullAnimator_, HullField, "animating the hull")) hullAnimator_.Get()->SetSpeed(speed);
  if (ReferencePresent(*this, drillAnimator_, DrillField, "animating the drill bit (child 0)")) {
    drillAnimator_.Get()->SetSpeed(speed);
  }
  for (const SecondaryAnimator& secondary : secondaryAnimators_) {
    if (engine::Animator* animator = secondary.animator.Get()) animator->SetSpeed(speed);
    if (engine::SpriteRenderer* renderer = secondary.renderer.Get()) renderer->SetEnabled(showSecondary);
  }
}

}  // namespace Corvane
