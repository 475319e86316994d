// The autopilot playing the real game headless from a new player's start: it
// gets through the tutorial, the hangar, the launches, the missions and the
// claims by the player's own input, reports each mission once the hangar is
// back, asks to quit after the last, and leaves the saved currency at what the
// last claim left. Its steering makes no heap call in a steady mission frame.
#include "content/autoplay/Autopilot.h"
#include "content/autoplay/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvane::Autoplay {
namespace {

constexpr float kStep = 1.0f / 60.0f;
// Far more than a few missions need: a run that has not finished by then is stuck.
constexpr long long kMostFrames = 60LL * 60 * 60;

struct PilotRun {
  std::vector<MissionReport> reports;
  bool finished = false;
  bool quitRequested = false;
  int savedCurrency = -1;
  /// Mission frames from the second mission on, and those in which the
  /// autopilot's own work made a heap call.
  int missionFrames = 0;
  int allocatingFrames = 0;
};

PilotRun Play(SteeringPolicy policy, int missions) {
  testing_support::TempDirectory store;
  engine::EngineOptions options;
  options.seed = 7;
  options.deterministicClockSeeds = true;
  options.preferenceFile = store / engine::kPreferenceFileName;
  PilotRun run;
  engine::Engine engine(options);
  std::string error;
  if (!BootHeadlessGame(engine, store.Path(), DEEPBORE_CONTENT_DIR, &error)) {
    ADD_FAILURE() << error;
    return run;
  }
  AutopilotOptions pilotOptions;
  pilotOptions.policy = policy;
  pilotOptions.missions = missions;
  pilotOptions.onMission = [&run](const MissionReport& report) { run.reports.push_back(report); };
  Autopilot pilot(engine, pilotOptions);
  run.reports.reserve(static_cast<std::size_t>(missions));
  for (long long frame = 0; frame < kMostFrames && !engine.QuitRequested(); ++frame) {
    // The autopilot's own share of a mission frame, counted from the second
    // mission on (the first grows the buffers).
    const bool steady = pilot.Boring() && !run.reports.empty();
    const heap_count::Counts before = heap_count::Now();
    pilot.BeforeFrame();
    if (steady) {
      ++run.missionFrames;
      if ((heap_count::Now() - before).Calls() > 0) ++run.allocatingFrames;
    }
    engine.Step(kStep);
    pilot.AfterFrame(kStep);
  }
  run.finished = pilot.Finished();
  run.quitRequested = engine.QuitRequested();
  engine.Quit();
  EXPECT_TRUE(engine.prefs().Save());
  run.savedCurrency = engine.prefs().GetInt("Currency", -1);
  return run;
}

TEST(Autopilot, PlaysMissionsThroughThePlayersInputAndQuits) {
  const PilotRun run = Play(SteeringPolicy::Smart, 3);
  ASSERT_EQ(run.reports.size(), 3u);
  EXPECT_TRUE(run.finished);
  EXPECT_TRUE(run.quitRequested);
  double previousTime = 0.0;
  for (std::size_t i = 0; i < run.reports.size(); ++i) {
    const MissionReport& report = run.reports[i];
    SCOPED_TRACE(testing::Message() << "mission " << i + 1);
    EXPECT_EQ(report.mission, static_cast<int>(i) + 1);
    EXPECT_EQ(report.drillID, 0);
    EXPECT_EQ(report.drillName, "Prospector");
    EXPECT_FALSE(report.planet.empty());
    EXPECT_GT(report.distance, 0);
    EXPECT_GT(report.bounty, 0) << "every claim pays";
    EXPECT_GE(report.currency, report.bounty);
    EXPECT_GT(report.playSeconds, previousTime);
    EXPECT_FALSE(report.doubled);
    previousTime = report.playSeconds;
  }
  // The new player's 1000 bought upgrades before the first launch.
  EXPECT_GT(run.reports.front().shieldLevel + run.reports.front().coolantLevel + run.reports.front().steerLevel, 0);
  EXPECT_EQ(run.savedCurrency, run.reports.back().currency) << "the quit saved what the last claim left";
  // Only a touch beginning or ending (the launch press lifted, the thumb put on
  // the stick) may take from the heap, in the input's queue: a few frames a
  // mission, none of the steady ones between.
  EXPECT_GT(run.missionFrames, 1000);
  EXPECT_LE(run.allocatingFrames, 3 * 2);
}

TEST(Autopilot, RandomSteeringPlaysThroughToo) {
  const PilotRun run = Play(SteeringPolicy::Random, 2);
  ASSERT_EQ(run.reports.size(), 2u);
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.savedCurrency, run.reports.back().currency);
}

TEST(Autopilot, PolicyNames) {
  EXPECT_EQ(SteeringPolicyNamed("smart"), SteeringPolicy::Smart);
  EXPECT_EQ(SteeringPolicyNamed("random"), SteeringPolicy::Random);
  EXPECT_EQ(SteeringPolicyNamed("Smart"), std::nullopt);
  EXPECT_EQ(SteeringPolicyNamed(""), std::nullopt);
  EXPECT_STREQ(SteeringPolicyName(SteeringPolicy::Random), "random");
}

}  // namespace
}  // namespace Corvane::Autoplay
