// The analytics events: each bound event's name and parameter as the client gets
// it, read when the event is raised; and the dependency check at start, whose
// answer is handled on the main thread.
#include "engine/asset/AssetRegistry.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/hangar/DrillConfig.h"
#include "src/hangar/DrillData.h"
#include "src/services/FirebaseServiceInitializer.h"
#include "src/services/OnlineServicesInstaller.h"
#include "tests/services/ThreadedFakeClients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Corvane;
using Corvane::Testing::FakeAnalytics;
using Corvane::Testing::ServicesRig;

namespace {

// Raises game events found by asset name and compares what the fake analytics client recorded,
// then follows the start-up dependency check from request to answer. An event is recorded within
// Raise itself, so no frame is stepped between raising and checking. The dependency check needs a
// fixed order instead: a step asks, flushing the worker produces the answer, and settling lets the
// main thread act on it. Value dereferences the lookup without a check, so the scene that creates
// the variable must be installed first.
Data::IntVariable& Value(engine::Engine& engine, const char* name) { return *engine.assets().Find<Data::IntVariable>(name); }

TEST(AnalyticsEventsTest, EachBoundEventLogsItsNameAndTheValueReadWhenRaised) {
  // One row of the table: before runs just ahead of the raise and may be empty, and expected lists
  // the name, whether there is a parameter, its name and its value as text.
  struct Case {
    const char* event;
    std::function<void(engine::Engine&)> before;
    FakeAnalytics::Event expected;
  };
  // Captures the price by copy, because the returned function runs later, in the loop over the
  // cases.
  const auto cost = [](int price) {
    return [price](engine::Engine& e) { Value(e, "latestUpgradeCost").SetValue(price); };
  };
  const std::vector<Case> cases{
      {"onShieldUpgraded", cost(250), {"shield_upgraded", true, "cost", "250"}},
      {"onCoolantUpgraded", cost(250), {"coolant_upgraded", true, "cost", "250"}},
      {"onSteerUpgraded", cost(1200), {"steer_upgraded", true, "cost", "1200"}},
      {"onSteerUpgraded", cost(-5), {"steer_upgraded", true, "cost", "-5"}},
      {"onMissionStarted", {}, {"mission_started", false, "", ""}},
      {"onDrillUnlocked", {}, {"drill_purchased", true, "drillID", "3"}},
      {"onDiedToOverheat", {}, {"died", true, "cause", "overheat"}},
      {"onDiedToTrap", {}, {"died", true, "cause", "trap"}},
      // The double bounty writes the doubled amount before the claim is raised.
      {"onBountyClaimed",
       [](engine::Engine& e) {
         // Writes 350 and then 700 before the raise; an amount remembered from the first write
         // would be logged as 350 and fail the row.
         Data::IntVariable& bounty = Value(e, "missionBounty");
         bounty.SetValue(350);
         bounty.SetValue(bounty.Value() * 2);
       },
       {"bounty_collected", true, "amount", "700"}},
  };

  ServicesRig rig;
  InstallFirebaseServicesScene(rig.engine, {});
  // The id 3 set here is the "3" that the drill_purchased row expects, reached through the
  // selected drill, so the selection has to be made before that event is raised.
  auto& config = rig.engine.assets().Create<Data::DrillConfig>("DrillConfig3", [](Data::DrillConfig& c) { c.drillID = 3; });
  engine::GameObject& drillObject = rig.engine.world().CreateObject("Drill3");
  auto& drill = drillObject.AddComponent<DrillData>();
  drill.drillConfig = &config;
  rig.engine.assets().Find<Data::SelectedDrill>("selectedDrill")->SetDrill(&drill);
  rig.Settle();

  for (const Case& c : cases) {
    // Drops whatever start-up or the previous row recorded, so the size of 1 below counts this
    // raise alone.
    rig.analytics->events.clear();
    if (c.before) c.before(rig.engine);
    rig.engine.assets().Find<Events::GameEvent>(c.event)->Raise();
    // Has to stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(rig.analytics->events.size(), 1u) << c.event;
    const FakeAnalytics::Event& got = rig.analytics->events.front();
    EXPECT_EQ(got.name, c.expected.name) << c.event;
    EXPECT_EQ(got.hasParameter, c.expected.hasParameter) << c.event;
    EXPECT_EQ(got.parameter, c.expected.parameter) << c.event;
    EXPECT_EQ(got.value, c.expected.value) << c.event;
  }
}

TEST(AnalyticsEventsTest, TheDeathCausesComeFromTheSettings) {
  ServicesRig rig;
  OnlineServicesSetup setup;
  setup.settings.overheatCause = "melted";
  setup.settings.trapCause = "mine";
  InstallFirebaseServicesScene(rig.engine, setup);
  // Raised trap first, so the record must read "mine" and then "melted"; swapped causes would fail
  // both checks.
  rig.engine.assets().Find<Events::GameEvent>("onDiedToTrap")->Raise();
  rig.engine.assets().Find<Events::GameEvent>("onDiedToOverheat")->Raise();
  ASSERT_EQ(rig.analytics->events.size(), 2u);
  EXPECT_EQ(rig.analytics->events[0].value, "mine");
  EXPECT_EQ(rig.analytics->events[1].value, "melted");
}

TEST(AnalyticsEventsTest, TheDependencyCheckIsAnsweredOnTheMainThread) {
  // The status the fake client will report, the info and error lines expected once all is settled,
  // and whether the default application is created.
  struct Case {
    engine::DependencyStatus status;
    std::vector<std::string> info;
    std::vector<std::string> errors;
    bool defaultApplicationMade;
  };
  const std::vector<Case> cases{
      {engine::DependencyStatus::Available, {"Initializing Firebase", "Successfuly initialized Firebase!"}, {}, true},
      {engine::DependencyStatus::UnavailableMissing,
       {"Initializing Firebase"},
       {"Could not resolve all Firebase dependencies: " +
        std::string(engine::DependencyStatusName(engine::DependencyStatus::UnavailableMissing))},
       false},
  };
  for (const Case& c : cases) {
    // A fresh rig for each status keeps the log lines and recorded calls of one case out of the
    // next.
    ServicesRig rig;
    // Set before the step below, which is when the check is asked for.
    rig.analytics->status = c.status;
    rig.engine.world().CreateObject("FirebaseServices").AddComponent<FirebaseServiceInitializer>();
    rig.engine.Step(1.0f / 60.0f);  // Start: the check is asked for
    // Answered on the client's thread, but nothing happens until the main thread runs it.
    rig.worker.Flush();
    EXPECT_EQ(rig.Texts(engine::LogLevel::Info), std::vector<std::string>{"Initializing Firebase"});
    // The one pending entry is the answer itself, waiting in the queue; with the log still at its
    // first line, this shows that the worker thread did not handle it.
    EXPECT_EQ(rig.engine.FindService<engine::MainThreadQueue>()->Pending(), 1u);
    rig.Settle();
    EXPECT_EQ(rig.Texts(engine::LogLevel::Info), c.info);
    EXPECT_EQ(rig.Texts(engine::LogLevel::Error), c.errors);
    // Exactly one call counts as made, so a second creation would fail the Available case just as
    // a missing one would.
    const bool made = std::count(rig.calls.begin(), rig.calls.end(), "DefaultApplication") == 1;
    EXPECT_EQ(made, c.defaultApplicationMade);
  }
}

}  // namespace
