/*
 * Converts between tick counts, calendar fields, local or UTC time and a 64-bit stored form. A
 * value holds just ticks and a kind, so calendar fields are computed on request and the
 * constructors do the reverse. Public construction and arithmetic throw when a result leaves the
 * range, while zone conversions clamp to it. Unchecked construction is for ticks already known to
 * be in range.
 */
#include "engine/clock/DateTime.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;

// The stored form's bits.
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kTicksMask = kUtcBit - 1;
// One past the largest value of the 62-bit tick field; subtracting it turns a wrapped negative
// tick count back into the negative number.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;

// 400 * 365 days plus 97 leap days; a 100-year cycle has 24 leap days and a 4-year cycle has one.
constexpr std::int64_t kDaysPer400Years = 146'097;
constexpr std::int64_t kDaysPer100Years = 36'524;
constexpr std::int64_t kDaysPer4Years = 1'461;

// Days before the first of each month, for common and leap years.
constexpr std::array<int, 13> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151, 181,
                                                  212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysBeforeMonthLeap = {0,   31,  60,  91,  121, 152, 182,
                                                      213, 244, 274, 305, 335, 366};

// The 13th entry is the length of the year, so that December also has an upper bound.
const std::array<int, 13>& DaysBeforeMonth(int year) {
  return DateTime::IsLeapYear(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
}

// Rounds towards minus infinity, where plain division rounds towards zero: half a second before
// 1970 must give second -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct CivilDate {
  int year;
  int month;
  int day;
  int dayOfYear;
};

// The calendar date of a tick count: whole 400-, 100-, 4- and 1-year cycles
// counted off the days since 0001-01-01.
CivilDate ToCivil(std::int64_t ticks) {
  std::int64_t days = ticks / kTicksPerDay;
  const std::int64_t cycles400 = days / kDaysPer400Years;
  days -= cycles400 * kDaysPer400Years;
  // The cap matters on the last day of a 400-year cycle: day 146,096 / 36,524 gives 4, but that
  // day still belongs to the fourth century, index 3.
  const std::int64_t cycles100 = std::min<std::int64_t>(days / kDaysPer100Years, 3);
  days -= cycles100 * kDaysPer100Years;
  const std::int64_t cycles4 = days / kDaysPer4Years;
  days -= cycles4 * kDaysPer4Years;
  // Same cap for the last day of a leap year: 1,460 / 365 gives 4, and index 3 leaves day 365,
  // which is 31 December.
  const std::int64_t years = std::min<std::int64_t>(days / 365, 3);
  days -= years * 365;

  CivilDate date{};
  date.year = static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
  date.dayOfYear = static_cast<int>(days) + 1;
  const auto& before = DaysBeforeMonth(date.year);
  // Zero-based day 59 passes the entries 31 and 59 in a common year and becomes 1 March; in a leap
  // year it stops below 60 and becomes 29 February.
  date.month = 1;
  while (days >= before[static_cast<std::size_t>(date.month)]) ++date.month;
  date.day = static_cast<int>(days) - before[static_cast<std::size_t>(date.month - 1)] + 1;
  return date;
}

// The inverse of ToCivil for valid dates. The divisions count the leap days of the completed
// years: for 1970-01-01, y is 1969 and 718,685 + 492 - 19 + 4 gives 719,162 days.
std::int64_t DaysSinceEpoch(int year, int month, int day) {
  const std::int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400 +
         DaysBeforeMonth(year)[static_cast<std::size_t>(month - 1)] + (day - 1);
}

[[noreturn]] void OutOfRange(const std::string& what) {
  throw std::out_of_range("DateTime: " + what);
}

std::int64_t CheckedTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > DateTime::MaxTicks) {
    OutOfRange("ticks " + std::to_string(ticks) + " outside 0.." +
               std::to_string(DateTime::MaxTicks));
  }
  return ticks;
}

// Lets zone conversions at either end of the range saturate instead of throwing.
std::int64_t Clamp(std::int64_t ticks) {
  return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks);
}

// The local zone's offset from UTC, in ticks, at an instant given as UTC ticks.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
  const std::time_t utcSeconds =
      static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, kTicksPerSecond));
  std::tm local{};
  // Without a usable local time the zone counts as UTC.
  if (localtime_r(&utcSeconds, &local) == nullptr) return 0;
  // The local fields read as if they were UTC, minus the instant: the offset.
  return (static_cast<std::int64_t>(timegm(&local)) - static_cast<std::int64_t>(utcSeconds)) *
         kTicksPerSecond;
}

std::int64_t UtcToLocal(std::int64_t utcTicks) { return utcTicks + LocalOffsetAtUtc(utcTicks); }

