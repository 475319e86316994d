// The display frame and the simulation step: how many steps a display frame of
// any length runs, the fraction the drawing stands at between the last two, the
// cap after a stall, the observer around each step, and the hooks of each kind.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The tests build their display times from this double, while the engine reports its own step
// through FixedStep(), so comparisons between the two need a small tolerance.
constexpr double kStep = 1.0 / 60.0;

struct Case {
  // Becomes the suffix of the generated test name, so it must be unique and made only of
  // characters googletest accepts there.
  const char* name;
  double displaySeconds;  // every display frame's length
  int frames;
  // The total display time in steps, rounded up, since a step runs as soon as the display passes
  // the previous one.
  std::int64_t steps;      // steps run by then
  // 1 means the drawing stands at the newest step, 0 would be the step before it.
  float lastFraction;      // where the last frame's drawing stands
};

class DisplayRates : public testing::TestWithParam<Case> {};

TEST_P(DisplayRates, StepsKeepUpWithTheDisplayAndNeverRunAhead) {
  const Case& c = GetParam();
  engine::Engine engine;
  double display = 0.0;
  for (int i = 0; i < c.frames; ++i) {
    engine.RunDisplayFrame(c.displaySeconds);
    display += c.displaySeconds;
    const double simulated = static_cast<double>(engine.time().frameCount) * engine.FixedStep();
    // The steps are at most one step ahead of the display, never behind it.
    EXPECT_GE(simulated + 1e-6, display) << "frame " << i;
    EXPECT_LT(simulated, display + kStep + 1e-6) << "frame " << i;
    // The drawing shows the display's own moment between the last two steps.
    const double shown = simulated - (1.0 - engine.InterpolationFraction()) * engine.FixedStep();
    // With 1/120 s frames, the first one runs a whole step (0.01667 s) at fraction 0.5, so shown
    // is 0.01667 - 0.5 * 0.01667 = 0.00833 s, exactly the display time.
    EXPECT_NEAR(shown, display, 1e-5) << "frame " << i;
  }
  EXPECT_EQ(engine.time().frameCount, c.steps);
  EXPECT_NEAR(engine.InterpolationFraction(), c.lastFraction, 1e-3f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, engine.FixedStep()) << "every step is the fixed one";
}

// Odd frame counts end between steps: 241 frames at 120 Hz are 120.5 steps, so 121 have run and
// the fraction is 0.5; 481 at 240 Hz are 120.25, giving 121 and 0.25. The rounded decimal30 totals
// 119.99988 steps, which still rounds up to 120 and lands within the fraction's tolerance of 1.
INSTANTIATE_TEST_SUITE_P(
    Rates, DisplayRates,
    testing::Values(Case{"at60", 1.0f / 60.0f, 120, 120, 1.0f}, Case{"at30", 1.0 / 30.0, 60, 120, 1.0f},
                    Case{"at120", 1.0 / 120.0, 241, 121, 0.5f}, Case{"at144", 1.0 / 144.0, 288, 120, 1.0f},
                    Case{"at240", 1.0 / 240.0, 481, 121, 0.25f}, Case{"at45", 1.0 / 45.0, 90, 120, 1.0f},
                    Case{"decimal30", 0.0333333, 60, 120, 1.0f}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(FixedStep, JitteredFramesRunTheStepsOfTheirTotalTime) {
  engine::Engine engine;
  // 1/60 +- 50 %, in a fixed pattern: the steps follow the sum, whatever the split.
  const double pattern[] = {0.5, 1.5, 1.2, 0.8, 1.0, 0.6, 1.4};
  double display = 0.0;
  for (int i = 0; i < 700; ++i) {
    const double seconds = kStep * pattern[i % 7];
    engine.RunDisplayFrame(seconds);
    display += seconds;
  }
  // The pattern sums to 7 steps, so 700 frames make 700 steps. Subtracting 1e-6 before rounding up
  // keeps accumulated floating-point error just above 700 from demanding a 701st.
  EXPECT_EQ(engine.time().frameCount, static_cast<std::int64_t>(std::ceil(display / engine.FixedStep() - 1e-6)));
}

TEST(FixedStep, AStallIsCappedDroppedAndLoggedOnce) {
  engine::Engine engine;
  engine::LogCapture log;
  EXPECT_EQ(engine.MaxStepsPerFrame(), 15);
  EXPECT_EQ(engine.RunDisplayFrame(2.0), 15) << "a two-second stall runs a quarter second of steps";
  // Two seconds are 120 steps; 15 run and the other 105, or 1.75 s, are dropped.
  EXPECT_NEAR(engine.DroppedSeconds(), 2.0 - 15 * engine.FixedStep(), 1e-6);
  EXPECT_EQ(engine.RunDisplayFrame(1.0 / 60.0), 1) << "then the game goes on at the display's pace";
  // A second stall over the cap, needed so that the count below can tell one message from one per
  // stall.
  engine.RunDisplayFrame(3.0);
  const auto lines = log.Texts(engine::LogLevel::Info);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("dropped that time") != std::string::npos; }),
            1)
      << "logged the first time only";

  engine::Engine patient;
  // One second needs 60 steps, so a cap of 61 is not reached and nothing may be dropped.
  patient.SetMaxStepsPerFrame(61);
  EXPECT_EQ(patient.RunDisplayFrame(1.0), 60) << "a headless run with long frames raises the cap";
  EXPECT_EQ(patient.DroppedSeconds(), 0.0);
}

