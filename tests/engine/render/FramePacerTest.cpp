// FramePacer against a fake clock: every read of the clock and every sleep is
// recorded, and a sleep moves the clock on by what it was asked plus the
// oversleep a real thread sleep has.
#include "engine/render/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint64_t kFrequency = 1'000'000;  // a microsecond clock
constexpr int kRate = 60;
constexpr std::uint64_t kPeriod = kFrequency / kRate;  // 16666 ticks

struct FakeClock {
  std::uint64_t now = 5'000'000;
  std::uint64_t oversleep = 0;  // how late every sleep wakes
  int reads = 0;
  std::vector<std::uint64_t> sleeps;

  engine::FramePacer::Clock Clock() {
    return {.now =
                [this] {
                  ++reads;
                  return now;
                },
            .frequency = kFrequency,
            .sleep =
                [this](std::uint64_t ticks) {
                  sleeps.push_back(ticks);
                  now += ticks + oversleep;
                }};
  }
};

TEST(FramePacerTest, SleepsOnceForTheTimeLeftWithoutPollingTheClock) {
  FakeClock clock;
  engine::FramePacer pacer(clock.Clock());
  pacer.WaitForNextFrame(kRate);  // starts the schedule: no wait
  EXPECT_TRUE(clock.sleeps.empty());

  const std::uint64_t work = 4000;  // the frame's own work
  for (int frame = 0; frame < 10; ++frame) {
    clock.now += work;
    clock.reads = 0;
    clock.sleeps.clear();
    pacer.WaitForNextFrame(kRate);
    EXPECT_EQ(clock.reads, 1) << "frame " << frame << ": the clock is read once, not spun on";
    ASSERT_EQ(clock.sleeps.size(), 1u) << "frame " << frame;
    EXPECT_EQ(clock.sleeps[0], kPeriod - work) << "frame " << frame;
  }
}

TEST(FramePacerTest, LateWakeUpsShortenTheNextWaitInsteadOfDrifting) {
  FakeClock clock;
  clock.oversleep = 300;  // every sleep wakes 0.3 ms late
  engine::FramePacer pacer(clock.Clock());
  const std::uint64_t start = clock.now;
  pacer.WaitForNextFrame(kRate);
  constexpr int kFrames = 120;
  for (int frame = 0; frame < kFrames; ++frame) {
    clock.now += 2000;
    pacer.WaitForNextFrame(kRate);
  }
  // The frames stay on the schedule: the last one ends one oversleep after it was
  // due, not 120 oversleeps.
  EXPECT_EQ(clock.now, start + static_cast<std::uint64_t>(kFrames) * kPeriod + clock.oversleep);
  for (std::size_t i = 1; i < clock.sleeps.size(); ++i) EXPECT_EQ(clock.sleeps[i], kPeriod - 2000 - clock.oversleep);
}

TEST(FramePacerTest, NoSleepWhenLateAndAFreshScheduleAfterAHitchOrRestart) {
  struct Case {
    const char* what;
    std::uint64_t work;   // the frame's own work before the wait
    bool restart;         // Restart() before the wait
    bool sleeps;          // this wait sleeps
    std::uint64_t nextWork;  // the next frame's work
    std::uint64_t nextSleep;  // what the next wait sleeps
  };
  const Case cases[] = {
      // A little late: this frame does not wait, the next one makes it up.
      {"slightly late frame", kPeriod + 1000, false, false, 2000, kPeriod - 2000 - 1000},
      // More than a period behind: the schedule starts again from now, no racing.
      {"hitch", 3 * kPeriod, false, false, 2000, kPeriod - 2000},
      // Restart (vsync was pacing): the wait after it starts a new schedule.
      {"restart", 2000, true, false, 2000, kPeriod - 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClock clock;
    engine::FramePacer pacer(clock.Clock());
    pacer.WaitForNextFrame(kRate);
    clock.now += c.work;
    if (c.restart) pacer.Restart();
    pacer.WaitForNextFrame(kRate);
    EXPECT_EQ(!clock.sleeps.empty(), c.sleeps);
    clock.sleeps.clear();
    clock.now += c.nextWork;
    pacer.WaitForNextFrame(kRate);
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(clock.sleeps[0], c.nextSleep);
  }
}

TEST(FramePacerTest, ARateOfZeroOrLessDoesNotWait) {
  FakeClock clock;
  engine::FramePacer pacer(clock.Clock());
  for (int rate : {0, -1}) {
    pacer.WaitForNextFrame(rate);
    pacer.WaitForNextFrame(rate);
  }
  EXPECT_TRUE(clock.sleeps.empty());
}

TEST(FramePacerTest, TheRealClockHoldsFramesToTheRate) {
  // SDL's counter and a real sleep: 12 frames at 120 per second take at least
  // the 11 periods after the first. How closely the sleeps keep to the schedule
  // is pinned down with the fake clock above; a loaded machine may wake them
  // late, so the bound above only says the wait ends.
  engine::FramePacer pacer;
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 12; ++frame) pacer.WaitForNextFrame(120);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 11.0 / 120.0 - 0.002);
  EXPECT_LT(seconds, 10.0);
}

}  // namespace