// The UTC instant of a local time: the offset in force at `local - offset`, found
// by refining a guess. Outside clock changes the first refinement is exact;
// inside a skipped or repeated hour it settles on one of the two offsets.
std::int64_t LocalToUtc(std::int64_t localTicks) {
  // The first guess reads the local ticks as if they were UTC. If a zone goes from +1 to +2 at
  // 01:00 UTC, local 01:30 first guesses +2, then finds +1 at 23:30 UTC, and the second pass
  // confirms it.
  std::int64_t offset = LocalOffsetAtUtc(localTicks);
  // The limit is needed because a skipped local time has no stable answer: 02:30 in that zone
  // would flip between +1 and +2 forever.
  for (int i = 0; i < 2; ++i) {
    const std::int64_t refined = LocalOffsetAtUtc(localTicks - offset);
    if (refined == offset) break;
    offset = refined;
  }
  return localTicks - offset;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : ticks_(CheckedTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // Year and month are checked before the day, because the day's limit depends on both.
  if (year < 1 || year > 9999) OutOfRange("year " + std::to_string(year) + " outside 1..9999");
  if (month < 1 || month > 12) OutOfRange("month " + std::to_string(month) + " outside 1..12");
  if (day < 1 || day > DaysInMonth(year, month)) {
    OutOfRange("day " + std::to_string(day) + " outside 1.." +
               std::to_string(DaysInMonth(year, month)));
  }
  if (hour < 0 || hour > 23) OutOfRange("hour " + std::to_string(hour) + " outside 0..23");
  if (minute < 0 || minute > 59) OutOfRange("minute " + std::to_string(minute) + " outside 0..59");
  if (second < 0 || second > 59) OutOfRange("second " + std::to_string(second) + " outside 0..59");
  if (millisecond < 0 || millisecond > 999) {
    OutOfRange("millisecond " + std::to_string(millisecond) + " outside 0..999");
  }
  ticks_ = DaysSinceEpoch(year, month, day) * kTicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * kTicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) OutOfRange("month " + std::to_string(month) + " outside 1..12");
  const auto& before = DaysBeforeMonth(year);
  // Works for December too, as 365 - 334 = 31. February of a leap year gives 60 - 31 = 29.
  return before[static_cast<std::size_t>(month)] - before[static_cast<std::size_t>(month - 1)];
}

int DateTime::Year() const { return ToCivil(ticks_).year; }
int DateTime::Month() const { return ToCivil(ticks_).month; }
int DateTime::Day() const { return ToCivil(ticks_).day; }
int DateTime::DayOfYear() const { return ToCivil(ticks_).dayOfYear; }

// Day 0 yields 1 and day 6 yields 0, so DayOfWeek must number Monday 1 and Sunday 0.
DayOfWeek DateTime::WeekDay() const {
  // 0001-01-01 was a Monday.
  return static_cast<DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
  return DateTime(Unchecked{}, ticks_ - ticks_ % kTicksPerDay, kind_);
}

// An Unspecified time is read as local here, but as UTC in ToLocalTime, so both conversions shift
// it.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(Unchecked{}, Clamp(LocalToUtc(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(Unchecked{}, Clamp(UtcToLocal(ticks_)), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
  switch (kind_) {
    case DateTimeKind::Utc:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kUtcBit);
    case DateTimeKind::Local: {
      // Unclamped: near tick 0 the instant may come before it (see the header).
      const auto utc = static_cast<std::uint64_t>(LocalToUtc(ticks_));
      // The mask wraps a negative instant to the top of the field: -1 is stored as 2^62 - 1.
      // TryFromBinary undoes this.
      return static_cast<std::int64_t>((utc & kTicksMask) | kLocalBit);
    }
    case DateTimeKind::Unspecified: break;
  }
  return ticks_;
}

std::optional<DateTime> DateTime::TryFromBinary(std::int64_t data) {
  const auto bits = static_cast<std::uint64_t>(data);
  std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
  // Tested first, so bit 62 has no effect on a local value.
  if ((bits & kLocalBit) != 0) {
    // Zone offsets stay below one day, so a wrapped instant lies within the last day under the
    // ceiling.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;  // an instant before tick 0
    // The clamp serves just the offset lookup. The sum uses the unclamped ticks, so local tick 0
    // in a +1 zone, stored as minus one hour, comes back as 0.
    const std::int64_t offset = LocalOffsetAtUtc(Clamp(ticks));
    const std::int64_t local = ticks + offset;
    // The reader's zone may differ from the writer's, so even a value that was valid when stored
    // can fall outside the range here.
    if (local < 0 || local > MaxTicks) return std::nullopt;
    return DateTime(Unchecked{}, local, DateTimeKind::Local);
  }
  if (ticks > MaxTicks) return std::nullopt;
  const DateTimeKind kind = (bits & kUtcBit) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
  return DateTime(Unchecked{}, ticks, kind);
}

DateTime DateTime::FromBinary(std::int64_t data) {
  const std::optional<DateTime> value = TryFromBinary(data);
  if (!value) OutOfRange("stored value " + std::to_string(data) + " is not a valid date");
  return *value;
}

DateTime DateTime::operator+(TimeSpan span) const {
  // Checked before adding, so that no intermediate overflows.
  const std::int64_t delta = span.Ticks();
  // Since ticks_ lies in 0..MaxTicks, neither MaxTicks - ticks_ nor -ticks_ can overflow.
  if ((delta > 0 && delta > MaxTicks - ticks_) || (delta < 0 && delta < -ticks_)) {
    OutOfRange("adding " + std::to_string(delta) + " ticks to " + std::to_string(ticks_) +
               " leaves the range");
  }
  return DateTime(Unchecked{}, ticks_ + delta, kind_);
}

DateTime DateTime::operator-(TimeSpan span) const {
  // The minimum has no positive counterpart in 64 bits, so it must be caught before the negation
  // below.
  if (span.Ticks() == std::numeric_limits<std::int64_t>::min()) {
    OutOfRange("subtracting the most negative span leaves the range");
  }
  return *this + (-span);
}

}  // namespace engine
