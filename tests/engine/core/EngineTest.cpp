// One frame's phases run in the documented order, and a seeded engine repeats.
#include "engine/core/Engine.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Writes one line per callback into a log owned by the test. The log pointer is set only after
// AddComponent returns, so this relies on Start being held back until the first Step; a Start
// inside AddComponent would use a null log.
struct PhaseProbe : engine::Component {
  std::vector<std::string>* log = nullptr;
  void Start() override {
    log->push_back("Start");
    // The zero delay does not make the call immediate: its line lands after Update of the same
    // frame, not right behind "Start".
    Invoke([this] { log->push_back("Invoke"); }, 0.0f);
    // The routine waits one frame before it logs, so "Routine" can appear in frame 2 at the
    // earliest, and only if the object is still alive then.
    StartRoutine(Waiter());
  }
  void Update() override { log->push_back("Update"); }
  void LateUpdate() override { log->push_back("LateUpdate"); }
  void OnDestroy() override { log->push_back("OnDestroy"); }
  engine::Routine Waiter() {
    co_await engine::NextFrame();
    log->push_back("Routine");
  }
};

TEST(Engine, FramePhasesRunInOrder) {
  std::vector<std::string> log;
  engine::Engine engine;
  auto& probe = engine.world().CreateObject("Probe").AddComponent<PhaseProbe>();
  probe.log = &log;
  engine.AddFrameEndHook([&] { log.push_back("FrameEnd"); });
  engine.Step(0.1f);
  // Destroy only marks the object here. It is freed near the end of the next Step, which is why
  // "OnDestroy" comes after the second "FrameEnd".
  engine.world().Destroy(&probe.gameObject());
  engine.Step(0.1f);
  // A delayed call with no delay made before the delayed-call phase runs in that
  // frame. In frame 2 the object is marked: no Update, no routine, then it is freed.
  EXPECT_EQ(log, (std::vector<std::string>{"Start", "Update", "Invoke", "LateUpdate", "FrameEnd", "FrameEnd",
                                           "OnDestroy"}));
}

TEST(Engine, FramePhasesOfALivingObject) {
  // Declared before the engine so that it outlives it: the probe is still alive when the test
  // ends, and its OnDestroy writes to this log if teardown calls it.
  std::vector<std::string> log;
  engine::Engine engine;
  engine.world().CreateObject("Probe").AddComponent<PhaseProbe>().log = &log;
  engine.AddFrameEndHook([&] { log.push_back("FrameEnd"); });
  engine.Run(2, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"Start", "Update", "Invoke", "LateUpdate", "FrameEnd", "Update", "Routine",
                                           "LateUpdate", "FrameEnd"}));
}

TEST(Engine, TimeScaleMaximumStepAndFrameCount) {
  engine::Engine engine;
  engine.time().maximumDeltaTime = 0.25f;
  // The step of 1.0 is cut to 0.25 in deltaTime only; unscaledDeltaTime keeps the full second.
  engine.Step(1.0f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.25f) << "a long hitch is clamped";
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f);
  engine.time().timeScale = 0.0f;
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.0f);
  // The clock sums the clamped and scaled steps: 0.25 from the first frame plus 0.1 * 0 from the
  // second. The paused frame still counts in frameCount.
  EXPECT_DOUBLE_EQ(engine.time().time, 0.25);
  EXPECT_EQ(engine.time().frameCount, 2);
}

TEST(Engine, SeededRunsRepeat) {
  // Builds a fresh engine per call and takes four numbers from its main generator, then one from a
  // generator made by NewClockSeededRandom. That last number is the one that needs
  // deterministicClockSeeds to repeat, as the fixed seed alone covers the main generator.
  auto draws = [](bool deterministic) {
    engine::EngineOptions options;
    options.seed = 42;
    options.deterministicClockSeeds = deterministic;
    engine::Engine engine(options);
    std::vector<int> values;
    for (int i = 0; i < 4; ++i) values.push_back(engine.random().Range(0, 1000));
    engine::Random section = engine.NewClockSeededRandom();
    values.push_back(section.Range(0, 1000000));
    return values;
  };
  EXPECT_EQ(draws(true), draws(true));
}

// Frame hooks that add and remove hooks while their list runs. Four hooks h0..h3
// in one list; one of them acts when its turn comes in the first frame. Each case
// runs once on the start hooks and once on the end hooks.
class FrameHooks {
 public:
  enum class List { Start, End };

  explicit FrameHooks(List list) : list_(list) {}

  // Wraps the act in a hook that logs the name before and after it, registers the hook in the
  // chosen list and files its id under the name. The hook keeps a pointer to this object, so the
  // object must stay in place while its engine can step.
  int Add(const std::string& name, std::function<void(FrameHooks&)> act = {}) {
    auto hook = [this, name, act] {
      ran.push_back(name);
      // The frame count is already 1 while the hooks of the first Step run. Limiting the act to
      // that frame leaves the second frame to show only the lasting effect on the list.
      if (act && engine.time().frameCount == 1) act(*this);
      ran.push_back(name + " done");  // reads the captured name after the act: ASan checks it is still alive
    };
    const int id = list_ == List::Start ? engine.AddFrameStartHook(hook) : engine.AddFrameEndHook(hook);
    ids[name] = id;
    return id;
  }
  // The name stays in the map after removal, so a second Remove hands the engine the same stale
  // id, which the "removing twice" case needs. A name that was never added makes at() throw.
  void Remove(const std::string& name) {
    if (list_ == List::Start) {
      engine.RemoveFrameStartHook(ids.at(name));
    } else {
      engine.RemoveFrameEndHook(ids.at(name));
    }
  }
  /// The hooks that ran, without the "done" lines (checked separately).
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const std::string& line : ran) {
      if (!line.ends_with(" done")) calls.push_back(line);
    }
    return calls;
  }

  engine::Engine engine;
  std::vector<std::string> ran;
  std::map<std::string, int> ids;

 private:
  List list_;
};

