/*
 * Playback is kept as a fractional frame position within the current cycle plus a count of
 * completed cycles; the shown frame and the normalized time are derived from these. Entering a
 * state resets them and bumps an entry counter, which Advance compares after each looping response
 * to learn whether that response changed the state. Sprite changes pass through ShowFrame, which
 * does nothing until the frame index differs from the last one shown.
 */
#include "engine/animation/Animator.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Frame steps add up float frame times; a step that "divides evenly" (0.02 s at
// 25 frames per second) can land a hair short of a frame boundary. Positions
// within this many frames of a boundary count as on it.
constexpr double kBoundaryTolerance = 1e-4;

std::size_t FrameAt(double position, std::size_t frameCount) {
  const auto frame = static_cast<std::size_t>(std::floor(position + kBoundaryTolerance));
  return std::min(frame, frameCount - 1);
}

// The static string gives CurrentStateName something lasting to return by reference.
const std::string& NoStateName() {
  static const std::string empty;
  return empty;
}

}  // namespace

// Only the index is set here; the first frame is shown in Awake, once the renderer may be looked
// up.
Animator::Animator(AnimatorControllerPtr controller) : controller_(std::move(controller)) {
  if (controller_ != nullptr) state_ = controller_->DefaultState();
}

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  triggers_.clear();
  if (controller_ == nullptr || controller_->DefaultState() == AnimatorController::kNoState) {
    state_ = AnimatorController::kNoState;
    // Bumped although no state is entered, so that a cycle loop in Advance stops when its response
    // removed the controller.
    ++entries_;
    return;
  }
  EnterState(controller_->DefaultState());
}

