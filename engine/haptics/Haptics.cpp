/*
 * Decides what becomes of each haptic request and keeps the history of them. Play and Vibrate each
 * walk a chain of tests, the switch first and the back end after it, until one outcome is settled.
 * Both then leave through Record, which traces and stores the request before handing the same
 * outcome back to the caller.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Engine.h"
#include "engine/haptics/RumbleHapticsBackend.h"
#include "engine/log/Trace.h"

namespace engine {

namespace {

// Relies on None having the highest number: 0 to 6 pass, while 7, 8 and -1 do not. A playable kind
// numbered after None would be skipped.
bool IsPlayableKind(HapticKind kind) {
  const int number = static_cast<int>(kind);
  return number >= static_cast<int>(HapticKind::Selection) && number < static_cast<int>(HapticKind::None);
}

}  // namespace

Haptics::Haptics(Engine& engine, HapticsOptions options)
    : engine_(engine),
      backend_(options.backend ? std::move(options.backend) : std::make_unique<RumbleHapticsBackend>()),
      recordLimit_(options.recordLimit),
      enabled_(options.enabled) {}

Haptics::~Haptics() = default;

HapticOutcome Haptics::Play(HapticKind kind, bool allowFallback) {
  HapticOutcome outcome = HapticOutcome::Unavailable;
  if (!enabled_) {
    outcome = HapticOutcome::Disabled;
  } else if (!IsPlayableKind(kind)) {
    outcome = HapticOutcome::Skipped;
  } else if (backend_->Play(kind)) {
    outcome = HapticOutcome::Played;
  } else if (allowFallback && backend_->Vibrate()) {
    outcome = HapticOutcome::FellBack;
  }
  return Record(HapticCall::Play, kind, allowFallback, outcome);
}

HapticOutcome Haptics::Vibrate() {
  HapticOutcome outcome = HapticOutcome::Unavailable;
  if (!enabled_) {
    outcome = HapticOutcome::Disabled;
  } else if (backend_->Vibrate()) {
    outcome = HapticOutcome::Played;
  }
  return Record(HapticCall::Vibrate, HapticKind::None, false, outcome);
}

HapticOutcome Haptics::Record(HapticCall call, HapticKind kind, bool allowFallback, HapticOutcome outcome) {
  if (trace::Enabled()) trace::Haptic(call == HapticCall::Vibrate ? std::string_view("Vibrate") : ToString(kind));
  if (recordLimit_ > 0) {
    // Making room first keeps the size within the limit. The outer test matters too: with a limit
    // of 0 this line would pop an empty deque.
    if (requests_.size() >= recordLimit_) requests_.pop_front();
    requests_.push_back({engine_.time().frameCount, call, kind, allowFallback, outcome});
  }
  return outcome;
}

}  // namespace engine
