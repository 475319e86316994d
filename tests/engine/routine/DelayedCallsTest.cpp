// Delayed calls run in game time, in due order, also on inactive objects, never
// after their component is destroyed.
#include "engine/core/Engine.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives delayed calls through a component that adds nothing to its base: a test builds its own
// engine, schedules lambdas with Invoke, and moves game time on with Step or Run. The lambdas
// write to locals captured by reference, so the test reads the outcome straight after stepping.
// Step lengths are chosen against the delays, so that a call falls due within a known step, or
// would have had ample time to run if it were still waiting.
struct Caller : engine::Component {};

TEST(Invoke, RunsWhenDueInOrderEvenWhenInactive) {
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("Block");
  Caller& caller = object.AddComponent<Caller>();
  std::vector<std::string> calls;
  // The longer delay is scheduled first, so the expected list comes out right only if due time
  // decides the order. Both delays fit within one step of about 0.0167 s, so a single Step has to
  // run both.
  caller.Invoke([&] { calls.push_back("destroy section (0.01)"); }, 0.01f);
  caller.Invoke([&] { calls.push_back("back to holder (0.001)"); }, 0.001f);
  object.SetActive(false);  // delayed calls go on for inactive objects
  EXPECT_TRUE(caller.IsInvoking());
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"back to holder (0.001)", "destroy section (0.01)"}));
  EXPECT_FALSE(caller.IsInvoking());
}

TEST(Invoke, SkippedAfterDestroyCancelledOnRequestAndFrozenByTimeScale) {
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("Caller");
  Caller& caller = object.AddComponent<Caller>();
  int ran = 0;

  caller.Invoke([&] { ++ran; }, 0.5f);
  caller.CancelInvoke();
  // Sixty steps make about one second, twice the 0.5 s delay, so a call that survived the cancel
  // would have run.
  engine.Run(60, 1.0f / 60.0f);
  EXPECT_EQ(ran, 0) << "cancelled";

  engine.time().timeScale = 0.0f;
  caller.Invoke([&] { ++ran; }, 0.1f);
  engine.Run(60, 1.0f / 60.0f);
  EXPECT_EQ(ran, 0) << "time scale 0 freezes game time";
  engine.time().timeScale = 1.0f;
  // The frozen second counted for nothing but did not drop the call. Seven steps give about 0.117
  // s, clearly past 0.1 s; six would land on 0.1 s itself, where float rounding could decide.
  engine.Run(7, 1.0f / 60.0f);
  EXPECT_EQ(ran, 1);

  caller.Invoke([&] { ++ran; }, 0.1f);
  engine.world().Destroy(&object);
  engine.Run(30, 1.0f / 60.0f);
  EXPECT_EQ(ran, 1) << "never after destroy";
}

TEST(Invoke, ScheduledWhileRunningWaitsForTheNextFrame) {
  engine::Engine engine;
  Caller& caller = engine.world().CreateObject("Caller").AddComponent<Caller>();
  std::vector<std::int64_t> frames;
  caller.Invoke([&] {
    frames.push_back(engine.time().frameCount);
    // Although its delay is zero, the inner call must not join the pass that is running it: the
    // outer one runs in frame 1, this one in frame 2.
    caller.Invoke([&] { frames.push_back(engine.time().frameCount); }, 0.0f);
  }, 0.0f);
  engine.Run(3, 0.01f);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

}  // namespace

namespace {

TEST(Invoke, ACallMayCancelItsOwnersCallsDueInTheSameFrame) {
  engine::Engine engine;
  Caller& first = engine.world().CreateObject("First").AddComponent<Caller>();
  Caller& second = engine.world().CreateObject("Second").AddComponent<Caller>();
  std::vector<std::string> calls;
  // One step of 0.1 s makes the calls at 0.001, 0.002 and 0.003 s due together, so a cancel must
  // also reach calls already due. This lambda uses its captures after cancelling itself, so it has
  // to stay alive until it returns.
  first.Invoke([&] {
    calls.push_back("first cancels itself and second");
    first.CancelInvoke();
    second.CancelInvoke();
    calls.push_back("still running after cancelling itself");
  }, 0.001f);
  first.Invoke([&] { calls.push_back("first, later (cancelled)"); }, 0.002f);
  second.Invoke([&] { calls.push_back("second (cancelled)"); }, 0.003f);
  second.Invoke([&] { calls.push_back("second, next second"); }, 1.0f);
  EXPECT_TRUE(second.IsInvoking());
  engine.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first cancels itself and second", "still running after cancelling itself"}));
  EXPECT_FALSE(first.IsInvoking());
  EXPECT_FALSE(second.IsInvoking()) << "cancelling covers the calls still waiting too";
  // Two more seconds of game time take the clock past the call that was set for 1 s.
  engine.Run(20, 0.1f);
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
