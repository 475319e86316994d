#include "src/hangar/OfflineIncomeCalculator.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/hangar/SaturatingInt.h"

#include <algorithm>
#include <charconv>

namespace Corvane {
namespace {

constexpr std::uint64_t kKindBits = std::uint64_t{3} << 62;
constexpr std::uint64_t kLocalMark = std::uint64_t{1} << 63;
constexpr std::uint64_t kTicksMask = ~kKindBits;

}  // namespace

void OfflineIncomeCalculator::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("offlineIncomePerMinute", offlineIncomePerMinute);
  check.Require("offlineIncome", offlineIncome);
  check.Require("onOfflineIncomeCalculated", onOfflineIncomeCalculated);
}

int OfflineIncomeCalculator::MinutesAway(engine::DateTime then, engine::DateTime now) {
  const engine::TimeSpan away = now.ToUniversalTime() - then.ToUniversalTime();
  if (away.Ticks() <= 0) return 0;
  const std::int64_t minutes = away.Ticks() / engine::TimeSpan::TicksPerMinute;
  return static_cast<int>(std::min<std::int64_t>(minutes, MaxMinutes));
}

std::string OfflineIncomeCalculator::FormatStoredTime(engine::DateTime time) {
  // The local-time form, made from the UTC instant itself: going through the
  // local time would be ambiguous in the hour a clock change repeats.
  const auto utcTicks = static_cast<std::uint64_t>(time.ToUniversalTime().Ticks());
  return std::to_string(static_cast<std::int64_t>((utcTicks & kTicksMask) | kLocalMark));
}

std::optional<engine::DateTime> OfflineIncomeCalculator::ParseStoredTime(std::string_view text) {
  std::int64_t data = 0;
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), data);
  if (code != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const auto bits = static_cast<std::uint64_t>(data);
  if ((bits & kKindBits) == kLocalMark) {
    // The UTC instant is in bits 0 to 61. Values near the ends of the range are
    // stored masked (DateTime.h) and are no time a player left at.
    const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (ticks > engine::DateTime::MaxTicks) return std::nullopt;
    return engine::DateTime(ticks, engine::DateTimeKind::Utc);
  }
  const std::optional<engine::DateTime> time = engine::DateTime::TryFromBinary(data);
  if (!time) return std::nullopt;
  return time->ToUniversalTime();
}

void OfflineIncomeCalculator::StoreNow(bool save) {
  engine::PreferenceStore& store = engine().prefs();
  const engine::DateTime now = engine().clock().UtcNow();
  // Never backwards: a clock set back leaves the later time stored.
  const engine::DateTime stored = lastStored_ && *lastStored_ > now ? *lastStored_ : now;
  store.SetString(LastLaunchDateTimeKey, FormatStoredTime(stored));
  lastStored_ = stored;
  if (save) store.RequestSave();  // at once, or at the end of the step it is in
}

int OfflineIncomeCalculator::ReadPending(int most) const {
  const engine::PreferenceStore& store = engine().prefs();
  const std::string_view key = PendingOfflineIncomeKey;
  if (!store.HasKey(key)) return 0;
  // GetInt gives its default for a value of another type; two defaults tell.
  const int pending = store.GetInt(key, 0);
  if (pending != store.GetInt(key, 1)) {
    engine::log::Error("OfflineIncomeCalculator: \"{0}\" does not hold an int; no pending income is offered", key);
    return 0;
  }
  if (pending < 0) {
    engine::log::Error("OfflineIncomeCalculator: \"{0}\" holds {1}, below 0; no pending income is offered", key,
                       pending);
    return 0;
  }
  if (pending > most) {
    engine::log::Error(
        "OfflineIncomeCalculator: \"{0}\" holds {1}, more than one absence earns ({2}); {2} is offered", key,
        pending, most);
    return most;
  }
  return pending;
}

void OfflineIncomeCalculator::OnGameStarted() {
  if (workedOut_) {
    engine::log::Info("OfflineIncomeCalculator: the offline income of this start has been worked out already");
    return;
  }
  workedOut_ = true;
  engine::PreferenceStore& store = engine().prefs();
  const int perMinute = offlineIncomePerMinute != nullptr ? std::max(offlineIncomePerMinute->Value(), 0) : 0;
  const int most = Utility::SaturatingMultiply(MaxMinutes, perMinute);
  const int pending = ReadPending(most);

  std::optional<engine::DateTime> then;
  if (store.HasKey(LastLaunchDateTimeKey)) {
    then = ParseStoredTime(store.GetString(LastLaunchDateTimeKey, ""));
    if (!then) {
      engine::log::Error("OfflineIncomeCalculator: \"{0}\" does not hold a stored time; taken as a first start",
                         LastLaunchDateTimeKey);
    }
  }
  const engine::DateTime now = engine().clock().UtcNow();
  if (then && now < *then) {
    engine::log::Info(
        "OfflineIncomeCalculator: the clock is {0} minutes behind \"{1}\"; no absence counts until it passes it",
        (*then - now).Ticks() / engine::TimeSpan::TicksPerMinute, LastLaunchDateTimeKey);
  }
  const int minutes = then ? MinutesAway(*then, now) : 0;
  const int earned = Utility::SaturatingMultiply(minutes, perMinute);
  const int offer = Utility::SaturatingAdd(pending, earned);
  // The absence is settled now, whatever it earned, and what it offers is kept
  // until claimed: both in one save.
  lastStored_ = then;  // a stored time later than the clock stays
  if (offer > 0) {
    store.SetInt(PendingOfflineIncomeKey, offer);
  } else if (store.HasKey(PendingOfflineIncomeKey)) {
    store.DeleteKey(PendingOfflineIncomeKey);
  }
  StoreNow(then.has_value());  // a first start is saved by the next save
  if (offer == 0 || offlineIncome == nullptr) return;
  engine::log::Info("OfflineIncomeCalculator: {0} minutes away earned {1}; {2} offered ({3} unclaimed before)",
                    minutes, earned, offer, pending);
  offlineIncome->SetValue(offer);
  if (onOfflineIncomeCalculated != nullptr) onOfflineIncomeCalculated->Raise();
}

void OfflineIncomeCalculator::OnOfflineIncomeClaiming() {
  engine::PreferenceStore& store = engine().prefs();
  if (store.HasKey(PendingOfflineIncomeKey)) store.DeleteKey(PendingOfflineIncomeKey);
}

void OfflineIncomeCalculator::OnOfflineIncomeClaimed() {
  if (offlineIncome != nullptr && offlineIncome->Value() != 0) offlineIncome->SetValue(0);
}

void OfflineIncomeCalculator::Update() {
  if (!workedOut_) return;  // the stored time is the absence's start until then
  const engine::DateTime now = engine().clock().UtcNow();
  if (!lastStored_ || now - *lastStored_ >= engine::TimeSpan(0, 0, HeartbeatSeconds)) {
    StoreNow(false);
  }
}

// Until the absence has been worked out the stored time is where it began, so a
// pause or quit before the start event (the splash scene) leaves it alone.
void OfflineIncomeCalculator::OnApplicationPause(bool paused) {
  if (paused && workedOut_) StoreNow(true);
}

void OfflineIncomeCalculator::OnApplicationQuit() {
  if (workedOut_) StoreNow(true);
}

}  // namespace Corvane
