#pragma once
// AnimatorController: the authored part of an animation state machine. It names
// the states (each plays a clip at its own speed and may carry a clip-end
// response), the default state and the trigger transitions between them:
//
//   AnimatorController c;
//   c.AddState("Idle", idleClip)
//    .AddState("Drilling", spinClip, 2.0f)
//    .AddState("Explode", explosionClip)
//    .AddTransition("Idle", "Drilling", "Dig")
//    .AddAnyStateTransition("Explode", "Explode")
//    .OnClipEnd("Explode", onExploded)      // Response: runs when the clip ends
//    .SetDefaultState("Idle");
//   animator.SetController(std::make_shared<const AnimatorController>(std::move(c)));
//
// A controller is a value built once (by a scene builder or template) and then
// shared, immutable, by the Animators that play it (AnimatorControllerPtr); each
// Animator keeps its own current state, time and triggers. States are referred to
// by name and must be added before the transitions and responses that name them;
// a name that is not known logs an error and the call is ignored.
//
// Clip-end responses hold their targets weakly (see Response): a controller whose
// responses call one drill's components belongs with that drill, while one without
// responses can be shared by any number of objects.

#include "engine/animation/AnimationClip.h"
#include "engine/event/Response.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController {
 public:
  /// What FindState returns for a name it does not know.
  static constexpr std::size_t kNoState = std::numeric_limits<std::size_t>::max();

  struct State {
    std::string name;
    /// The clip played; a state without a (playable) clip leaves the sprite alone
    /// and never reaches an end.
    AnimationClipPtr clip;
    /// Multiplies the animator's speed while in this state; never negative.
    float speed = 1.0f;
    /// Runs when the clip reaches its end: once per play of a non-looping clip,
    /// once per completed cycle of a looping one.
    Response onClipEnd;
  };

  struct Transition {
    /// The state it leaves, or none for a transition from any state.
    std::optional<std::size_t> from;
    std::size_t to = 0;
    /// The trigger that takes it; consumed when it is taken.
    std::string trigger;
  };

  /// Adds a state playing clip at speed times the animator's speed. The first
  /// state added is the default one until SetDefaultState says otherwise. A
  /// duplicate name logs an error and is ignored; a negative speed logs an error
  /// and is taken as 0.
  AnimatorController& AddState(std::string name, AnimationClipPtr clip, float speed = 1.0f);

  /// Adds a transition from one state to another, taken when trigger is set.
  AnimatorController& AddTransition(std::string_view from, std::string_view to, std::string trigger);

  /// Adds a transition from whichever state is current to `to`, taken when
  /// trigger is set. It is never taken while `to` is already the current state
  /// (use Animator::Play to restart a state); the trigger then stays set.
  AnimatorController& AddAnyStateTransition(std::string_view to, std::string trigger);

  /// The state an Animator enters when it starts or gets this controller.
  AnimatorController& SetDefaultState(std::string_view name);

  /// Sets the response run when the state's clip reaches its end (replacing any
  /// earlier one; put several calls into one Response).
  AnimatorController& OnClipEnd(std::string_view state, Response response);

  /// Index of the state named name, or kNoState.
  std::size_t FindState(std::string_view name) const;
  /// The state at index (from FindState); asserts on a bad index.
  const State& GetState(std::size_t index) const;
  const std::vector<State>& States() const { return states_; }
  /// Every transition, in the order added.
  const std::vector<Transition>& Transitions() const { return transitions_; }
  /// Index of the default state, or kNoState for a controller without states.
  std::size_t DefaultState() const { return defaultState_; }

 private:
  std::size_t RequireState(std::string_view name, std::string_view what) const;

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::size_t defaultState_ = kNoState;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
