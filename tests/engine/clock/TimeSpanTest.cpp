/*
 * Checks a time span that is stored as a whole number of ticks, both when it is built from parts
 * and when it is built from a double. The first test reads one span back as ticks, as fractional
 * totals and as signed parts. The second checks how the From functions round, and where they stop
 * at the int64 limits.
 */
#include "engine/clock/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using engine::TimeSpan;

TEST(TimeSpanTest, TotalsAndPartsOfASpan) {
  const TimeSpan span(2, 30, 0);
  EXPECT_EQ(span.Ticks(), 150 * TimeSpan::TicksPerMinute);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 150.0);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 9000.0);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 2.5);
  EXPECT_DOUBLE_EQ(span.TotalDays(), 2.5 / 24.0);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 30);

  // Parts of a negative span carry its sign.
  const TimeSpan back = -TimeSpan(1, 1, 30, 15, 250);
  EXPECT_EQ(back.Days(), -1);
  EXPECT_EQ(back.Hours(), -1);
  EXPECT_EQ(back.Minutes(), -30);
  EXPECT_EQ(back.Seconds(), -15);
  EXPECT_EQ(back.Milliseconds(), -250);
  // In minutes: 24 * 60 for the day, 90 for 1 h 30 min, 0.25 for 15 s and 0.25 / 60 for 250 ms.
  EXPECT_DOUBLE_EQ(back.TotalMinutes(), -(24 * 60 + 90 + 0.25 + 0.25 / 60.0));
  EXPECT_EQ(back.Duration(), -back);
  EXPECT_LT(back, TimeSpan());
}

TEST(TimeSpanTest, FromUnitsRoundsToTicksAndSaturates) {
  EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
  EXPECT_EQ(TimeSpan::FromHours(-0.25), -TimeSpan(0, 15, 0));
  EXPECT_EQ(TimeSpan::FromDays(1.0), TimeSpan(24, 0, 0));
  // At 10,000 ticks per millisecond this is 12345.6 ticks, so 12346 shows rounding, not
  // truncation.
  EXPECT_EQ(TimeSpan::FromMilliseconds(1.23456).Ticks(), 12346);
  EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
  // NaN has no nearest tick and becomes the zero span, while infinity saturates like any huge
  // value.
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
  EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(TimeSpan::FromDays(-1e300).Ticks(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()).Ticks(),
            std::numeric_limits<std::int64_t>::max());
}

}  // namespace
