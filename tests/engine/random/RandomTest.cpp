/*
 * Holds engine::Random to exact outputs first and to its distribution second. The fixed sequences
 * catch a change to the generator, its seeding or its mapping to ranges; the counting tests then
 * look for missing values, overstepped bounds and uneven spread. StateGiving builds a state whose
 * next output is known, so the extreme values can be requested rather than waited for. The tests
 * share no generator, and since a draw moves the state on, the order of calls inside a test is
 * part of what it expects.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

using engine::Random;

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// Outputs of xoshiro128** that NextUInt must reproduce: the state for a wanted
// output, by undoing "rotl(s1 * 5, 7) * 9" with the inverses of 9 and 5 mod 2^32.
constexpr std::uint32_t kInverseOf9 = 0x38E3'8E39u;
constexpr std::uint32_t kInverseOf5 = 0xCCCC'CCCDu;
// Only s1 decides the next output, so the other words are free. The first is 1 because a wanted
// output of 0 gives s1 = 0, and SetState would replace an all-zero state.
Random::State StateGiving(std::uint32_t output) {
  const std::uint32_t rotated = output * kInverseOf9;
  const std::uint32_t times5 = (rotated >> 7) | (rotated << 25);
  return {1, times5 * kInverseOf5, 0, 0};
}

TEST(RandomTest, ReproducesTheFixedAlgorithm) {
  // The published xoshiro128** sequence for the state {1, 2, 3, 4}.
  Random reference(0);
  reference.SetState({1, 2, 3, 4});
  // By hand: s1 = 2 gives 10, rotated left by 7 is 1280, times 9 is 11520. The step then makes s1
  // = 2 ^ (3 ^ 1) = 0, hence the second output.
  const std::uint32_t published[] = {11520, 0, 5927040, 70819200, 2031721883, 1637235492};
  for (const std::uint32_t expected : published) EXPECT_EQ(reference.NextUInt(), expected);

  // Seeding, integer ranges and float ranges are pinned as well: every level
  // generated from a seed depends on them.
  Random seeded(12345);
  const std::uint32_t seededOutputs[] = {0x89f4befd, 0x94e95a78, 0x7a8293bc, 0xf0f3ccf8};
  for (const std::uint32_t expected : seededOutputs) EXPECT_EQ(seeded.NextUInt(), expected);

  Random ranges(42);
  const int hundreds[] = {41, 96, 0, 53, 65, 59, 68, 52};
  for (const int expected : hundreds) EXPECT_EQ(ranges.Range(0, 100), expected);
  // These continue the stream where the hundreds left it, so neither list can be reordered or
  // extended alone.
  const int thousands[] = {661, 363, 472, -465};
  for (const int expected : thousands) EXPECT_EQ(ranges.Range(-1000, 1000), expected);

  // Top 24 bits 0x6b5a8e, 0x5ca521, 0xb26284.
  Random floats(7);
  EXPECT_EQ(floats.Value(), 0x1.ad6a3ap-2f);              // 0.41935053
  // 0x5ca521 / 0xffffff is 0.361895, and -1 + 2 * 0.361895 = -0.27621.
  EXPECT_EQ(floats.Range(-1.0f, 1.0f), -0x1.1ad6f4p-2f);  // -0.27621061
  EXPECT_EQ(floats.Range(10.0f, 20.0f), 0x1.0f7d94p+4f);  // 16.968159
}

TEST(RandomTest, ASeedOrAStateRepeatsItsSequence) {
  Random a(2024);
  Random b(2024);
  std::vector<std::uint32_t> first;
  for (int i = 0; i < 1000; ++i) {
    first.push_back(a.NextUInt());
    ASSERT_EQ(b.NextUInt(), first.back()) << i;
  }

  // Reseeding a used generator must leave nothing of its earlier 1000 draws behind.
  a.InitState(2024);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.NextUInt(), first[static_cast<std::size_t>(i)]) << i;

  const Random::State saved = a.GetState();
  const int x = a.Range(0, 1000);
  const float y = a.Value();
  const bool z = a.NextBool();
  Random restored(1);
  restored.SetState(saved);
  EXPECT_EQ(restored.Range(0, 1000), x);
  EXPECT_EQ(restored.Value(), y);
  EXPECT_EQ(restored.NextBool(), z);

  // The all-zero state would be stuck at zero; it is replaced by seed 0's.
  Random zero(5);
  zero.SetState({0, 0, 0, 0});
  Random seedZero(0);
  EXPECT_EQ(zero.GetState(), seedZero.GetState());
  // One zero output is legitimate, so two are joined: only a stuck generator would be expected to
  // give zero for both.
  EXPECT_NE(zero.NextUInt() | zero.NextUInt(), 0u);
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
  std::set<std::uint64_t> starts;
  for (std::uint32_t seed = 0; seed < 10000; ++seed) {
    Random random(seed);
    // Among 10000 single 32-bit outputs a chance repeat has a probability of about 1%; with 64
    // bits it is negligible, so a repeat means that seeds collide.
    const std::uint64_t start = (std::uint64_t{random.NextUInt()} << 32) | random.NextUInt();
    EXPECT_TRUE(starts.insert(start).second) << "seed " << seed;
  }
  Random low(1);
  // Differs from seed 1 in the top bit alone, which seeding must not drop.
  Random high(0x8000'0001u);
  EXPECT_NE(low.NextUInt(), high.NextUInt());
}

TEST(RandomTest, IntegerRangeHitsEveryValueAndNeverTheMaximum) {
  struct Case {
    int min, max;
  };
  // The maximum is exclusive, so {0, 1} can only give 0. The last two cases sit at the ends of
  // int, where a careless offset would overflow. The widest span is 17, which leaves about 118
  // draws for each value.
  const Case cases[] = {{0, 1},       {0, 5},           {-3, 2},         {-10, -7},
                        {1000, 1017}, {kMax - 3, kMax}, {kMin, kMin + 4}};
  Random random(99);
  for (const Case& c : cases) {
    std::vector<int> hits(static_cast<std::size_t>(c.max - c.min), 0);
    for (int i = 0; i < 2000; ++i) {
      const int value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min) << c.min << ".." << c.max;
      ASSERT_LT(value, c.max) << c.min << ".." << c.max;
      ++hits[static_cast<std::size_t>(value - c.min)];
    }
    for (std::size_t i = 0; i < hits.size(); ++i) {
      EXPECT_GT(hits[i], 0) << c.min + static_cast<int>(i) << " never drawn from " << c.min << ".."
                            << c.max;
    }
  }

  // The widest range stays inside its bounds and uses both signs.
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The span here is 2^32 - 1, too wide for the int subtraction that sizes hits above. Every int
    // except kMax is a valid result, so that is the one value to rule out.
    const int value = random.Range(kMin, kMax);
    ASSERT_NE(value, kMax);
    negative |= value < 0;
    positive |= value > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, EmptyIntegerRangeGivesTheMinimumAndStillDraws) {
  const std::pair<int, int> empty[] = {{7, 7}, {7, 3}, {0, -1}, {kMax, kMin}};
  for (const auto& [min, max] : empty) {
    Random random(3);
    Random control(3);
    EXPECT_EQ(random.Range(min, max), min);
    // One raw draw on the twin generator: the next outputs agree only if the empty range also
    // consumed exactly one.
    control.NextUInt();
    EXPECT_EQ(random.NextUInt(), control.NextUInt()) << min << ".." << max;
  }
}

TEST(RandomTest, IntegerRangeHasNoModuloBias) {
  // A span of 3 * 2^30 does not divide 2^32. Reducing modulo the span would put
  // half the draws in the first third; multiplying without rejection would put
  // half of them on multiples of 3.
  constexpr int min = kMin;
  constexpr std::int64_t span = std::int64_t{3} << 30;
  // -2^31 + 3 * 2^30 = 2^30, which fits an int although the span itself does not; offsets are
  // therefore computed in 64 bits.
  const int max = static_cast<int>(min + span);
  Random random(11);
  constexpr int draws = 30000;
  int firstThird = 0, multiplesOf3 = 0;
  for (int i = 0; i < draws; ++i) {
    const std::int64_t offset = std::int64_t{random.Range(min, max)} - min;
    // Modulo would fold the top 2^30 raw values onto this third, giving it 2 of 4 quarters. Plain
    // scaling is floor(x * 3 / 4), which sends x = 0, 1, 2, 3 to 0, 0, 1, 2, so multiples of 3
    // come up twice as often.
    firstThird += offset < span / 3;
    multiplesOf3 += offset % 3 == 0;
  }
  // The standard deviation is about 0.0027, so 0.02 leaves ample room for chance while a biased
  // share of 0.5 is far outside.
  EXPECT_NEAR(firstThird / double{draws}, 1.0 / 3.0, 0.02);
  EXPECT_NEAR(multiplesOf3 / double{draws}, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, ValueCoversZeroToOneInEqualSteps) {
  EXPECT_EQ(Random::ValueFromBits(0), 0.0f);
  // The low 8 bits are dropped, and the remaining 24 are divided by 2^24 - 1, not 2^24, which is
  // what lets the result reach 1.
  EXPECT_EQ(Random::ValueFromBits(0xFFu), 0.0f);
  EXPECT_EQ(Random::ValueFromBits(0xFFFF'FFFFu), 1.0f);
  EXPECT_EQ(Random::ValueFromBits(0xFFFF'FF00u), 1.0f);
  EXPECT_EQ(Random::ValueFromBits(0x100u), 1.0f / 16777215.0f);
  // Every one of the 2^24 values is distinct, in order and inside [0, 1].
  float previous = -1.0f;
  for (std::uint32_t k = 0; k < (1u << 24); ++k) {
    const float value = Random::ValueFromBits(k << 8);
    ASSERT_GT(value, previous) << k;
    ASSERT_LE(value, 1.0f) << k;
    previous = value;
  }

  // Through the generator: a state whose next output is all ones or all zeros.
  Random random(0);
  random.SetState(StateGiving(0xFFFF'FFFFu));
  EXPECT_EQ(random.Value(), 1.0f);
  random.SetState(StateGiving(0));
  EXPECT_EQ(random.Value(), 0.0f);
}

TEST(RandomTest, FloatRangeReachesBothBounds) {
  struct Case {
    float min, max;
  };
  constexpr float kFloatMax = std::numeric_limits<float>::max();
  // {5, 2} is reversed: an output of zero still gives the first bound and all ones the second. For
  // the last case max - min overflows a float to infinity, so interpolating through that
  // difference would fail.
  const Case cases[] = {{2.0f, 5.0f},    {0.1f, 0.3f}, {5.0f, 2.0f},           {-1e30f, 1e30f},
                        {-3.5f, -3.25f}, {1.0f, 1.0f}, {-kFloatMax, kFloatMax}};
  Random random(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    random.SetState(StateGiving(0));
    EXPECT_EQ(random.Range(c.min, c.max), c.min);
    random.SetState(StateGiving(0xFFFF'FFFFu));
    EXPECT_EQ(random.Range(c.min, c.max), c.max);

    random.InitState(17);
    const float low = std::fmin(c.min, c.max);
    const float high = std::fmax(c.min, c.max);
    for (int i = 0; i < 2000; ++i) {
      const float value = random.Range(c.min, c.max);
      ASSERT_GE(value, low);
      ASSERT_LE(value, high);
    }
  }
  EXPECT_TRUE(std::isnan(random.Range(std::nanf(""), 1.0f)));
}

// Pearson's chi-square of counts against equal expected counts.
double ChiSquare(const std::vector<int>& counts, int draws) {
  // The counts must be non-empty and add up to draws. For 50200 and 49800 of 100000 the sum is 2 *
  // 200^2 / 50000 = 1.6; the limit of 15.1 is passed once a side is about 615 off.
  const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
  double sum = 0.0;
  for (const int count : counts) sum += (count - expected) * (count - expected) / expected;
  return sum;
}

TEST(RandomTest, BitsAndSmallRangesLookUniform) {
  // Fixed seeds, so these never flake; the bounds are p < 0.0001 for 1 degree of
  // freedom (15.1) and 9 degrees of freedom (33.7).
  Random random(20261223);
  constexpr int draws = 100000;
  std::vector<int> bools(2, 0);
  for (int i = 0; i < draws; ++i) ++bools[random.NextBool() ? 1 : 0];
  EXPECT_LT(ChiSquare(bools, draws), 15.1);

  std::array<int, 32> ones{};
  for (int i = 0; i < draws; ++i) {
    const std::uint32_t bits = random.NextUInt();
    for (int b = 0; b < 32; ++b) ones[static_cast<std::size_t>(b)] += (bits >> b) & 1u;
  }
  for (int b = 0; b < 32; ++b) {
    const int one = ones[static_cast<std::size_t>(b)];
    EXPECT_LT(ChiSquare({one, draws - one}, draws), 15.1) << "bit " << b;
  }

  std::vector<int> digits(10, 0);
  for (int i = 0; i < draws; ++i) ++digits[static_cast<std::size_t>(random.Range(0, 10))];
  EXPECT_LT(ChiSquare(digits, draws), 33.7);

  std::vector<int> tenths(10, 0);
  for (int i = 0; i < draws; ++i) {
    // Value can be exactly 1, which would index an eleventh bin, so it is counted in the last one.
    ++tenths[std::min<std::size_t>(static_cast<std::size_t>(random.Value() * 10.0f), 9)];
  }
  EXPECT_LT(ChiSquare(tenths, draws), 33.7);
}

TEST(RandomTest, SeedFromTicksTakesTheLow32Bits) {
  // Ticks 2^32 apart share a seed, as 5 and 0x1'0000'0005 do; negative ticks use their two's
  // complement bits, so -1 gives all ones.
  const std::pair<std::int64_t, std::uint32_t> cases[] = {
      {0, 0u},
      {5, 5u},
      {0x1'0000'0005, 5u},
      {-1, 0xFFFF'FFFFu},
      {639'336'240'000'000'000, static_cast<std::uint32_t>(639'336'240'000'000'000 & 0xFFFF'FFFF)},
      {std::numeric_limits<std::int64_t>::min(), 0u},
  };
  for (const auto& [ticks, seed] : cases) EXPECT_EQ(Random::SeedFromTicks(ticks), seed) << ticks;
}

}  // namespace