TEST(EngineFrameHooks, AddingAndRemovingWhileTheListRuns) {
  // The actor is the index of the hook that gets the act; the two lists are the expected calls of
  // the first and second Step.
  struct Case {
    const char* what;
    int actor;
    std::function<void(FrameHooks&)> act;
    std::vector<std::string> firstFrame;
    std::vector<std::string> secondFrame;
  };
  using V = std::vector<std::string>;
  const std::vector<Case> cases = {
      {"nobody acts", 0, {}, V{"h0", "h1", "h2", "h3"}, V{"h0", "h1", "h2", "h3"}},
      {"a hook removes itself: the next one still runs", 1, [](FrameHooks& h) { h.Remove("h1"); },
       V{"h0", "h1", "h2", "h3"}, V{"h0", "h2", "h3"}},
      {"the first hook removes itself", 0, [](FrameHooks& h) { h.Remove("h0"); }, V{"h0", "h1", "h2", "h3"},
       V{"h1", "h2", "h3"}},
      {"the last hook removes itself", 3, [](FrameHooks& h) { h.Remove("h3"); }, V{"h0", "h1", "h2", "h3"},
       V{"h0", "h1", "h2"}},
      {"a hook removes one that already ran", 2, [](FrameHooks& h) { h.Remove("h0"); }, V{"h0", "h1", "h2", "h3"},
       V{"h1", "h2", "h3"}},
      {"a hook removes one that has not run yet", 1, [](FrameHooks& h) { h.Remove("h2"); }, V{"h0", "h1", "h3"},
       V{"h0", "h1", "h3"}},
      {"a hook removes itself and every other", 1,
       [](FrameHooks& h) {
         // When h1 acts, h0 has run, h1 is running and h2 and h3 are still waiting, so one walk
         // meets a removal in each of these states. The first frame therefore ends after h1 and
         // the second is empty.
         for (const char* name : {"h0", "h1", "h2", "h3"}) h.Remove(name);
       },
       V{"h0", "h1"}, V{}},
      {"a hook added during the walk first runs next frame", 1, [](FrameHooks& h) { h.Add("new"); },
       V{"h0", "h1", "h2", "h3"}, V{"h0", "h1", "h2", "h3", "new"}},
      {"a hook added and removed during the walk never runs", 1,
       [](FrameHooks& h) {
         // The id must be usable at once, even though the new hook takes no part in the walk under
         // way.
         h.Add("new");
         h.Remove("new");
       },
       V{"h0", "h1", "h2", "h3"}, V{"h0", "h1", "h2", "h3"}},
      {"removing twice or an unknown id does nothing", 1,
       [](FrameHooks& h) {
         h.Remove("h1");
         h.Remove("h1");
         // Both lists are given the unknown id, whichever of them is being walked.
         h.engine.RemoveFrameStartHook(-7);
         h.engine.RemoveFrameEndHook(-7);
       },
       V{"h0", "h1", "h2", "h3"}, V{"h0", "h2", "h3"}},
  };
  for (const FrameHooks::List list : {FrameHooks::List::Start, FrameHooks::List::End}) {
    const char* listName = list == FrameHooks::List::Start ? "start hooks" : "end hooks";
    for (const Case& c : cases) {
      FrameHooks hooks(list);
      // Hooks other than the actor get an empty function, which the wrapper tests for before
      // calling.
      for (int i = 0; i < 4; ++i) hooks.Add("h" + std::to_string(i), i == c.actor ? c.act : nullptr);
      hooks.engine.Step(0.1f);
      EXPECT_EQ(hooks.Calls(), c.firstFrame) << listName << ": " << c.what << " (first frame)";
      // Every call that began also finished, the self-removing one included.
      EXPECT_EQ(hooks.ran.size(), 2 * hooks.Calls().size()) << listName << ": " << c.what;
      // Clearing the log keeps the first frame's calls out of the second comparison.
      hooks.ran.clear();
      hooks.engine.Step(0.1f);
      EXPECT_EQ(hooks.Calls(), c.secondFrame) << listName << ": " << c.what << " (second frame)";
    }
  }
}

// Here the removal crosses from one list to the other: the end hook is gone before its own list is
// walked, so a single Step is enough to show that it does not run.
TEST(EngineFrameHooks, AStartHookRemovesAnEndHookOfTheSameFrame) {
  engine::Engine engine;
  std::vector<std::string> ran;
  const int end = engine.AddFrameEndHook([&] { ran.push_back("end"); });
  engine.AddFrameStartHook([&] {
    ran.push_back("start");
    engine.RemoveFrameEndHook(end);
  });
  engine.Step(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"start"}));
}

}  // namespace
