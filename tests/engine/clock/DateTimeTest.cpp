/*
 * Checks DateTime as a count of 100 ns ticks from 0001-01-01 plus a kind, from calendar fields
 * through arithmetic and time zone conversion to the 64-bit binary form. Expected values come from
 * a separate day count or from worked numbers, so that the class is not measured against itself
 * alone. Equality looks at ticks only, which is why kinds are asserted on their own. Tests that
 * depend on local time hold a ScopedTimeZone while they convert, so their results do not depend on
 * the machine's zone. The binary tests build on those conversions, since a local value is stored
 * as its UTC instant.
 */
#include "engine/clock/DateTime.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "ScopedTimeZone.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

// A second has 10,000,000 ticks, so a day has 86,400 times that.
constexpr std::int64_t kTicksPerDay = 864'000'000'000;
constexpr std::int64_t kTicksPerHour = 36'000'000'000;
// The two bits above the 62-bit tick count carry the kind in the binary form: bit 62 for Utc, bit
// 63 for Local, neither for Unspecified.
constexpr std::uint64_t kBit62 = std::uint64_t{1} << 62;
constexpr std::uint64_t kBit63 = std::uint64_t{1} << 63;

// Days from 0001-01-01 to a date, by counting whole years and months.
std::int64_t CountDays(int year, int month, int day) {
  // A plain loop over years is slow but shares no formula with DateTime, so a mistake there cannot
  // cancel out here. For 0001-12-31 no year is added, the eleven months before give 334, and 31 -
  // 1 more makes 364.
  std::int64_t days = 0;
  for (int y = 1; y < year; ++y) days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m < month; ++m) days += lengths[m - 1];
  return days + day - 1;
}

