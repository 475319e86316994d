// Trigger transitions of the Animator: consumed when taken, from any state, kept
// while unused, cleared by ResetTrigger; Play and state entry.
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"

#include "tests/engine/animation/AnimationTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using animation_test::Clip;
using animation_test::Drill;
using animation_test::Shown;

// Idle --Dig--> Drilling --Stop--> Idle, and Explode from any state.
engine::AnimatorControllerPtr DrillController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  // The first state added becomes the default, so Idle must stay first: the tests that never call
  // Play rely on starting there. Idle and Drilling loop, while Explode plays its five frames once,
  // 0.5 s at 10 fps.
  controller->AddState("Idle", Clip("idle", 2, 10.0f, true))
      .AddState("Drilling", Clip("spin", 4, 10.0f, true))
      .AddState("Explode", Clip("boom", 5, 10.0f, false))
      .AddTransition("Idle", "Drilling", "Dig")
      .AddTransition("Drilling", "Idle", "Stop")
      .AddAnyStateTransition("Explode", "Explode");
  return controller;
}

// One sixty-fourth is a power of two, so float sums of many steps carry no rounding error and the
// frame a test expects never sits on a shaky boundary. A sprite frame of 0.1 s takes 6.4 steps.
constexpr float kDt = 1.0f / 64.0f;  // well inside one frame at 10 fps

TEST(AnimatorTransitions, TriggerTakesTheTransitionAndIsConsumed) {
  engine::Engine engine;
  Drill drill(engine, DrillController());
  EXPECT_EQ(drill.animator.CurrentStateName(), "Idle") << "first state added is the default";
  EXPECT_EQ(Shown(drill.renderer), "idle_0");
  engine.Run(3, kDt);

  drill.animator.SetTrigger("Dig");
  EXPECT_TRUE(drill.animator.IsTriggerSet("Dig"));
  EXPECT_EQ(drill.animator.CurrentStateName(), "Idle") << "transitions wait for the next Update";
  engine.Step(kDt);
  EXPECT_TRUE(drill.animator.IsInState("Drilling"));
  EXPECT_FALSE(drill.animator.IsTriggerSet("Dig")) << "consumed";
  EXPECT_EQ(Shown(drill.renderer), "spin_0");
  // One step is 0.015625 s, or 0.15625 of a frame, and a quarter of that for a four-frame clip
  // gives about 0.039. A transition that only switched state and left the advance to the next
  // Update would give 0 here.
  EXPECT_NEAR(drill.animator.NormalizedTime(), kDt * 10.0f / 4.0f, 1e-5f) << "the new state advanced this Update";

  engine.Run(20, kDt);
  EXPECT_TRUE(drill.animator.IsInState("Drilling")) << "no trigger, no transition";
}

// Both drills live in one engine, so they receive exactly the same steps and differ only in how
// Explode was entered.
TEST(AnimatorTransitions, ATransitionTakenInUpdateMatchesPlayJustBefore) {
  engine::Engine engine;
  Drill byTrigger(engine, DrillController());
  Drill byPlay(engine, DrillController());
  engine.Run(2, kDt);
  byTrigger.animator.SetTrigger("Explode");
  byPlay.animator.Play("Explode");
  EXPECT_EQ(Shown(byPlay.renderer), "boom_0") << "Play shows frame 0 at once";
  // Thirty steps of 1/32 s make 0.9375 s, well past the 0.5 s clip, so the comparison also covers
  // how a non-looping clip behaves once it has ended.
  for (int i = 0; i < 30; ++i) {
    engine.Step(0.03125f);
    ASSERT_EQ(Shown(byTrigger.renderer), Shown(byPlay.renderer)) << "step " << i;
    // The floats are compared exactly, not with a tolerance: both ways in must go through the same
    // arithmetic from the same starting time.
    ASSERT_EQ(byTrigger.animator.NormalizedTime(), byPlay.animator.NormalizedTime()) << "step " << i;
  }
}

TEST(AnimatorTransitions, AnyStateTransitionLeavesEveryOtherStateButNotItself) {
  for (const char* start : {"Idle", "Drilling"}) {
    SCOPED_TRACE(start);
    engine::Engine engine;
    Drill drill(engine, DrillController());
    drill.animator.Play(start);
    engine.Step(kDt);
    drill.animator.SetTrigger("Explode");
    engine.Step(kDt);
    EXPECT_TRUE(drill.animator.IsInState("Explode"));
    EXPECT_FALSE(drill.animator.IsTriggerSet("Explode"));
  }

  // A second mine while the explosion plays must not restart it.
  engine::Engine engine;
  // A fresh drill, so that the steps can be counted from the moment Explode is entered. The
  // transition happens in the first of the 20 steps and that step already advances the clip, so
  // all 20 count: 0.3125 s.
  Drill drill(engine, DrillController());
  drill.animator.SetTrigger("Explode");
  engine.Run(20, kDt);  // 0.31 s: frame 3
  drill.animator.SetTrigger("Explode");
  engine.Step(kDt);
  // After 21 steps the clip stands at about 0.328 s, still in frame 3, which lasts from 0.3 to 0.4
  // s. A restart would show boom_0 instead.
  EXPECT_EQ(Shown(drill.renderer), "boom_3");
  EXPECT_TRUE(drill.animator.IsTriggerSet("Explode")) << "no transition from Explode uses it";
}

