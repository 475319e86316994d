#pragma once
// MoveController: on the drill's hull object (next to its DrillUpgradeData);
// smooths the shared horizontal input into the drill's horizontal speed and moves
// the drill by it, kept inside the level's side bounds. It starts switched off,
// so the drill does not move in the hangar; the mission cycle calls Enable() and
// Disable().
//
// The speed, currentHorizontalSpeed, is a displacement in world units per frame,
// not per second. Every frame while on (dt = the frame's deltaTime):
//   1. i <- horizontalInput, v <- currentHorizontalSpeed (last frame's speed, or
//      what a listener or a reset left there).
//   2. The Mode of the InputManager on the object tagged "InputManager" is read
//      (afresh each frame, so a change of mode counts from the next frame).
//   3. k <- SpeedWithSwipeControlScheme (75) in Swipe mode, else the drill's
//      CurrentSteerUpgrade (world units per second at full deflection).
//   4. target <- i x k x dt.
//   5. s <- SmoothDamp(v, target, velocitySmoothing, accelerationTime, dt).
//   6. Inside a slow zone (currentEffectZone) s <- s / SlowZoneFactor.
//   7. |s| < SpeedThreshold gives s <- 0.
//   8. currentHorizontalSpeed <- s (clamped, change event raised); then, when
//      set, onCheckForGroundCollisions is raised once: the ground check bound to
//      it (GroundCollisionDetector.CheckForCollisions) shortens the speed so the
//      hull stops flush against ground beside it.
//   9. The drill moves along world x by currentHorizontalSpeed read back.
//  10. Its world x is held to [LevelBoundsMinX, LevelBoundsMaxX]; the speed keeps
//      its value.
// The stored (halved, thresholded, checked) speed is next frame's v, so in a slow
// zone the halving compounds with the smoothing. velocitySmoothing is never
// reset, not even between missions.
//
// Missing pieces at run time: without the InputManager object (or its
// InputManager) Joystick mode is used; without a DrillUpgradeData the steer is 0.
// Each is one error line, the movement goes on.

#include "src/core/StepOrder.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

namespace Corvane::Data {
class CurrentEffectZone;
class FloatVariable;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class InputManager;

class MoveController : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::Movement;
  MoveController() { StartDisabled(); }  // switched on by Enable()

  /// Smallest world x of the drill's position.
  static constexpr float LevelBoundsMinX = -2.5f;
  /// Largest world x of the drill's position.
  static constexpr float LevelBoundsMaxX = 2.5f;
  /// A speed of smaller magnitude is stored as 0.
  static constexpr float SpeedThreshold = 0.001f;
  /// The speed is divided by it inside a slow zone.
  static constexpr float SlowZoneFactor = 2.0f;
  /// Speed factor of Swipe mode, in place of the steer stat.
  static constexpr float SpeedWithSwipeControlScheme = 75.0f;

  // -- Authored fields --
  Data::FloatVariable* horizontalInput = nullptr;
  /// The drill's horizontal displacement of the current frame (world units per frame).
  Data::FloatVariable* currentHorizontalSpeed = nullptr;
  Data::CurrentEffectZone* currentEffectZone = nullptr;
  /// Optional: raised between the speed's write and its read-back (step 8).
  Events::GameEvent* onCheckForGroundCollisions = nullptr;
  /// Seconds to reach the full speed: the smoothing time.
  float accelerationTime = 0.04f;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("horizontalInput", horizontalInput);
    check.Require("currentHorizontalSpeed", currentHorizontalSpeed);
    check.Require("currentEffectZone", currentEffectZone);
  }

  /// Switches the per-frame movement on.
  void Enable();
  /// Switches it off.
  void Disable();

  /// The smoothing state (rate of change of the speed) carried between frames.
  float VelocitySmoothing() const { return velocitySmoothing_; }

  /// The critically damped spring smoothing of current towards target with the
  /// smoothing time smoothTime (at least 0.0001) over one step of dt, without a
  /// speed limit; rate is the carried state, updated. Never overshoots the target.
  static float SmoothDamp(float current, float target, float& rate, float smoothTime, float dt);

 protected:
  void Update() override;

 private:
  /// The steer factor k of step 3.
  float SpeedFactor();

  engine::Weak<InputManager> inputManager_;  // the tagged object's, found again when it goes
  float velocitySmoothing_ = 0.0f;
};

}  // namespace Corvane