TEST(DateTimeTest, CalendarFieldsOfKnownDates) {
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  // A millisecond has 10,000 ticks, so 23:59:59.999 on the last day leaves 9,999 ticks up to the
  // largest value.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9'999);
  EXPECT_EQ(DateTime(1970, 1, 1, DateTimeKind::Utc).Ticks(), DateTime::UnixEpochTicks);
  // 739,972 days and 12 hours.
  EXPECT_EQ(DateTime(2026, 12, 23, 12, 0, 0, DateTimeKind::Utc).Ticks(), 639'336'240'000'000'000);

  struct Case {
    int year, month, day, hour, minute, second, millisecond;
    DayOfWeek weekDay;
    int dayOfYear;
  };
  // The rows sit on the calendar's edges. The year 400 has 366 days through the 400 rule and 1900
  // has 365 through the 100 rule, so March 1 of 1900 and February 29 of 2000 are both day 60. Day
  // 364 is 52 full weeks after the first, so 0001-12-31 is a Monday again.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
      {1, 12, 31, 23, 59, 59, 999, DayOfWeek::Monday, 365},
      {400, 12, 31, 12, 0, 0, 0, DayOfWeek::Sunday, 366},
      {1900, 3, 1, 0, 0, 1, 0, DayOfWeek::Thursday, 60},
      {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
      {2000, 2, 29, 6, 7, 8, 9, DayOfWeek::Tuesday, 60},
      {2024, 2, 29, 23, 0, 0, 500, DayOfWeek::Thursday, 60},
      {2024, 12, 31, 0, 0, 0, 0, DayOfWeek::Tuesday, 366},
      {2026, 12, 23, 12, 0, 0, 0, DayOfWeek::Wednesday, 357},
      {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    const DateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond,
                        DateTimeKind::Utc);
    // The LL factors and kTicksPerDay make the products 64-bit; even a single hour in ticks would
    // overflow an int.
    const std::int64_t expected = CountDays(c.year, c.month, c.day) * kTicksPerDay +
                                  c.hour * kTicksPerHour + c.minute * 600'000'000LL +
                                  c.second * 10'000'000LL + c.millisecond * 10'000LL;
    EXPECT_EQ(date.Ticks(), expected);
    EXPECT_EQ(date.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(date.Year(), c.year);
    EXPECT_EQ(date.Month(), c.month);
    EXPECT_EQ(date.Day(), c.day);
    EXPECT_EQ(date.Hour(), c.hour);
    EXPECT_EQ(date.Minute(), c.minute);
    EXPECT_EQ(date.Second(), c.second);
    EXPECT_EQ(date.Millisecond(), c.millisecond);
    EXPECT_EQ(date.WeekDay(), c.weekDay);
    EXPECT_EQ(date.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(date.Date(), DateTime(c.year, c.month, c.day));
    // The comparison above ignores the kind, so this line is what shows that Date() keeps it.
    EXPECT_EQ(date.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(date.TimeOfDay(), TimeSpan(0, c.hour, c.minute, c.second, c.millisecond));
  }
}

// Walks a year, month and day counter beside the day number n, over all 3,652,059 days, so that a
// wrong carry at any month or century end is caught.
TEST(DateTimeTest, EveryDayOfTheRangeReadsBackAsItsOwnDate) {
  int year = 1, month = 1, day = 1;
  const std::int64_t lastDay = DateTime::MaxTicks / kTicksPerDay;
  for (std::int64_t n = 0; n <= lastDay; ++n) {
    // The last tick of a day is the one most easily rounded into the next date. The day's first
    // tick is covered by the constructor check below.
    const DateTime date(n * kTicksPerDay + kTicksPerDay - 1);  // last tick of the day
    // ASSERT stops at the first wrong day; with EXPECT, one slip in the calendar could print
    // millions of failures.
    ASSERT_EQ(date.Year(), year) << n;
    ASSERT_EQ(date.Month(), month) << n;
    ASSERT_EQ(date.Day(), day) << n;
    ASSERT_EQ(DateTime(year, month, day).Ticks(), n * kTicksPerDay) << n;
    // The step relies on DateTime's own DaysInMonth, which the leap year test checks separately.
    // It is called before the year is raised, so the year 10000 is never passed to it.
    if (++day > DateTime::DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  // Only a walk that ended exactly on 9999-12-31 rolls over to the year 10000, so this also
  // confirms the number of days in the range.
  EXPECT_EQ(year, 10000);
}

TEST(DateTimeTest, LeapYears) {
  // The years cover each branch of the rule: 2023 is not divisible by 4, 2024 is, 2100 is
  // divisible by 100 but not by 400, and 2400 by 400.
  const std::pair<int, bool> years[] = {{2024, true},  {2023, false}, {1900, false}, {2000, true},
                                        {2100, false}, {2400, true},  {4, true},     {1, false}};
  for (const auto& [year, leap] : years) {
    EXPECT_EQ(DateTime::IsLeapYear(year), leap) << year;
    EXPECT_EQ(DateTime::DaysInMonth(year, 2), leap ? 29 : 28) << year;
  }
  EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);

  const DateTime leapDay(2024, 2, 29);
  const DateTime next = leapDay + TimeSpan::FromDays(1);
  EXPECT_EQ(next.Month(), 3);
  EXPECT_EQ(next.Day(), 1);
  EXPECT_EQ(DateTime(2025, 1, 1) - DateTime(2024, 1, 1), TimeSpan::FromDays(366));
  EXPECT_EQ(DateTime(1901, 1, 1) - DateTime(1900, 1, 1), TimeSpan::FromDays(365));
  EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTimeTest, InvalidFieldsAndOverflowingArithmeticThrow) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
  };
  // Each row breaks a single field and keeps the others valid, so a missing check cannot hide
  // behind another. April 31 needs the length of the actual month, and second 60 is refused
  // because leap seconds are not represented.
  const Case cases[] = {
      {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},   {2024, 0, 1, 0, 0, 0, 0},
      {2024, 13, 1, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},    {2024, 4, 31, 0, 0, 0, 0},
      {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, -1, 0, 0, 0},   {2024, 1, 1, 0, 60, 0, 0},
      {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
                 std::out_of_range)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
        << c.second << "." << c.millisecond;
  }
  EXPECT_THROW(DateTime::DaysInMonth(2024, 13), std::out_of_range);
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);

  const TimeSpan tick(1);
  // Evaluated from left to right, the value steps back first and never passes the end. The reverse
  // order would throw.
  EXPECT_EQ((DateTime::MaxValue() - tick + tick).Ticks(), DateTime::MaxTicks);
  EXPECT_THROW(DateTime::MaxValue() + tick, std::out_of_range);
  EXPECT_THROW(DateTime::MinValue() - tick, std::out_of_range);
  // From tick 0 this sum still fits in 64 bits, so it is the date range that must refuse it and
  // not an overflow check.
  EXPECT_THROW(DateTime::MinValue() + TimeSpan(std::numeric_limits<std::int64_t>::max()),
               std::out_of_range);
  // The smallest 64-bit number has no positive counterpart, so subtracting the span cannot be done
  // by negating it and adding. The result has to be refused before such arithmetic overflows.
  EXPECT_THROW(DateTime::MaxValue() - TimeSpan(std::numeric_limits<std::int64_t>::min()),
               std::out_of_range);
}

TEST(DateTimeTest, ArithmeticKeepsKindAndComparisonsIgnoreIt) {
  const DateTime start(2026, 12, 23, 10, 0, 0, DateTimeKind::Utc);
  const DateTime later = start + TimeSpan(2, 30, 0);
  EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(later.Hour(), 12);
  EXPECT_EQ(later.Minute(), 30);
  EXPECT_DOUBLE_EQ((later - start).TotalMinutes(), 150.0);
  EXPECT_DOUBLE_EQ((start - later).TotalMinutes(), -150.0);
  EXPECT_EQ(later - TimeSpan(2, 30, 0), start);

  DateTime moving = start;
  // December 23 plus 9 days is January 1, so day, month and year all carry, and the subtraction
  // below must undo all three.
  moving += TimeSpan::FromDays(9);  // across the year end
  EXPECT_EQ(moving.Year(), 2027);
  EXPECT_EQ(moving.Day(), 1);
  moving -= TimeSpan::FromDays(9);
  EXPECT_EQ(moving, start);

  EXPECT_LT(start, later);
  EXPECT_EQ(DateTime(start.Ticks(), DateTimeKind::Local), start);  // same ticks, other kind
}

TEST(DateTimeTest, ConvertsBetweenUtcAndLocalTime) {
  // The zone is UTC+1 in winter and UTC+2 in summer, so noon UTC reads 13:00 in January and 14:00
  // in July.
  const clock_test::ScopedTimeZone zone(clock_test::kCentralEurope);

  const DateTime winter(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc);
  const DateTime summer(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(winter.ToLocalTime().Kind(), DateTimeKind::Local);
  EXPECT_EQ(winter.ToLocalTime().Hour(), 13);
  EXPECT_EQ(summer.ToLocalTime().Hour(), 14);
  EXPECT_EQ(winter.ToLocalTime().ToUniversalTime().Ticks(), winter.Ticks());
  EXPECT_EQ(summer.ToLocalTime().ToUniversalTime().Ticks(), summer.Ticks());
  EXPECT_EQ(summer.ToUniversalTime().Ticks(), summer.Ticks());  // already UTC

  const DateTime local(2026, 7, 15, 14, 0, 0, DateTimeKind::Local);
  // A value that is already local must come back unchanged; adding the offset a second time would
  // give 16:00.
  EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
  EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(local.ToUniversalTime().Ticks(), summer.Ticks());

  // Unspecified is local time on the way to UTC and UTC on the way to local time.
  const DateTime unspecified(2026, 7, 15, 12, 0, 0);
  EXPECT_EQ(unspecified.ToUniversalTime().Hour(), 10);
  EXPECT_EQ(unspecified.ToLocalTime().Hour(), 14);

  // 02:30 on 2026-03-29 does not exist and 02:30 on 2026-10-25 happens twice:
  // either offset around the change will do, and the repeated time reads back.
  const DateTime skipped(2026, 3, 29, 2, 30, 0, DateTimeKind::Local);
  // Taken with the winter offset, 02:30 is 01:30 UTC, and with the summer offset 00:30 UTC, hence
  // hour 1 or 0. No round trip is checked, since no instant reads as 02:30 on that day.
  const int skippedUtcHour = skipped.ToUniversalTime().Hour();
  EXPECT_TRUE(skippedUtcHour == 0 || skippedUtcHour == 1) << skippedUtcHour;
  const DateTime repeated(2026, 10, 25, 2, 30, 0, DateTimeKind::Local);
  const int repeatedUtcHour = repeated.ToUniversalTime().Hour();
  EXPECT_TRUE(repeatedUtcHour == 0 || repeatedUtcHour == 1) << repeatedUtcHour;
  // Both candidates read back as 02:30: 00:30 UTC is still in summer time at +2, and 01:30 UTC is
  // already in winter time at +1.
  EXPECT_EQ(repeated.ToUniversalTime().ToLocalTime().Ticks(), repeated.Ticks());

  // Conversions never leave the range.
  EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToLocalTime().Ticks(),
            DateTime::MaxTicks);
  // Midnight of the first day in UTC+1 would be one hour before tick 0, so the result is held at
  // 0. The check above is the same limit at the other end.
  EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
}

TEST(DateTimeTest, BinaryFormOfUtcAndUnspecifiedValues) {
  const DateTime utc(2026, 12, 23, 12, 0, 0, DateTimeKind::Utc);
  // The literal is 639,336,240,000,000,000 ticks plus 2^62. Saved values depend on this exact
  // layout, so it is pinned as a number and not only by a round trip.
  EXPECT_EQ(utc.ToBinary(), 5'251'022'258'427'387'904);
  EXPECT_EQ(static_cast<std::uint64_t>(utc.ToBinary()),
            static_cast<std::uint64_t>(utc.Ticks()) | kBit62);
  const DateTime utcBack = DateTime::FromBinary(utc.ToBinary());
  EXPECT_EQ(utcBack.Ticks(), utc.Ticks());
  EXPECT_EQ(utcBack.Kind(), DateTimeKind::Utc);

  const DateTime unspecified(2026, 12, 23, 12, 0, 0);
  EXPECT_EQ(unspecified.ToBinary(), unspecified.Ticks());
  EXPECT_EQ(DateTime::FromBinary(unspecified.ToBinary()).Kind(), DateTimeKind::Unspecified);

  // Both ends of the range must survive the flag. MaxTicks is below 2^62, so the tick count and
  // the kind bits never overlap.
  for (const std::int64_t ticks : {std::int64_t{0}, DateTime::MaxTicks}) {
    EXPECT_EQ(DateTime::FromBinary(DateTime(ticks, DateTimeKind::Utc).ToBinary()).Ticks(), ticks);
  }
}

TEST(DateTimeTest, BinaryFormOfLocalValuesHoldsTheUtcInstant) {
  const clock_test::ScopedTimeZone zone(clock_test::kCentralEurope);
  const DateTime local(2026, 7, 15, 14, 0, 0, 250, DateTimeKind::Local);  // 12:00:00.250 UTC
  const DateTime utc(2026, 7, 15, 12, 0, 0, 250, DateTimeKind::Utc);

  const std::int64_t binary = local.ToBinary();
  EXPECT_EQ(static_cast<std::uint64_t>(binary), static_cast<std::uint64_t>(utc.Ticks()) | kBit63);

  // Stored as decimal text: negative, and it reads back as the same local time.
  const std::string text = std::to_string(binary);
  // Bit 63 is the sign bit of the signed 64-bit form, so each local value prints as a negative
  // number and has to be parsed as signed.
  ASSERT_EQ(text.front(), '-');
  std::int64_t parsed = 0;
  ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), parsed).ec, std::errc{});
  const DateTime back = DateTime::FromBinary(parsed);
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  EXPECT_EQ(back.Ticks(), local.Ticks());

  // A winter date round-trips with the winter offset.
  const DateTime winter(2026, 1, 15, 13, 0, 0, DateTimeKind::Local);
  // The offset must belong to the stored date and not to the day on which the code runs: 13:00 in
  // January is 12:00 UTC, one hour and not two.
  EXPECT_EQ(DateTime::FromBinary(winter.ToBinary()).Ticks(), winter.Ticks());
  EXPECT_EQ(static_cast<std::uint64_t>(winter.ToBinary()) & ~kBit63,
            static_cast<std::uint64_t>(DateTime(2026, 1, 15, 12, 0, 0).Ticks()));

  // Midnight of the first day is an instant before tick 0 in UTC+1: stored
  // masked to 62 bits, and it still reads back.
  const DateTime first(0, DateTimeKind::Local);
  EXPECT_EQ(static_cast<std::uint64_t>(first.ToBinary()),
            ((std::uint64_t{1} << 62) - static_cast<std::uint64_t>(kTicksPerHour)) | kBit63);
  // One hour before tick 0 is stored as 2^62 minus one hour. A local count that close to the top
  // is read as negative, and adding the zone's hour brings it back to 0.
  EXPECT_EQ(DateTime::FromBinary(first.ToBinary()).Ticks(), 0);
}

