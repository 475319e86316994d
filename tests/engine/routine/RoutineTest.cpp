// Frame-stepped routines: their waits, and the rules that stop them.
#include "engine/core/Engine.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs coroutines on a component and compares the log they leave with the frames stepped.
// StartRoutine runs a routine up to its first wait, and later steps resume it once that wait is
// over. A counter shared with the test tells when a coroutine frame has been destroyed, even if
// the host went with it. The fixed step of 0.1 s lets the frame in which a timed wait ends be
// counted by hand.
constexpr float kDt = 0.1f;

// The log lives in the component and goes with it, so a test that destroys the host has to check a
// handle before reading it.
struct Host : engine::Component {
  std::vector<std::string> log;
};

// Notes when the coroutine frame is destroyed, whether it finished or not.
struct FrameGuard {
  // Shared with the test, so the count can still be read after the coroutine frame holding this
  // copy is gone.
  std::shared_ptr<int> destroyed;
  ~FrameGuard() { ++*destroyed; }
};

engine::Routine Steps(Host& host, std::shared_ptr<int> destroyed) {
  // As a local of the coroutine, the guard is destroyed when the body ends and also when a
  // suspended frame is thrown away. It is built in place, so no temporary guard adds to the count.
  FrameGuard guard{destroyed};
  host.log.push_back("start f" + std::to_string(host.time().frameCount));
  co_await engine::NextFrame();
  host.log.push_back("next f" + std::to_string(host.time().frameCount));
  co_await engine::WaitSeconds(0.25f);
  host.log.push_back("0.25s f" + std::to_string(host.time().frameCount));
  // The log holds three lines here, so the wait lasts until the test pushes a fourth. The
  // predicate keeps a reference to the host, which must therefore outlive the wait.
  co_await engine::WaitUntil([&host] { return host.log.size() >= 4; });
  host.log.push_back("until f" + std::to_string(host.time().frameCount));
}

TEST(Routine, WaitsResumeInTheRightFrames) {
  engine::Engine engine;
  Host& host = engine.world().CreateObject("Host").AddComponent<Host>();
  auto destroyed = std::make_shared<int>(0);
  // Stepping once before the start gives the first log line frame 1, which shows that StartRoutine
  // itself ran the body.
  engine.Step(kDt);  // frame 1
  const engine::RoutineId id = host.StartRoutine(Steps(host, destroyed));
  EXPECT_FALSE(id.IsNull());
  EXPECT_EQ(host.log, (std::vector<std::string>{"start f1"})) << "runs at once up to its first wait";
  engine.Step(kDt);  // frame 2: next frame
  engine.Step(kDt);  // frame 3: 0.1 s waited
  engine.Step(kDt);  // frame 4: 0.2 s
  engine.Step(kDt);  // frame 5: 0.3 s >= 0.25 s
  EXPECT_EQ(host.log, (std::vector<std::string>{"start f1", "next f2", "0.25s f5"}));
  // This fourth line makes the predicate true, but the routine goes on only when the next step
  // looks at it, in frame 6.
  host.log.push_back("poke");
  engine.Step(kDt);
  EXPECT_EQ(host.log.back(), "until f6");
  EXPECT_EQ(*destroyed, 1);
  EXPECT_EQ(engine.world().RoutineCount(), 0u);
}

// The loop has no end of its own, so a count of 1 in the guard can only come from a stop. The
// number of ticks tells how often the body was resumed.
engine::Routine Forever(Host& host, std::shared_ptr<int> destroyed) {
  FrameGuard guard{destroyed};
  for (;;) {
    host.log.push_back("tick");
    co_await engine::NextFrame();
  }
}

