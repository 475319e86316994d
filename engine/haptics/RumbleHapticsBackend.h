#pragma once
// RumbleHapticsBackend: desktop haptics on a game controller's rumble motors.
//
// Owned by the Haptics service (made when no other back end is given). It holds
// SDL's game-controller subsystem while alive; when the subsystem cannot start
// (no input devices, CI) it simply has nothing to rumble and every request
// answers false: the game never fails for lack of a controller.
//
// The first attached controller that has rumble is used. It is looked for when a
// request comes and none is open, and dropped when it is detached, so a
// controller plugged in during play is picked up at the next request (SDL learns
// of hot-plugs when the input loop pumps events).
//
// Each kind maps to a fixed pattern: strength of the low-frequency (heavy) and
// high-frequency (light) motor, 0..1, and a length. Patterns() lists them; the
// impacts grow from light to heavy, Selection is the shortest tick and the plain
// buzz (Vibrate) is the longest.

#include "engine/haptics/HapticsBackend.h"

#include <cstdint>
#include <memory>

namespace engine {

/// One rumble: motor strengths 0..1 and a length.
struct RumblePattern {
  float lowFrequency = 0.0f;
  float highFrequency = 0.0f;
  std::uint32_t milliseconds = 0;
};

class RumbleHapticsBackend final : public HapticsBackend {
 public:
  /// Starts the game-controller subsystem (failure is logged, not fatal).
  RumbleHapticsBackend();
  ~RumbleHapticsBackend() override;
  RumbleHapticsBackend(const RumbleHapticsBackend&) = delete;
  RumbleHapticsBackend& operator=(const RumbleHapticsBackend&) = delete;

  std::string_view Name() const override { return "rumble"; }
  bool Play(HapticKind kind) override;
  bool Vibrate() override;

  /// True while a controller with rumble is open.
  bool HasController() const;

  /// The pattern for kind; a zero-length pattern for None.
  static constexpr RumblePattern PatternFor(HapticKind kind) {
    switch (kind) {
      case HapticKind::Selection: return {0.00f, 0.30f, 25};
      case HapticKind::Success: return {0.25f, 0.55f, 90};
      case HapticKind::Warning: return {0.45f, 0.45f, 140};
      case HapticKind::Failure: return {0.75f, 0.45f, 240};
      case HapticKind::LightImpact: return {0.20f, 0.35f, 40};
      case HapticKind::MediumImpact: return {0.45f, 0.55f, 70};
      case HapticKind::HeavyImpact: return {0.90f, 0.70f, 120};
      case HapticKind::None: break;
    }
    return {};
  }
  /// The plain buzz: both motors at 0.6 for 400 ms.
  static constexpr RumblePattern kVibrate{0.60f, 0.60f, 400};

 private:
  /// Rumbles the open controller (opening one first if needed).
  bool Rumble(const RumblePattern& pattern);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