void Animator::SetTrigger(std::string_view name) {
  // Each name is held once, so setting a trigger twice before an Update still allows only one
  // transition.
  if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
  std::erase_if(triggers_, [name](const std::string& trigger) { return trigger == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Play(std::string_view stateName) {
  const std::size_t index = controller_ != nullptr ? controller_->FindState(stateName) : AnimatorController::kNoState;
  if (index == AnimatorController::kNoState) {
    log::Error("Animator on {0} has no state \"{1}\" to play", gameObject().Name(), stateName);
    return;
  }
  EnterState(index);
}

// NaN fails the comparison too and becomes 0.
void Animator::SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

const std::string& Animator::CurrentStateName() const {
  const AnimatorController::State* state = CurrentState();
  return state != nullptr ? state->name : NoStateName();
}

bool Animator::IsInState(std::string_view stateName) const {
  const AnimatorController::State* state = CurrentState();
  return state != nullptr && state->name == stateName;
}

float Animator::NormalizedTime() const {
  const AnimatorController::State* state = CurrentState();
  if (state == nullptr || state->clip == nullptr || !state->clip->Playable()) return 0.0f;
  if (ended_) return 1.0f;
  const double frames = static_cast<double>(state->clip->FrameCount());
  // Two completed cycles and position 2 in an 8-frame clip give 2 + 2/8 = 2.25.
  return static_cast<float>(static_cast<double>(cycles_) + position_ / frames);
}

std::size_t Animator::CurrentFrame() const {
  const AnimatorController::State* state = CurrentState();
  if (state == nullptr || state->clip == nullptr || !state->clip->Playable()) return 0;
  const std::size_t count = state->clip->FrameCount();
  return ended_ ? count - 1 : FrameAt(position_, count);
}

void Animator::Awake() {
  // Must come first: until it is set, Renderer returns null without searching or logging.
  awake_ = true;
  Renderer();  // logs once when there is none
  if (const AnimatorController::State* state = CurrentState()) {
    if (state->clip != nullptr && state->clip->Playable()) ShowFrame(*state->clip, CurrentFrame());
  }
}

void Animator::Update() {
  if (controller_ == nullptr || state_ == AnimatorController::kNoState) return;
  // A response may hand this animator another controller; the one being played
  // (its states, clips and responses) stays alive until this Update returns.
  const AnimatorControllerPtr controller = controller_;
  TakeTransition(*controller);
  // state_ is read after TakeTransition, so a state just entered is the one that advances.
  Advance(controller->GetState(state_), time().deltaTime);
}

const AnimatorController::State* Animator::CurrentState() const {
  if (controller_ == nullptr || state_ >= controller_->States().size()) return nullptr;
  return &controller_->GetState(state_);
}

void Animator::EnterState(std::size_t index) {
  state_ = index;
  position_ = 0.0;
  cycles_ = 0;
  ended_ = false;
  // Forgetting the shown frame makes ShowFrame set the sprite even when the previous clip was also
  // on frame 0.
  shownFrame_ = kNoFrame;
  ++entries_;
  const AnimatorController::State& state = controller_->GetState(index);
  if (awake_ && state.clip != nullptr && state.clip->Playable()) ShowFrame(*state.clip, 0);
}

bool Animator::TakeTransition(const AnimatorController& controller) {
  if (triggers_.empty()) return false;
  const auto& transitions = controller.Transitions();
  for (const bool fromAnyState : {true, false}) {
    for (const AnimatorController::Transition& transition : transitions) {
      // An any-state transition into the current state is passed over, but one added explicitly
      // from a state to itself applies and restarts it.
      const bool applies = fromAnyState ? (!transition.from.has_value() && transition.to != state_)
                                        : (transition.from.has_value() && *transition.from == state_);
      if (!applies || !IsTriggerSet(transition.trigger)) continue;
      ResetTrigger(transition.trigger);
      EnterState(transition.to);
      return true;
    }
  }
  return false;
}

void Animator::Advance(const AnimatorController::State& state, float deltaTime) {
  if (ended_ || state.clip == nullptr || !state.clip->Playable()) return;
  const AnimationClip& clip = *state.clip;
  // The step is measured in frames: 0.02 s at speed 1, state speed 2 and 25 frames per second is
  // one frame.
  const double step = static_cast<double>(deltaTime) * static_cast<double>(speed_) *
                      static_cast<double>(state.speed) * static_cast<double>(clip.framesPerSecond);
  // Written as a negation so that a NaN step is rejected along with zero and negative ones.
  if (!(step > 0.0)) return;

  const std::size_t count = clip.FrameCount();
  const double frames = static_cast<double>(count);
  position_ += step;

  if (!clip.loop) {
    if (position_ + kBoundaryTolerance < frames) {
      ShowFrame(clip, FrameAt(position_, count));
      return;
    }
    // The last frame has had its full time: hold it and report the end, once.
    position_ = frames;
    // Set before the response runs: a Play inside it clears the flag, and setting it afterwards
    // would freeze the newly entered state.
    ended_ = true;
    ShowFrame(clip, count - 1);
    state.onClipEnd.Invoke();
    return;
  }

  // In a 4-frame clip, position 3.5 plus a step of 6 is 9.5: two cycles are completed, position
  // 1.5 remains, frame 1 is shown and the response runs twice.
  const double completed = std::floor((position_ + kBoundaryTolerance) / frames);
  // The tolerance can count a cycle as complete slightly early, leaving a tiny negative remainder;
  // the clamp keeps the position from going below 0.
  position_ = std::max(0.0, position_ - completed * frames);
  ShowFrame(clip, FrameAt(position_, count));
  const std::uint64_t entry = entries_;
  const auto cycleEnds = static_cast<std::uint64_t>(completed);
  for (std::uint64_t i = 0; i < cycleEnds; ++i) {
    ++cycles_;
    state.onClipEnd.Invoke();
    // Checked before the next increment, since a response that entered a state has reset cycles_
    // and the old cycles must not be counted there.
    if (!StillRunning(entry)) return;
  }
}

void Animator::ShowFrame(const AnimationClip& clip, std::size_t frame) {
  if (frame == shownFrame_) return;
  // Recorded even without a renderer, so one added later gets its sprite at the next frame change
  // or state entry.
  shownFrame_ = frame;
  if (SpriteRenderer* renderer = Renderer()) renderer->SetSprite(clip.frames[frame]);
}

SpriteRenderer* Animator::Renderer() {
  // The weak reference is empty before the first lookup and after the renderer is gone; both cases
  // lead to a new search.
  if (SpriteRenderer* renderer = renderer_.Get()) return renderer;
  if (!awake_) return nullptr;
  SpriteRenderer* found = gameObject().GetComponent<SpriteRenderer>();
  if (found != nullptr) {
    renderer_ = found;
  } else if (!reportedMissingRenderer_) {
    reportedMissingRenderer_ = true;
    log::Error("Animator on {0} has no SpriteRenderer on its object; nothing will be drawn", gameObject().Name());
  }
  return found;
}

bool Animator::StillRunning(std::uint64_t entry) const {
  // Comparing entries rather than state indices also catches a Play that restarted the same state.
  return entries_ == entry && IsActiveAndEnabled() && !gameObject().IsBeingDestroyed();
}

}  // namespace engine
