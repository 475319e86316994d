// One rule for everything that calls into an object: from the moment Destroy marks
// it (or its component, or a parent) it answers nothing, although it is freed only
// at the end of the frame. Each case marks something in a small hierarchy (P with
// recorder A, child C with recorder B) and lists the hooks that still run.
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace testing_support;  // Recorder, AddRecorder, Journal, Take

namespace {

constexpr float kDt = 1.0f / 60.0f;

engine::Routine NoteEveryFrame(Recorder& recorder) {
  for (;;) {
    co_await engine::NextFrame();
    recorder.Note("Routine");
  }
}

struct Fixture {
  Journal journal;  // before the engine: its teardown still writes here
  engine::Engine engine;
  engine::GameObject& parent = engine.world().CreateObject("P");
  engine::GameObject& child = engine.world().CreateObject("C", &parent);
  Recorder& a = AddRecorder(parent, journal, "A");
  Recorder& b = AddRecorder(child, journal, "B");
};

TEST(MarkedObjects, AnswerNothingFromTheMomentTheyAreMarked) {
  struct Case {
    const char* what;
    bool startedBefore;  // one frame run before the case, so Start is behind them
    std::function<void(Fixture&)> act;  // then one more frame
    Journal expected;
  };
  const std::vector<Case> cases = {
      {"marked by a frame-start hook before their first frame: no Start, child included", false,
       [](Fixture& f) {
         f.engine.AddFrameStartHook([&f] {
           if (f.engine.time().frameCount == 1) f.engine.world().Destroy(&f.parent);
         });
       },
       {"A:OnDisable", "B:OnDisable", "A:OnDestroy", "B:OnDestroy"}},
      {"a component marked before the frame: its object's other components go on", true,
       [](Fixture& f) { f.engine.world().Destroy(&f.a); },
       {"B:Update", "B:LateUpdate", "A:OnDisable", "A:OnDestroy"}},
      {"marked during Update: no LateUpdate, routine step or delayed call", true,
       [](Fixture& f) {
         f.b.StartRoutine(NoteEveryFrame(f.b));
         f.b.Invoke([&f] { f.b.Note("Invoke"); }, 0.0f);
         f.a.onUpdate = [&f](Recorder&) { f.engine.world().Destroy(&f.parent); };
       },
       {"A:Update", "A:OnDisable", "B:OnDisable", "A:OnDestroy", "B:OnDestroy"}},
      {"pause and quit skip marked objects", true,
       [](Fixture& f) {
         f.engine.world().Destroy(&f.child);
         f.engine.SetPaused(true);
         f.engine.Quit();
       },
       {"A:Pause(true)", "A:Quit", "A:Update", "A:LateUpdate", "B:OnDisable", "B:OnDestroy"}},
  };
  for (const Case& c : cases) {
    Fixture f;
    if (c.startedBefore) f.engine.Step(kDt);
    Take(f.journal);
    c.act(f);
    f.engine.Step(kDt);
    EXPECT_EQ(Take(f.journal), c.expected) << c.what;
  }
}

TEST(MarkedObjects, KnowTheyAreBeingDestroyed) {
  Fixture f;
  EXPECT_FALSE(f.b.IsBeingDestroyed());
  f.engine.world().Destroy(&f.parent);
  // A component on a marked object counts as marked, like the object under it.
  EXPECT_TRUE(f.child.IsBeingDestroyed());
  EXPECT_TRUE(f.b.IsBeingDestroyed());
  const engine::Object& asObject = f.b;
  EXPECT_TRUE(asObject.IsBeingDestroyed()) << "the query works through Object, as responses use it";
}

}  // namespace
