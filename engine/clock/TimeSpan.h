#pragma once
// TimeSpan: a signed length of time, counted in ticks of 100 nanoseconds (the unit
// of DateTime). Cooldowns, offline rewards and "next free spin in" timers hold one.
//
// Arithmetic on ticks is plain 64-bit integer arithmetic; a span covers about
// ±29,000 years, far more than any difference of two DateTimes.

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

namespace engine {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  /// A zero-length span.
  constexpr TimeSpan() = default;
  /// A span of that many 100-nanosecond ticks.
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  /// hours:minutes:seconds; the parts may be negative or exceed their usual range.
  constexpr TimeSpan(std::int64_t hours, std::int64_t minutes, std::int64_t seconds)
      : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  /// days.hours:minutes:seconds.milliseconds; parts as above.
  constexpr TimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                     std::int64_t seconds, std::int64_t milliseconds = 0)
      : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
               seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

  /// Spans from a count of units, rounded to the nearest tick. NaN gives zero;
  /// values beyond the range of a span give the longest span of that sign.
  static TimeSpan FromDays(double days) { return FromUnits(days, TicksPerDay); }
  static TimeSpan FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
  static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
  static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
  static TimeSpan FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
  }

  /// The length in 100-nanosecond ticks.
  constexpr std::int64_t Ticks() const { return ticks_; }

  /// Whole days; the parts below carry the sign of the span (-1:30 is 0 days,
  /// -1 hour, -30 minutes).
  constexpr std::int64_t Days() const { return ticks_ / TicksPerDay; }
  /// Hours of the day part, -23 to 23.
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  /// Minutes of the hour part, -59 to 59.
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  /// Seconds of the minute part, -59 to 59.
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  /// Milliseconds of the second part, -999 to 999.
  constexpr int Milliseconds() const {
    return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
  }

  /// The whole span in (fractional) units.
  constexpr double TotalDays() const { return Total(TicksPerDay); }
  constexpr double TotalHours() const { return Total(TicksPerHour); }
  constexpr double TotalMinutes() const { return Total(TicksPerMinute); }
  constexpr double TotalSeconds() const { return Total(TicksPerSecond); }
  constexpr double TotalMilliseconds() const { return Total(TicksPerMillisecond); }

  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan& operator+=(TimeSpan other) {
    ticks_ += other.ticks_;
    return *this;
  }
  constexpr TimeSpan& operator-=(TimeSpan other) {
    ticks_ -= other.ticks_;
    return *this;
  }
  /// The absolute length.
  constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }

  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  constexpr double Total(std::int64_t unit) const {
    // Whole units and the remainder separately, so long spans keep their ticks.
    return static_cast<double>(ticks_ / unit) +
           static_cast<double>(ticks_ % unit) / static_cast<double>(unit);
  }

  static TimeSpan FromUnits(double count, std::int64_t unit) {
    const double ticks = std::round(count * static_cast<double>(unit));
    // 2^63 as a double; every double below it converts to int64 exactly.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(ticks)) return TimeSpan();
    if (ticks >= kLimit) return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (ticks <= -kLimit) return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(ticks));
  }

  std::int64_t ticks_ = 0;
};

}  // namespace engine
