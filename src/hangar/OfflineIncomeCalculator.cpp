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
  store.SetString(LastLaunchDateTimeKey, FormatStoredTime(now));
  lastStored_ = now;
  if (save) store.Save();
}

void OfflineIncomeCalculator::OnGameStarted() {
  if (workedOut_) {
    engine::log::Info("OfflineIncomeCalculator: the offline income of this start has been worked out already");
    return;
  }
  workedOut_ = true;
  engine::PreferenceStore& store = engine().prefs();
  if (!store.HasKey(LastLaunchDateTimeKey)) {
    StoreNow(false);  // the very first start
    return;
  }
  const std::string text = store.GetString(LastLaunchDateTimeKey, "");
  const std::optional<engine::DateTime> then = ParseStoredTime(text);
  if (!then) {
    engine::log::Error("OfflineIncomeCalculator: \"{0}\" does not hold a stored time; taken as a first start",
                       LastLaunchDateTimeKey);
    StoreNow(false);
    return;
  }
  const int minutes = MinutesAway(*then, engine().clock().UtcNow());
  // The absence is settled now, whatever it earned.
  StoreNow(true);
  if (minutes == 0 || offlineIncome == nullptr || offlineIncomePerMinute == nullptr) return;
  offlineIncome->SetValue(Utility::SaturatingMultiply(minutes, offlineIncomePerMinute->Value()));
  if (onOfflineIncomeCalculated != nullptr) onOfflineIncomeCalculated->Raise();
}

void OfflineIncomeCalculator::OnOfflineIncomeClaimed() {
  if (offlineIncome != nullptr && offlineIncome->Value() != 0) offlineIncome->SetValue(0);
}

void OfflineIncomeCalculator::Update() {
  if (!workedOut_) return;  // the stored time is the absence's start until then
  const engine::DateTime now = engine().clock().UtcNow();
  if (!lastStored_ || now - *lastStored_ >= engine::TimeSpan(0, 0, HeartbeatSeconds) || now < *lastStored_) {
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
