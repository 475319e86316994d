// Mission time, its thresholds, the distance bored and the bounty: the worked
// numbers as tables, every mission starting from zero, nothing counting while
// switched off, and unset references skipped with one error line.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "hangar/HangarTestSupport.h"
#include "src/core/FloatVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/mission/DistanceCounter.h"
#include "src/mission/MinimumBountySetter.h"
#include "src/mission/MissionBountyManager.h"
#include "src/mission/MissionTimer.h"
#include "src/mission/TimerThresholdChecker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Corvane;
using hangar_testing::EventCounter;

namespace {

/// An engine whose frames may be as long as a test asks, and one object per component.
struct Rig {
  // As a member of the base, the engine exists before the members of the derived rigs, whose
  // initialisers create assets and objects in it.
  engine::Engine engine;
  // Raised so that steps of 0.5 s and 1 s reach the components uncut; the exact sums below depend
  // on it.
  Rig() { engine.time().maximumDeltaTime = 1.0f; }

  // The object is active when the component is added, so references are set only afterwards. A
  // component that uses its references on creation has to be built on an inactive object, as
  // DistanceRig does.
  template <class T>
  T& Add(const char* name) {
    return engine.world().CreateObject(name).AddComponent<T>();
  }
  Data::FloatVariable* Float(const char* name, float value = 0.0f) {
    return &engine.assets().Create<Data::FloatVariable>(name,
                                                        [value](Data::FloatVariable& v) { v.currentValue = value; });
  }
  Events::GameEvent* Event(const char* name) { return &engine.assets().Create<Events::GameEvent>(name); }
  /// An int asset announcing every write through its own event.
  Data::IntVariable* Int(const char* name, int value = 0) {
    // Created first because the initialiser below captures the pointer. The starting value is put
    // straight into the field, so it raises no event.
    Events::GameEvent* changed = Event((std::string(name) + " changed").c_str());
    return &engine.assets().Create<Data::IntVariable>(name, [value, changed](Data::IntVariable& v) {
      v.currentValue = value;
      v.eventToRaise = changed;
    });
  }
  /// Runs fn every time event is raised.
  void OnRaise(Events::GameEvent* event, std::function<void()> fn) {
    engine::GameObject& object = engine.world().CreateObject("Listener");
    // Kept inactive until the event and the response are bound, so the listener becomes active
    // fully set up.
    object.SetActive(false);
    auto& listener = object.AddComponent<Events::GameEventListener>();
    engine::Response response;
    response.Add(object, std::move(fn));
    Bind(listener, event, std::move(response));
    object.SetActive(true);
  }
};

// -- MissionTimer -------------------------------------------------------------------

TEST(MissionTimerTest, CountsFromMinusTwoWhileRunning) {
  Rig rig;
  // Starts at 7, a value the timer would not produce here, so any write while it is stopped would
  // be noticed.
  Data::FloatVariable* missionTime = rig.Float("missionTime", 7.0f);
  auto& timer = rig.Add<MissionTimer>("MissionTimer");
  timer.missionTime = missionTime;

  rig.engine.Run(3, 0.5f);
  EXPECT_EQ(missionTime->Value(), 7.0f) << "stopped until a mission starts";

  // The second round starts with the 0.5 left by the first, which shows that the reset does not
  // depend on a fresh asset.
  for (int mission = 0; mission < 2; ++mission) {
    SCOPED_TRACE(mission);
    timer.ResetAndStart();
    EXPECT_EQ(missionTime->Value(), -2.0f);
    std::vector<float> readings;
    for (int frame = 0; frame < 5; ++frame) {
      rig.engine.Step(0.5f);
      readings.push_back(missionTime->Value());
    }
    // Half seconds are exact in binary, so the readings can be compared without a tolerance. The
    // first frame after the start already counts, giving -1.5.
    EXPECT_EQ(readings, (std::vector<float>{-1.5f, -1.0f, -0.5f, 0.0f, 0.5f}));
    timer.Stop();
    rig.engine.Run(3, 0.5f);
    EXPECT_EQ(missionTime->Value(), 0.5f) << "Stop keeps the time";
  }
}

// -- TimerThresholdChecker -----------------------------------------------------------

struct ThresholdRig : Rig {
  // Members are initialised in the order they are declared, and Make() reads the thresholds, the
  // time and the event. The checker must therefore stay below them.
  Data::MissionTimerThresholds* thresholds = &engine.assets().Create<Data::MissionTimerThresholds>(
      "MissionTimerThresholds", [](Data::MissionTimerThresholds& t) { t.thresholds = {10.0f, 20.0f, 30.0f}; });
  Data::FloatVariable* missionTime = Float("missionTime");
  Events::GameEvent* reached = Event("onMissionTimerThresholdReached");
  EventCounter raised{engine, reached};
  TimerThresholdChecker& checker = Make();

