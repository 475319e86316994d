#pragma once
// Animator: plays an AnimatorController on its object's SpriteRenderer. A
// component; the object owns it. It holds the controller (shared, immutable) and
// its own runtime state: the current state, how far its clip has played, the
// triggers that are set and a playback speed.
//
// Each Update, in this order:
//   1. Transitions: the first transition whose trigger is set is taken (any-state
//      transitions first, then those from the current state, each in the order
//      added). Its trigger is consumed and the target state is entered at once:
//      time 0, frame 0 shown. At most one transition per Update; a trigger no
//      transition from the current state uses stays set until it is used,
//      ResetTrigger clears it or the animator gets a new controller.
//   2. Playback: the state's clip advances by the frame's scaled time (time scale 0
//      freezes it) × Speed() × the state's speed. The renderer's sprite is set
//      whenever the frame changes. A looping clip starts over after its last
//      frame; a non-looping one holds its last frame once that has been shown for
//      its full duration.
//   3. Clip-end responses (AnimatorController::OnClipEnd): a non-looping clip's
//      runs once per play, when it reaches its end; a looping clip's runs once per
//      completed cycle (several in one Update when the step covers several
//      cycles). They run after the sprite has been set.
// A state entered by a transition advances in the same Update, exactly as if it
// had been entered with Play just before.
//
// Inside a clip-end response anything may happen to the animator: Play, SetTrigger,
// SetController, disabling it, deactivating or destroying its object. The animator
// stops working on the frame as soon as it has been disabled, deactivated,
// destroyed or sent to another state (further cycle ends of that Update are
// dropped); its memory stays valid until the end of the frame as for any
// component.
//
// The SpriteRenderer is looked up on the same object in Awake (and again later if
// it was missing then); an animator without one logs an error once and keeps
// playing its states without drawing anything. Disabling the animator freezes it
// on its current frame; enabling it again resumes where it was. Triggers may be
// set and Play called while it is disabled; they take effect when it runs again
// (Play shows the new state's first frame at once).

#include "engine/animation/AnimatorController.h"
#include "engine/object/Component.h"
#include "engine/object/Weak.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteRenderer;

class Animator : public Component {
 public:
  Animator() = default;
  /// An animator that plays controller, starting in its default state.
  explicit Animator(AnimatorControllerPtr controller);

  /// Replaces the controller: clears the triggers and enters the new default
  /// state (its first frame is shown at once once the animator is awake). nullptr
  /// stops all playback and leaves the sprite as it is.
  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& Controller() const { return controller_; }

  /// Sets a trigger; it stays set until a transition uses it or ResetTrigger.
  void SetTrigger(std::string_view name);
  /// Clears a trigger (nothing happens when it is not set).
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  /// Enters the named state from its start (restarting it if it is current): frame
  /// 0 is shown at once and its clip-end response may run again. An unknown name
  /// logs an error and changes nothing.
  void Play(std::string_view stateName);

  /// Playback speed: 1 plays at the clips' rates, 2 twice as fast, 0 freezes on
  /// the current frame. Negative values are treated as 0.
  float Speed() const { return speed_; }
  void SetSpeed(float speed);

  /// Name of the current state; empty without a controller or states.
  const std::string& CurrentStateName() const;
  /// True when the current state is the one named.
  bool IsInState(std::string_view stateName) const;
  /// Progress through the current state's clip: 0 at its start, 1 at its end. For
  /// a looping clip the integer part counts the completed cycles (2.25 is a
  /// quarter into the third). 0 for a state that does not play.
  float NormalizedTime() const;
  /// Index of the frame of the current clip the animator is on (0 for a state
  /// that does not play).
  std::size_t CurrentFrame() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  static constexpr std::size_t kNoFrame = static_cast<std::size_t>(-1);

  const AnimatorController::State* CurrentState() const;
  void EnterState(std::size_t index);
  bool TakeTransition(const AnimatorController& controller);
  void Advance(const AnimatorController::State& state, float deltaTime);
  void ShowFrame(const AnimationClip& clip, std::size_t frame);
  SpriteRenderer* Renderer();
  bool StillRunning(std::uint64_t entry) const;

  AnimatorControllerPtr controller_;
  std::size_t state_ = AnimatorController::kNoState;
  double position_ = 0.0;       // frames played in the current cycle
  std::uint64_t cycles_ = 0;    // completed cycles of a looping clip
  bool ended_ = false;          // a non-looping clip reached its end (its response ran)
  std::size_t shownFrame_ = kNoFrame;
  std::uint64_t entries_ = 0;   // bumped at every state entry
  std::vector<std::string> triggers_;
  float speed_ = 1.0f;
  Weak<SpriteRenderer> renderer_;
  bool awake_ = false;
  bool reportedMissingRenderer_ = false;
};

}  // namespace engine
