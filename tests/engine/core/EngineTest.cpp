// One frame's phases run in the documented order, and a seeded engine repeats.
#include "engine/core/Engine.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PhaseProbe : engine::Component {
  std::vector<std::string>* log = nullptr;
  void Start() override {
    log->push_back("Start");
    Invoke([this] { log->push_back("Invoke"); }, 0.0f);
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
  engine.world().Destroy(&probe.gameObject());
  engine.Step(0.1f);
  // A delayed call with no delay made before the delayed-call phase runs in that
  // frame. In frame 2 the object is marked: no Update, no routine, then it is freed.
  EXPECT_EQ(log, (std::vector<std::string>{"Start", "Update", "Invoke", "LateUpdate", "FrameEnd", "FrameEnd",
                                           "OnDestroy"}));
}

TEST(Engine, FramePhasesOfALivingObject) {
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
  engine.Step(1.0f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.25f) << "a long hitch is clamped";
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f);
  engine.time().timeScale = 0.0f;
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.0f);
  EXPECT_DOUBLE_EQ(engine.time().time, 0.25);
  EXPECT_EQ(engine.time().frameCount, 2);
}

TEST(Engine, SeededRunsRepeat) {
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

}  // namespace