struct CountingObserver : engine::StepObserver {
  std::vector<std::string> calls;
  // The default never equals seen, which starts at 0 and only grows, so no step is refused.
  int stopBefore = -1;  // the step before which BeforeStep says no
  int seen = 0;
  bool BeforeStep() override {
    if (seen == stopBefore) return false;
    calls.push_back("before " + std::to_string(seen));
    return true;
  }
  void AfterStep(float dt) override {
    EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
    // Only a finished step advances seen, so both calls around a step carry the same number, and a
    // refused step leaves no entry.
    calls.push_back("after " + std::to_string(seen++));
  }
};

TEST(FixedStep, TheObserverIsToldAroundEachStepAndMayStopTheFrame) {
  engine::Engine engine;
  std::vector<std::string> hooks;
  engine.AddDisplayFrameHook([&] { hooks.push_back("display"); });
  // frameCount has already advanced when this hook runs, so the observer's step 0 is "step 1"
  // here.
  engine.AddFrameStartHook([&] { hooks.push_back("step " + std::to_string(engine.time().frameCount)); });
  engine.AddDrawHook([&] { hooks.push_back("draw"); });
  CountingObserver observer;
  EXPECT_EQ(engine.RunDisplayFrame(3.0 / 60.0, &observer), 3);
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"before 0", "after 0", "before 1", "after 1", "before 2",
                                                       "after 2"}));
  EXPECT_EQ(hooks, (std::vector<std::string>{"display", "step 1", "step 2", "step 3", "draw"}));

  hooks.clear();
  // seen is 3 after the first frame, so one more step runs before the refusal.
  observer.stopBefore = 4;
  EXPECT_EQ(engine.RunDisplayFrame(3.0 / 60.0, &observer), 1) << "stopped before its second step";
  EXPECT_EQ(hooks, (std::vector<std::string>{"display", "step 4", "draw"})) << "a stopped frame still draws";

  hooks.clear();
  // Six steps of time were supplied and four ran. Another quarter makes 6.25, which rounds up to
  // 7, so three are due; no observer is passed to refuse them.
  EXPECT_EQ(engine.RunDisplayFrame(0.25 / 60.0), 3) << "the time of the stopped steps is not lost";
  hooks.clear();
  // The total is now 6.5 steps and seven have already run, so none is due.
  EXPECT_EQ(engine.RunDisplayFrame(0.25 / 60.0), 0);
  EXPECT_EQ(hooks, (std::vector<std::string>{"display", "draw"})) << "a frame between steps only draws";
}

TEST(FixedStep, NoStepRunsOnceAQuitWasAsked) {
  engine::Engine engine;
  engine.RunDisplayFrame(1.0 / 60.0);
  engine.RequestQuit();
  EXPECT_EQ(engine.RunDisplayFrame(4.0 / 60.0), 0);
  EXPECT_EQ(engine.time().frameCount, 1);
}

TEST(FixedStep, StepIsOneDisplayFrameOfOneStepDrawnAtTheLastStep) {
  engine::Engine engine;
  std::vector<std::string> hooks;
  engine.AddDisplayFrameHook([&] { hooks.push_back("display"); });
  engine.AddFrameEndHook([&] { hooks.push_back("end"); });
  engine.AddDrawHook([&] { hooks.push_back("draw"); });
  // Half a step of display time runs one step and leaves the fraction below 1, so the final check
  // proves that Step itself moves it to 1.
  engine.RunDisplayFrame(0.5 / 60.0);
  ASSERT_LT(engine.InterpolationFraction(), 1.0f);
  hooks.clear();
  // 0.05 s is three fixed steps long, yet the single "end" shows it runs as one.
  engine.Step(0.05f);
  EXPECT_EQ(hooks, (std::vector<std::string>{"display", "end", "draw"}));
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.05f) << "Step takes the step it is given";
  EXPECT_EQ(engine.InterpolationFraction(), 1.0f);
}

}  // namespace
