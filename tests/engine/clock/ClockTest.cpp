#include "engine/clock/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>

#include "ScopedTimeZone.h"

namespace {

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// The system's idea of now, through a different path than the clock's.
DateTime SystemUtcNow() {
  return DateTime::UnixEpoch() + TimeSpan(0, 0, static_cast<std::int64_t>(std::time(nullptr)));
}

TEST(ClockTest, FollowsTheRealTimeByDefault) {
  const clock_test::ScopedTimeZone zone(clock_test::kCentralEurope);
  const Clock clock;
  EXPECT_FALSE(clock.IsFixed());
  EXPECT_EQ(clock.Offset(), TimeSpan());

  const DateTime before = SystemUtcNow();
  const DateTime utc = clock.UtcNow();
  const DateTime local = clock.Now();
  const DateTime after = SystemUtcNow() + TimeSpan(0, 0, 1);  // time() truncates to seconds
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_GE(utc, before);
  EXPECT_LE(utc, after);
  EXPECT_GE(local.ToUniversalTime(), utc);
  EXPECT_LE(local.ToUniversalTime(), after);
  // Local time in UTC+1 or UTC+2 is one or two hours ahead.
  const TimeSpan ahead = local - utc;
  EXPECT_GE(ahead, TimeSpan(1, 0, 0));
  EXPECT_LT(ahead, TimeSpan(2, 0, 1));
}

TEST(ClockTest, FixedTimeStopsTheClock) {
  const clock_test::ScopedTimeZone zone(clock_test::kCentralEurope);
  Clock clock;
  const DateTime moment(2026, 12, 23, 12, 0, 0, DateTimeKind::Utc);
  clock.SetFixed(moment);
  EXPECT_TRUE(clock.IsFixed());
  EXPECT_EQ(clock.UtcNow().Ticks(), moment.Ticks());
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(clock.Now().Ticks(), DateTime(2026, 12, 23, 13, 0, 0).Ticks());
  EXPECT_EQ(clock.TickCount(), clock.Now().Ticks());
  EXPECT_EQ(clock.UtcNow(), clock.UtcNow());

  // A local fixed time is the same instant.
  clock.SetFixed(DateTime(2026, 7, 1, 9, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(clock.UtcNow().Ticks(), DateTime(2026, 7, 1, 7, 0, 0).Ticks());
  EXPECT_EQ(clock.Now().Hour(), 9);

  clock.ClearFixed();
  EXPECT_FALSE(clock.IsFixed());
  const DateTime before = SystemUtcNow();
  EXPECT_GE(clock.UtcNow(), before);
}

TEST(ClockTest, OffsetShiftsRealAndFixedTime) {
  Clock clock;
  const TimeSpan day(24, 0, 0);
  clock.SetOffset(day);
  EXPECT_EQ(clock.Offset(), day);
  // Read between two readings of the system's seconds (time() truncates, so the
  // later one is taken a second on), in that order, whatever the machine's pace.
  const DateTime before = SystemUtcNow();
  const DateTime now = clock.UtcNow();
  const DateTime after = SystemUtcNow() + TimeSpan(0, 0, 1);
  EXPECT_GE(now, before + day);
  EXPECT_LE(now, after + day);

  const DateTime moment(2026, 12, 23, 12, 0, 0, DateTimeKind::Utc);
  clock.SetFixed(moment);
  EXPECT_EQ(clock.UtcNow(), moment + day);
  clock.SetOffset(TimeSpan());
  EXPECT_EQ(clock.UtcNow(), moment);
}

TEST(ClockTest, AClockSetBackGivesANegativeSpan) {
  Clock clock;
  clock.SetFixed(DateTime(2026, 12, 23, 12, 0, 0, DateTimeKind::Utc));
  const DateTime first = clock.Now();
  clock.SetOffset(-TimeSpan(2, 30, 0));
  const DateTime second = clock.Now();
  EXPECT_DOUBLE_EQ((second - first).TotalMinutes(), -150.0);
  EXPECT_LT(second, first);

  // The real clock set back by the same offset.
  Clock real;
  const DateTime realFirst = real.UtcNow();
  real.SetOffset(-TimeSpan(2, 30, 0));
  const double minutes = (real.UtcNow() - realFirst).TotalMinutes();
  EXPECT_LT(minutes, -149.9);
  EXPECT_GT(minutes, -150.1);
}

TEST(ClockTest, ReadingsStayInsideTheDateRange) {
  Clock clock;
  clock.SetOffset(TimeSpan(std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(clock.UtcNow().Ticks(), DateTime::MaxTicks);
  clock.SetOffset(TimeSpan(std::numeric_limits<std::int64_t>::min()));
  EXPECT_EQ(clock.UtcNow().Ticks(), 0);
  clock.SetFixed(DateTime::MaxValue());
  clock.SetOffset(TimeSpan(1));
  EXPECT_NO_THROW(static_cast<void>(clock.Now()));
}

}  // namespace
