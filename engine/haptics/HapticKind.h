#pragma once
// HapticKind: the feedback patterns the game asks for, and the record the Haptics
// service keeps of every request. The numbers are fixed: they are stored in
// authored data (a button's feedback, a pickup's feedback) and must not change.

#include <cstdint>
#include <string_view>

namespace engine {

enum class HapticKind : int {
  Selection = 0,     ///< a light tick: a button press, a list step
  Success = 1,       ///< something went right: a purchase, a mission won
  Warning = 2,       ///< attention: low fuel, a trap about to go off
  Failure = 3,       ///< something went wrong: the drill is destroyed
  LightImpact = 4,   ///< a small collision: a block broken
  MediumImpact = 5,  ///< a medium collision: a trap hit
  HeavyImpact = 6,   ///< a big collision: an explosion
  None = 7,          ///< no feedback (authored data that wants none)
};

/// "Selection", "Success", ... "None"; "?" for a number outside the list.
constexpr std::string_view ToString(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return "Selection";
    case HapticKind::Success: return "Success";
    case HapticKind::Warning: return "Warning";
    case HapticKind::Failure: return "Failure";
    case HapticKind::LightImpact: return "LightImpact";
    case HapticKind::MediumImpact: return "MediumImpact";
    case HapticKind::HeavyImpact: return "HeavyImpact";
    case HapticKind::None: return "None";
  }
  return "?";
}

/// Which entry point a request came through.
enum class HapticCall {
  Play,     ///< Haptics::Play(kind, allowFallback)
  Vibrate,  ///< Haptics::Vibrate(): one plain buzz
};

/// What became of a request.
enum class HapticOutcome {
  Played,       ///< the kind (or, for Vibrate, the buzz) was played
  FellBack,     ///< the kind could not be played; a plain buzz was played instead
  Unavailable,  ///< nothing could be played (no device, or no fallback allowed)
  Skipped,      ///< HapticKind::None, or a number outside the list: nothing to play
  Disabled,     ///< haptics are switched off
};

constexpr std::string_view ToString(HapticOutcome outcome) {
  switch (outcome) {
    case HapticOutcome::Played: return "Played";
    case HapticOutcome::FellBack: return "FellBack";
    case HapticOutcome::Unavailable: return "Unavailable";
    case HapticOutcome::Skipped: return "Skipped";
    case HapticOutcome::Disabled: return "Disabled";
  }
  return "?";
}

/// One request as recorded by the Haptics service.
struct HapticRequest {
  /// Engine frame count when it was asked (0 before the first frame).
  std::int64_t frame = 0;
  HapticCall call = HapticCall::Play;
  /// The kind asked for; None for Vibrate.
  HapticKind kind = HapticKind::None;
  /// Play's fallback flag; false for Vibrate.
  bool allowFallback = false;
  HapticOutcome outcome = HapticOutcome::Unavailable;

  constexpr bool operator==(const HapticRequest&) const = default;
};

}  // namespace engine
