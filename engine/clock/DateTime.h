#pragma once
// DateTime: a calendar date and time of day, as a count of 100-nanosecond ticks
// since 0001-01-01 00:00:00 in the proleptic Gregorian calendar, plus a kind that
// says whether the ticks count UTC time, the machine's local time, or an
// unspecified zone. Valid from 0001-01-01 00:00:00 (tick 0) to 9999-12-31
// 23:59:59.9999999 (MaxTicks). The layout and rules follow .NET's DateTime, so
// that dates stored by the game read the same as a .NET program's would.
//
// Comparisons and differences use the ticks alone and ignore the kind, as in .NET:
// convert both sides to the same kind first when they may differ.
//
// Local time is the process's time zone as the C library sees it: TZ when set,
// otherwise /etc/localtime. The C library reads TZ once; code that changes TZ
// while running (tests) must call tzset() afterwards. Conversions between local
// time and UTC follow the zone's rules for the date in question, daylight saving
// included. A local time that a clock change skips or repeats converts with one
// of the two offsets around the change.
//
// Stored form (ToBinary / FromBinary): one signed 64-bit integer.
//   Unspecified: the ticks; bits 62 and 63 clear.
//   Utc:         the ticks with bit 62 set (kind 1 in bits 62-63).
//   Local:       bits 0 to 61 hold the instant as UTC ticks, bit 63 is set and
//                bit 62 clear: value = (utcTicks & 0x3FFF'FFFF'FFFF'FFFF) | 1 << 63.
//                The number is negative, so its decimal text starts with "-".
//                Reading converts the instant back to local time in the zone of
//                the reader, so a date saved in one zone and loaded in another is
//                the same instant. A local time within a day of the ends of the
//                range may be a UTC instant before tick 0; its ticks are then
//                stored masked to 62 bits (2^62 + ticks) and decoded as negative.
// This is the layout of .NET's DateTime.ToBinary.
//
// Invalid arguments (a 13th month, ticks out of range, arithmetic that leaves the
// range) throw std::out_of_range, as .NET's DateTime does. Conversions between
// kinds never throw: results beyond the range are clamped to it.

#include "engine/clock/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>

namespace engine {

/// What the ticks of a DateTime count. The values are those of the stored form.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// Days of the week, Sunday first, as in .NET.
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  /// Ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  /// Ticks of 1970-01-01 00:00:00, the start of Unix time.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  /// 0001-01-01 00:00:00, Unspecified.
  constexpr DateTime() = default;
  /// The moment `ticks` after 0001-01-01 00:00:00. Throws std::out_of_range
  /// unless 0 <= ticks <= MaxTicks.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  /// The given calendar date at midnight.
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  /// A calendar date and time. Throws std::out_of_range unless year is 1 to 9999,
  /// month 1 to 12, day 1 to DaysInMonth, hour 0 to 23, minute and second 0 to
  /// 59 and millisecond 0 to 999.
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  /// As above, without milliseconds.
  DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
      : DateTime(year, month, day, hour, minute, second, 0, kind) {}

  /// The earliest and latest representable moments, Unspecified.
  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() {
    return DateTime(Unchecked{}, MaxTicks, DateTimeKind::Unspecified);
  }
  /// 1970-01-01 00:00:00 UTC.
  static constexpr DateTime UnixEpoch() {
    return DateTime(Unchecked{}, UnixEpochTicks, DateTimeKind::Utc);
  }

  /// True for years divisible by 4, except centuries not divisible by 400.
  static constexpr bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  }
  /// Days in that month of that year (28 to 31). Throws std::out_of_range for a
  /// month outside 1 to 12.
  static int DaysInMonth(int year, int month);

  /// 100-nanosecond ticks since 0001-01-01 00:00:00 in this value's kind.
  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  /// Calendar fields.
  int Year() const;
  int Month() const;  ///< 1 to 12
  int Day() const;    ///< 1 to 31
  constexpr int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  constexpr int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  constexpr int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  constexpr int Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
  }
  /// 1 to 366.
  int DayOfYear() const;
  DayOfWeek WeekDay() const;
  /// The same day at midnight, same kind.
  DateTime Date() const;
  /// The time since midnight.
  constexpr TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  /// The same instant as UTC. Utc values are returned as they are; Local and
  /// Unspecified ones are taken as local time.
  DateTime ToUniversalTime() const;
  /// The same instant as local time. Local values are returned as they are; Utc
  /// and Unspecified ones are taken as UTC.
  DateTime ToLocalTime() const;

  /// The stored form described in the file comment.
  std::int64_t ToBinary() const;
  /// The value of a stored form. Throws std::out_of_range when it does not hold a
  /// valid date.
  static DateTime FromBinary(std::int64_t data);
  /// As FromBinary, but empty for data that does not hold a valid date (a
  /// corrupted preference, say).
  static std::optional<DateTime> TryFromBinary(std::int64_t data);

  /// Moves by a span; the kind is kept. Throws std::out_of_range when the result
  /// leaves the range.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  /// The span from `other` to this one (negative when this is earlier). Kinds
  /// are ignored.
  constexpr TimeSpan operator-(const DateTime& other) const {
    return TimeSpan(ticks_ - other.ticks_);
  }

  /// By ticks only; the kind is ignored.
  constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  constexpr std::strong_ordering operator<=>(const DateTime& other) const {
    return ticks_ <=> other.ticks_;
  }

 private:
  struct Unchecked {};
  constexpr DateTime(Unchecked, std::int64_t ticks, DateTimeKind kind)
      : ticks_(ticks), kind_(kind) {}

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
