/*
 * Builds the state and transition tables that animators read. Names are resolved to indices when a
 * call is made, and states are only ever appended, so the indices held by transitions and the
 * default state stay valid. Each building method returns the controller, also after an error, so a
 * chain of calls carries on past a rejected one.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/log/Log.h"

#include <cassert>
#include <utility>

namespace engine {

AnimatorController& AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
  if (FindState(name) != kNoState) {
    log::Error("Animator state \"{0}\" already exists; the second one is ignored", name);
    return *this;
  }
  // Only a warning: the state is still added with its clip. A clip without frames is accepted
  // silently, and the negated test also catches a NaN rate.
  if (clip != nullptr && !clip->frames.empty() && !(clip->framesPerSecond > 0.0f)) {
    log::Error("Animator state \"{0}\": clip \"{1}\" has {2} frames per second and will not play", name,
               clip->name, clip->framesPerSecond);
  }
  // The negated form turns NaN into 0 as well.
  if (!(speed >= 0.0f)) {
    log::Error("Animator state \"{0}\": speed {1} is negative; using 0", name, speed);
    speed = 0.0f;
  }
  State state;
  state.name = std::move(name);
  state.clip = std::move(clip);
  state.speed = speed;
  states_.push_back(std::move(state));
  // Applies only while no default exists, so adding states after SetDefaultState does not override
  // that choice.
  if (defaultState_ == kNoState) defaultState_ = states_.size() - 1;
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      std::string trigger) {
  const std::size_t fromIndex = RequireState(from, "a transition");
  // Both names are looked up before either is tested, so a call with two unknown names logs both.
  const std::size_t toIndex = RequireState(to, "a transition");
  if (fromIndex == kNoState || toIndex == kNoState) return *this;
  transitions_.push_back({fromIndex, toIndex, std::move(trigger)});
  return *this;
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string_view to, std::string trigger) {
  const std::size_t toIndex = RequireState(to, "a transition");
  if (toIndex == kNoState) return *this;
  // An empty from marks the transition as leaving any state.
  transitions_.push_back({std::nullopt, toIndex, std::move(trigger)});
  return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
  const std::size_t index = RequireState(name, "the default state");
  if (index != kNoState) defaultState_ = index;
  return *this;
}

AnimatorController& AnimatorController::OnClipEnd(std::string_view state, Response response) {
  const std::size_t index = RequireState(state, "a clip-end response");
  if (index != kNoState) states_[index].onClipEnd = std::move(response);
  return *this;
}

std::size_t AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    // AddState refuses duplicate names, so the first match is the only one.
    if (states_[i].name == name) return i;
  }
  return kNoState;
}

const AnimatorController::State& AnimatorController::GetState(std::size_t index) const {
  // The assert disappears in builds with NDEBUG, so callers must pass a valid index and check for
  // kNoState themselves.
  assert(index < states_.size() && "AnimatorController::GetState: no state at that index");
  return states_[index];
}

std::size_t AnimatorController::RequireState(std::string_view name, std::string_view what) const {
  const std::size_t index = FindState(name);
  if (index == kNoState) {
    log::Error("Animator controller has no state \"{0}\" for {1}; ignored", name, what);
  }
  return index;
}

}  // namespace engine
