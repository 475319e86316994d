// Any text stored under "LastLaunchDateTime" reads as a UTC instant of the
// calendar or as nothing (taken as a first start), never a crash. An instant read
// is written back in the stored form (a negative number: the local-time mark) and
// reads back as the same instant; the absence measured from it is 0 to
// MaxMinutes minutes whatever the clock says, and 0 from the instant itself.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/clock/DateTime.h"
#include "src/hangar/OfflineIncomeCalculator.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Corvane::OfflineIncomeCalculator;
using engine::DateTime;
using engine::DateTimeKind;

bool IsInstant(const std::optional<DateTime>& time) {
  return time && time->Kind() == DateTimeKind::Utc && time->Ticks() >= 0 && time->Ticks() <= DateTime::MaxTicks;
}

bool IsAbsence(int minutes) { return minutes >= 0 && minutes <= OfflineIncomeCalculator::MaxMinutes; }

}  // namespace

DEEPBORE_FUZZ_TARGET(stored_time) {
  const std::optional<DateTime> then = OfflineIncomeCalculator::ParseStoredTime(fuzz::Text(data, size));
  if (!then) return 0;
  fuzz::Require(IsInstant(then));
  const std::string stored = OfflineIncomeCalculator::FormatStoredTime(*then);
  const std::optional<DateTime> again = OfflineIncomeCalculator::ParseStoredTime(stored);
  fuzz::Require(stored.starts_with('-') && IsInstant(again) && again->Ticks() == then->Ticks());
  const DateTime clocks[] = {DateTime::MinValue(), DateTime::MaxValue(), DateTime(2026, 12, 24, DateTimeKind::Utc),
                             DateTime(2026, 12, 24, DateTimeKind::Local)};
  for (const DateTime& now : clocks) {
    fuzz::Require(IsAbsence(OfflineIncomeCalculator::MinutesAway(*then, now)) &&
                  IsAbsence(OfflineIncomeCalculator::MinutesAway(now, *then)));
  }
  fuzz::Require(OfflineIncomeCalculator::MinutesAway(*then, *then) == 0);
  return 0;
}

// The stored form of real times and of the calendar's ends, the other kinds of
// DateTime::ToBinary, the 64-bit ends, and the ways a hand edit breaks a number.
DEEPBORE_FUZZ_SEEDS(stored_time) {
  const auto stored = [](const DateTime& time) { return OfflineIncomeCalculator::FormatStoredTime(time); };
  const auto binary = [](const DateTime& time) { return std::to_string(time.ToBinary()); };
  const DateTime christmas(2026, 12, 24, 18, 21, 4, DateTimeKind::Utc);
  return {
      stored(christmas),
      stored(DateTime(0, DateTimeKind::Utc)),
      stored(DateTime(DateTime::MaxTicks, DateTimeKind::Utc)),
      binary(christmas),
      binary(DateTime(christmas.Ticks(), DateTimeKind::Local)),
      binary(DateTime(christmas.Ticks(), DateTimeKind::Unspecified)),
      std::to_string(std::numeric_limits<std::int64_t>::min()),
      std::to_string(std::numeric_limits<std::int64_t>::max()),
      std::to_string(std::numeric_limits<std::int64_t>::min() + DateTime::MaxTicks + 1),
      std::to_string(-1),
      "0",
      "-0",
      "+5249128564000000000",
      " " + stored(christmas),
      stored(christmas) + "\n",
      "00000000000000000000000000000000000000000001",
      "99999999999999999999",
      "12.5",
      "",
  };
}