TEST(Routine, StopRulesTable) {
  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas capture nothing: the engine, host and
    // id of the current case are passed in.
    void (*stop)(engine::Engine&, Host&, engine::RoutineId);
    bool runsAfter;
  };
  const Case cases[] = {
      {"StopRoutine", [](engine::Engine&, Host& h, engine::RoutineId id) { h.StopRoutine(id); }, false},
      {"StopAllRoutines", [](engine::Engine&, Host& h, engine::RoutineId) { h.StopAllRoutines(); }, false},
      {"object deactivated", [](engine::Engine&, Host& h, engine::RoutineId) { h.gameObject().SetActive(false); },
       false},
      {"parent deactivated",
       [](engine::Engine&, Host& h, engine::RoutineId) { h.gameObject().Parent()->SetActive(false); }, false},
      {"object destroyed",
       [](engine::Engine& e, Host& h, engine::RoutineId) { e.world().Destroy(&h.gameObject()); }, false},
      {"component disabled (routines go on)", [](engine::Engine&, Host& h, engine::RoutineId) { h.SetEnabled(false); },
       true},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    engine::GameObject& parent = engine.world().CreateObject("Parent");
    engine::GameObject& object = engine.world().CreateObject("Host", &parent);
    Host& host = object.AddComponent<Host>();
    auto destroyed = std::make_shared<int>(0);
    // The start logs one tick and the step below a second. After the stop and one more step, a
    // live routine has three ticks and a stopped one still two.
    const engine::RoutineId id = host.StartRoutine(Forever(host, destroyed));
    engine.Step(kDt);
    // Taken before the stop, because destroying the object leaves the host reference dangling.
    // From then on the handle is asked whether the log still exists.
    engine::Weak<Host> handle(host);
    c.stop(engine, host, id);
    engine.Step(kDt);
    const bool alive = handle.Get() != nullptr;
    const std::size_t ticks = alive ? handle.Get()->log.size() : 0;
    if (c.runsAfter) {
      EXPECT_EQ(ticks, 3u) << c.what;
      EXPECT_EQ(*destroyed, 0) << c.what;
    } else {
      // A destroyed host has no log left to read, so for that case the guard's count alone shows
      // that the routine ended.
      if (alive) {
        EXPECT_EQ(ticks, 2u) << c.what;
      }
      EXPECT_EQ(*destroyed, 1) << c.what << ": the coroutine frame is freed";
    }
    if (alive && !c.runsAfter) {
      // Reactivating does not revive a stopped routine.
      parent.SetActive(true);
      // The case may have switched off either the parent or the object, so both are switched on
      // before looking for new ticks.
      object.SetActive(true);
      engine.Step(kDt);
      EXPECT_EQ(handle.Get()->log.size(), 2u) << c.what;
    }
  }
}

engine::Routine StopsItself(Host& host, std::shared_ptr<int> destroyed) {
  FrameGuard guard{destroyed};
  host.log.push_back("before");
  // The body is still executing here, so its frame cannot be freed yet. Control returns from this
  // call, and the routine is dropped at the wait below, before the last line is logged.
  host.StopAllRoutines();
  co_await engine::NextFrame();
  host.log.push_back("never");
}

TEST(Routine, StoppedFromInsideFinishesAtItsNextWait) {
  engine::Engine engine;
  Host& host = engine.world().CreateObject("Host").AddComponent<Host>();
  auto destroyed = std::make_shared<int>(0);
  host.StartRoutine(StopsItself(host, destroyed));
  engine.Run(3, kDt);
  EXPECT_EQ(host.log, (std::vector<std::string>{"before"}));
  EXPECT_EQ(*destroyed, 1);
}

TEST(Routine, RefusedOnAnInactiveObject) {
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("Host");
  Host& host = object.AddComponent<Host>();
  object.SetActive(false);
  engine::LogCapture log;
  auto destroyed = std::make_shared<int>(0);
  // A started routine would log its first tick inside this call. The empty log after a step shows
  // that the refused body neither began nor was kept for later.
  EXPECT_TRUE(host.StartRoutine(Forever(host, destroyed)).IsNull());
  engine.Step(0.1f);
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inactive"));
}

}  // namespace