TEST(DateTimeTest, LocalBinaryFormReadsAsTheSameInstantInAnotherZone) {
  // Declared outside the block so that it outlives the first zone, which must end before the
  // second one is set up below.
  std::int64_t saved = 0;
  {
    const clock_test::ScopedTimeZone zone(clock_test::kCentralEurope);
    saved = DateTime(2026, 7, 15, 14, 0, 0, DateTimeKind::Local).ToBinary();
  }
  const clock_test::ScopedTimeZone zone(clock_test::kUsEastern);
  const DateTime loaded = DateTime::FromBinary(saved);
  EXPECT_EQ(loaded.Kind(), DateTimeKind::Local);
  EXPECT_EQ(loaded.Hour(), 8);  // UTC-4 in summer
  EXPECT_EQ(loaded.ToUniversalTime().Ticks(), DateTime(2026, 7, 15, 12, 0, 0).Ticks());
}

TEST(DateTimeTest, InvalidBinaryDataIsRefused) {
  const clock_test::ScopedTimeZone zone(clock_test::kCentralEurope);
  const auto maxTicks = static_cast<std::uint64_t>(DateTime::MaxTicks);
  // Bits 62 and 63 are the kind, and the rest must give a tick count within the range. The last
  // two rows need the UTC+1 zone: adding its hour takes one past MaxTicks and leaves the other at
  // minus one hour. Reading refuses such values, whereas ToLocalTime would stop at the limit.
  const std::uint64_t invalid[] = {
      maxTicks + 1,                             // Unspecified beyond the range
      (maxTicks + 1) | kBit62,                  // Utc beyond the range
      kBit62 - 1,                               // largest 62-bit count
      maxTicks | kBit63,                        // local time an hour past the range
      ((kBit62 - 2 * kTicksPerHour) | kBit63),  // UTC 2 h before tick 0: local 1 h before it
  };
  for (const std::uint64_t bits : invalid) {
    const auto data = static_cast<std::int64_t>(bits);
    // Both ways in must agree on what is invalid: the Try form returns an empty optional and
    // FromBinary throws.
    EXPECT_EQ(DateTime::TryFromBinary(data), std::nullopt) << data;
    EXPECT_THROW(DateTime::FromBinary(data), std::out_of_range) << data;
  }
}

}  // namespace