  TimerThresholdChecker& Make() {
    auto& c = Add<TimerThresholdChecker>("TimerThresholdChecker");
    c.timerThresholdsSO = thresholds;
    c.missionTime = missionTime;
    c.onMissionTimerThresholdReached = reached;
    return c;
  }
  // No timer runs in this rig, so the checker sees exactly the time written here, whatever the
  // length of the step.
  void FrameAt(float seconds) {
    missionTime->SetValue(seconds);
    engine.Step(1.0f / 60.0f);
  }
};

TEST(TimerThresholdCheckerTest, PassesOneThresholdPerFrameAndThenSwitchesOff) {
  ThresholdRig rig;
  rig.FrameAt(100.0f);
  EXPECT_EQ(rig.raised.Count(), 0) << "off until enabled";

  // Each row: the mission time of a frame, the raises after it, whether the checker is still on.
  struct Frame {
    float time;
    int raised;
    bool on;
  };
  const Frame frames[] = {
      {9.0f, 0, true},   {25.0f, 1, true},  // the jump from 9 to 25 passes 10 ...
      {25.0f, 2, true},                     // ... and 20 on the next frame, one per frame
      {25.0f, 2, true},  {29.9f, 2, true}, {30.0f, 3, false},  // equal is passed; the list is used up
      {40.0f, 3, false},
  };
  for (int mission = 1; mission <= 2; ++mission) {
    SCOPED_TRACE(mission);
    rig.missionTime->SetValue(-2.0f);
    rig.checker.Enable();
    // The checker uses up a list of its own as thresholds pass, and Enable fills it again from the
    // record. Without that, the second mission would start with an empty list.
    ASSERT_EQ(rig.checker.TimerThresholds().size(), 3u) << "every Enable re-arms all thresholds";
    for (const Frame& f : frames) {
      rig.FrameAt(f.time);
      // The counter runs on across missions, and each mission adds three raises. The first 25 s
      // frame thus expects 1 in the first mission and 1 + 3 = 4 in the second.
      EXPECT_EQ(rig.raised.Count(), f.raised + 3 * (mission - 1)) << "at " << f.time;
      EXPECT_EQ(rig.checker.Enabled(), f.on) << "at " << f.time;
    }
  }
  EXPECT_EQ(rig.thresholds->Get(), (std::vector<float>{10.0f, 20.0f, 30.0f})) << "the record is never changed";
}

TEST(TimerThresholdCheckerTest, DisableStopsAndAnEmptyListSwitchesOffSilently) {
  ThresholdRig rig;
  rig.checker.Enable();
  rig.FrameAt(15.0f);
  rig.checker.Disable();
  // 35 is past both remaining thresholds, so two frames would raise twice more if the checker were
  // still on. The count stays at the single raise for 10.
  rig.FrameAt(35.0f);
  rig.FrameAt(35.0f);
  EXPECT_EQ(rig.raised.Count(), 1);

  // Empties the record itself, so the next Enable has nothing to arm. The checker must then be off
  // after one frame, without a raise.
  rig.thresholds->thresholds.clear();
  rig.checker.Enable();
  rig.FrameAt(35.0f);
  EXPECT_EQ(rig.raised.Count(), 1);
  EXPECT_FALSE(rig.checker.Enabled());
}

// -- DistanceCounter -----------------------------------------------------------------

struct DistanceRig : Rig {
  // The counter is declared last because Make() uses the assets and the list of writes above it.
  // The starting 42 shows whether anything is written before Enable.
  Data::IntVariable* distance = Int("distanceTraveled", 42);
  Data::FloatVariable* verticalSpeed = Float("verticalSpeed", 3.0f);
  std::vector<int> writes;  // the distance asset's value at each of its change events
  DistanceCounter& counter = Make();