TEST(AnimatorTransitions, UnusedTriggerStaysSetUntilUsableAndResetTriggerClearsIt) {
  engine::Engine engine;
  Drill drill(engine, DrillController());
  drill.animator.Play("Drilling");
  drill.animator.SetTrigger("Dig");  // nothing leaves Drilling on Dig
  engine.Run(10, kDt);
  EXPECT_TRUE(drill.animator.IsInState("Drilling"));
  EXPECT_TRUE(drill.animator.IsTriggerSet("Dig"));

  // Play changes the state but leaves pending triggers alone, so Dig is still set when the next
  // Update looks at the transitions out of Idle.
  drill.animator.Play("Idle");
  engine.Step(kDt);
  EXPECT_TRUE(drill.animator.IsInState("Drilling")) << "the kept trigger is used once it applies";
  EXPECT_FALSE(drill.animator.IsTriggerSet("Dig"));

  drill.animator.SetTrigger("Stop");
  drill.animator.SetTrigger("Stop");  // setting twice is still one trigger
  // A trigger is a flag and not a count, so one reset undoes both calls. If one survived, the
  // first of the five steps below would take the drill back to Idle.
  drill.animator.ResetTrigger("Stop");
  drill.animator.ResetTrigger("NeverSet");
  engine.Run(5, kDt);
  EXPECT_TRUE(drill.animator.IsInState("Drilling"));
  EXPECT_FALSE(drill.animator.IsTriggerSet("Stop"));
}

TEST(AnimatorTransitions, OneTransitionPerUpdateAnyStateFirst) {
  engine::Engine engine;
  Drill drill(engine, DrillController());
  // From Idle only Dig applies, but Stop would apply as soon as Drilling is entered. An Update
  // that followed chains of transitions would end in Idle again and use up both triggers.
  drill.animator.SetTrigger("Dig");
  drill.animator.SetTrigger("Stop");
  engine.Step(kDt);
  EXPECT_TRUE(drill.animator.IsInState("Drilling"));
  EXPECT_TRUE(drill.animator.IsTriggerSet("Stop")) << "the next transition waits for the next Update";
  engine.Step(kDt);
  EXPECT_TRUE(drill.animator.IsInState("Idle"));

  // Back in Idle, both triggers have a usable transition, so this shows priority and not just
  // availability. The loser, Dig, must stay set because only the trigger that was used is
  // consumed.
  drill.animator.SetTrigger("Dig");
  drill.animator.SetTrigger("Explode");
  engine.Step(kDt);
  EXPECT_TRUE(drill.animator.IsInState("Explode")) << "any-state transitions are checked first";
  EXPECT_TRUE(drill.animator.IsTriggerSet("Dig"));
}

TEST(AnimatorTransitions, TriggersSetWhileDisabledWaitAndNewControllerClearsThem) {
  engine::Engine engine;
  Drill drill(engine, DrillController());
  drill.animator.SetEnabled(false);
  // A disabled animator still accepts triggers; it just takes no transition until it is enabled
  // and updated again.
  drill.animator.SetTrigger("Dig");
  engine.Run(5, kDt);
  EXPECT_TRUE(drill.animator.IsInState("Idle"));
  drill.animator.SetEnabled(true);
  engine.Step(kDt);
  EXPECT_TRUE(drill.animator.IsInState("Drilling"));

  drill.animator.SetTrigger("Stop");
  auto other = std::make_shared<engine::AnimatorController>();
  // Drilling is added second, so only SetDefaultState can make it the start. It shares its name
  // with the state the drill is in now, and the different clip, spin2, is what proves that the new
  // controller's state was entered.
  other->AddState("Off", Clip("off", 1, 10.0f, false)).AddState("Drilling", Clip("spin2", 2, 10.0f, true));
  other->SetDefaultState("Drilling");
  drill.animator.SetController(other);
  EXPECT_EQ(drill.animator.CurrentStateName(), "Drilling");
  EXPECT_EQ(Shown(drill.renderer), "spin2_0") << "the new default state shows at once";
  EXPECT_FALSE(drill.animator.IsTriggerSet("Stop"));
}

TEST(AnimatorTransitions, PlayingAnUnknownStateLogsAndChangesNothing) {
  engine::Engine engine;
  Drill drill(engine, DrillController());
  // Three steps of 0.1 s reach the fourth frame time, which in the two-frame loop is idle_1. Being
  // off frame 0 matters: a Play that wrongly restarted Idle would show idle_0 below.
  engine.Run(3, 0.1f);
  engine::LogCapture log;
  drill.animator.Play("Hover");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Hover"));
  EXPECT_TRUE(drill.animator.IsInState("Idle"));
  EXPECT_EQ(Shown(drill.renderer), "idle_1");
}

}  // namespace