  /// Authored on an inactive object, as a scene builds it; Wake() creates it.
  DistanceCounter& Make() {
    // The event is raised after the new value is stored, so the listener notes the value just
    // written.
    OnRaise(distance->eventToRaise, [this] { writes.push_back(distance->Value()); });
    engine::GameObject& object = engine.world().CreateObject("DistanceCounter");
    object.SetActive(false);
    auto& c = object.AddComponent<DistanceCounter>();
    c.distanceTraveledSO = distance;
    c.verticalSpeed = verticalSpeed;
    return c;
  }
  void Wake() { counter.gameObject().SetActive(true); }
};

TEST(DistanceCounterTest, CountsWholeUnitsAtFivePerSecondWritingOnlyChanges) {
  DistanceRig rig;
  rig.Wake();
  EXPECT_EQ(rig.verticalSpeed->Value(), 5.0f) << "set to 5 on creation, whatever the asset held";
  rig.engine.Run(4, 0.125f);
  EXPECT_EQ(rig.distance->Value(), 42) << "off until a mission starts";
  EXPECT_TRUE(rig.writes.empty());

  rig.counter.Enable();
  // 0.625 units a frame; 2.5 (frame 4) and 7.5 (frame 12) are ties, going to the even integer.
  const int shown[] = {1, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8};
  // An eighth of a second is exact in binary, so the sum does not drift and the ties really are
  // ties. Frame 1 reaches 0.625 and shows 1; frame 2 reaches 1.25, still shows 1 and writes
  // nothing.
  for (std::size_t frame = 0; frame < std::size(shown); ++frame) {
    rig.engine.Step(0.125f);
    EXPECT_EQ(rig.distance->Value(), shown[frame]) << "frame " << frame + 1;
  }
  EXPECT_FLOAT_EQ(rig.counter.DistanceTraveled(), 8.125f);
  EXPECT_EQ(rig.writes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "0 by Enable, then once per whole unit";
}

TEST(DistanceCounterTest, RoundsToTheNearestIntegerWithHalvesToEven) {
  struct Case {
    float distance;
    int whole;
  };
  // The floats next to 2.5 show that only the exact half goes to the even side: one step below
  // gives 2, one step above gives 3.
  const Case cases[] = {
      {2.5f, 2},
      {3.5f, 4},
      {std::nextafter(2.5f, 0.0f), 2},
      {std::nextafter(2.5f, 3.0f), 3},
      {0.5f, 0},
      {1.5f, 2},
      {0.49f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.distance);
    // A new rig for each case, so that the list of writes starts empty and the distance at zero.
    DistanceRig rig;
    rig.Wake();
    rig.counter.Enable();
    // Set only after Wake, which puts the speed to 5. One step of a full second from zero then
    // makes the distance equal to the speed, with no rounding in between.
    rig.verticalSpeed->SetValue(c.distance);
    rig.engine.Step(1.0f);  // one second at that speed
    EXPECT_EQ(rig.counter.DistanceTraveled(), c.distance);
    EXPECT_EQ(rig.distance->Value(), c.whole);
    // 0.5 and 0.49 both round to the 0 that Enable has already written, so they add no second
    // write.
    EXPECT_EQ(rig.writes.size(), c.whole == 0 ? 1u : 2u) << "written by Enable, and again only for a new integer";
  }
  // 3.0e9 lies above the largest int, 2147483647, and converting such a float directly is
  // undefined behaviour in C++, so the value has to be limited first.
  EXPECT_EQ(DistanceCounter::WholeDistance(3.0e9f), std::numeric_limits<int>::max()) << "held to the int range";
}

TEST(DistanceCounterTest, EveryMissionStartsFromZeroAndDeathStopsTheCount) {
  DistanceRig rig;
  rig.Wake();
  for (int mission = 0; mission < 2; ++mission) {
    SCOPED_TRACE(mission);
    rig.counter.Enable();
    EXPECT_EQ(rig.distance->Value(), 0);
    EXPECT_EQ(rig.counter.DistanceTraveled(), 0.0f);
    rig.engine.Run(10, 0.125f);  // 6.25 units
    EXPECT_EQ(rig.distance->Value(), 6);
    rig.counter.Disable();
    rig.engine.Run(10, 0.125f);
    EXPECT_EQ(rig.distance->Value(), 6) << "kept on screen after death, not counting";
  }
}

// -- Bounty ----------------------------------------------------------------------------

TEST(MissionBountyTest, CollectedMineralsAddUpAndAnEmptyBountyGetsItsMinimum) {
  Rig rig;
  // Starts at 70 so that the reset to 0 below has something to clear.
  Data::IntVariable* bounty = rig.Int("missionBounty", 70);
  Data::IntVariable* collected = rig.Int("collectedMineralValue");
  auto& manager = rig.Add<MissionBountyManager>("MissionBountyManager");
  manager.missionBounty = bounty;
  manager.collectedMineralValue = collected;
  // As wired: every write of the collected value (one per mineral) adds it.
  rig.OnRaise(collected->eventToRaise, [&manager] { manager.UpdateMissionIncome(); });
  auto& minimum = rig.Add<MinimumBountySetter>("MinimumBountySetter");
  minimum.missionBounty = bounty;

  manager.ResetIncome();
  EXPECT_EQ(bounty->Value(), 0);
  std::vector<int> seen;
  // Each SetValue raises the changed event, which makes the manager add the new value to the
  // bounty: 0 + 10 = 10, then 10 + 25 = 35.
  for (int value : {10, 25}) {
    collected->SetValue(value);
    seen.push_back(bounty->Value());
  }
  EXPECT_EQ(seen, (std::vector<int>{10, 35}));

  struct Case {
    int before;
    int after;
  };
  // Only a bounty of exactly 0 is replaced by 100. A bounty of 1 stays 1, so the minimum is not a
  // floor for small bounties.
  const Case minimums[] = {{0, 100}, {1, 1}, {35, 35}};
  for (const Case& c : minimums) {
    bounty->SetValue(c.before);
    minimum.CheckBounty();
    EXPECT_EQ(bounty->Value(), c.after) << "from " << c.before;
  }

  // Five below the top plus 10 would overflow, which is undefined for a signed int, so the
  // addition has to stop at the limit.
  bounty->SetValue(std::numeric_limits<int>::max() - 5);
  collected->SetValue(10);
  EXPECT_EQ(bounty->Value(), std::numeric_limits<int>::max()) << "held at the top, never wrapping negative";
}

// -- Unset references -------------------------------------------------------------------

TEST(MissionProgressTest, UnsetReferencesAreOneErrorLineEachAndNeverACrash) {
  // The error count is for the whole run of a case, so a component that repeats its message every
  // frame fails just like one that stays silent.
  struct Case {
    const char* name;
    std::function<void(Rig&)> run;
    std::size_t errors;
  };
  const Case cases[] = {
      {"MissionTimer",
       [](Rig& r) {
         auto& t = r.Add<MissionTimer>("MissionTimer");
         // The time reference is unset from the reset through three frames, yet only one line is
         // expected.
         t.ResetAndStart();
         r.engine.Run(3, 0.1f);
       },
       1},
      {"TimerThresholdChecker",
       [](Rig& r) {
         auto& c = r.Add<TimerThresholdChecker>("TimerThresholdChecker");
         c.Enable();
         r.engine.Run(3, 0.1f);
         EXPECT_FALSE(c.Enabled());
       },
       1},
      {"TimerThresholdChecker without time or event",
       [](Rig& r) {
         auto& c = r.Add<TimerThresholdChecker>("TimerThresholdChecker");
         c.timerThresholdsSO = &r.engine.assets().Create<Data::MissionTimerThresholds>(
             "Thresholds", [](Data::MissionTimerThresholds& t) { t.thresholds = {0.0f}; });
         c.Enable();
         r.engine.Run(3, 0.1f);
         // The first three frames report the missing time. With a time of 0 the threshold of 0
         // counts as passed, so the checker now needs the event, and its absence gives the second
         // line.
         c.missionTime = r.Float("missionTime");
         r.engine.Run(3, 0.1f);
       },
       2},
      {"DistanceCounter",
       [](Rig& r) {
         auto& d = r.Add<DistanceCounter>("DistanceCounter");
         // Two references are unset, the distance and the speed, hence two lines over all three
         // frames.
         d.Enable();
         r.engine.Run(3, 0.1f);
       },
       2},
      {"MissionBountyManager and MinimumBountySetter",
       [](Rig& r) {
         auto& m = r.Add<MissionBountyManager>("MissionBountyManager");
         m.ResetIncome();
         m.UpdateMissionIncome();
         // Until here the manager lacks its bounty, reported once although two calls need it. With
         // that set, the next call meets the unset collected value, and the setter's own missing
         // bounty makes three.
         m.missionBounty = r.Int("missionBounty");
         m.UpdateMissionIncome();
         r.Add<MinimumBountySetter>("MinimumBountySetter").CheckBounty();
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    // The errors are expected, so they are kept off the console while the capture still collects
    // them. The console is switched on again before the check.
    engine::log::SetConsoleEnabled(false);
    engine::LogCapture log;
    c.run(rig);
    engine::log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), c.errors);
  }
}

}  // namespace
