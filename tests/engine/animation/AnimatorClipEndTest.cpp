// Clip-end responses: once per play of a non-looping clip, once per cycle of a
// looping one, and safe when the response disables, destroys or rewires the
// animator (run under ASan).
#include "engine/animation/Animator.h"

#include "tests/engine/animation/AnimationTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using animation_test::CallListener;
using animation_test::Clip;
using animation_test::ClipEndListener;
using animation_test::Drill;
using animation_test::Shown;

// "Drilling" loops, "Explode" plays once (3 frames at 10 fps: 0.3 s) and reports its end.
struct ExplodingDrill {
  explicit ExplodingDrill(engine::Engine& e, bool loopingEnd = false)
      : engine(e), listener(e.world().CreateObject("DrillController").AddComponent<ClipEndListener>()) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Drilling", Clip("spin", 2, 10.0f, true))
        .AddState("Explode", Clip("boom", 3, 10.0f, loopingEnd))
        .AddAnyStateTransition("Explode", "Explode")
        .OnClipEnd("Explode", CallListener(listener))
        .SetDefaultState("Explode");
    drill = std::make_unique<Drill>(e, std::move(controller));
  }
  engine::Engine& engine;
  ClipEndListener& listener;
  std::unique_ptr<Drill> drill;
};

TEST(AnimatorClipEnd, NonLoopingClipReportsItsEndOnceWhenTheLastFrameHasHadItsTime) {
  struct Case {
    float dt;
    int stepsBeforeEnd;  // steps after which 0.3 s has not yet passed
  };
  const Case cases[] = {{0.05f, 5}, {0.1f, 2}, {0.0625f, 4}, {0.25f, 1}, {0.3f, 0}, {0.9f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt);
    engine::Engine engine;
    engine.time().maximumDeltaTime = 1.0f;
    ExplodingDrill exploding(engine);
    engine.Run(c.stepsBeforeEnd, c.dt);
    EXPECT_EQ(exploding.listener.calls, 0) << "not before the last frame has been shown for 0.1 s";
    engine.Step(c.dt);
    EXPECT_EQ(exploding.listener.calls, 1);
    EXPECT_EQ(Shown(exploding.drill->renderer), "boom_2");
    engine.Run(30, c.dt);
    EXPECT_EQ(exploding.listener.calls, 1) << "once per play";
    EXPECT_EQ(Shown(exploding.drill->renderer), "boom_2") << "holds the last frame";
  }
}

TEST(AnimatorClipEnd, FiresAgainOnlyAfterARestart) {
  engine::Engine engine;
  ExplodingDrill exploding(engine);
  engine::Animator& animator = exploding.drill->animator;
  engine.Run(10, 0.05f);
  ASSERT_EQ(exploding.listener.calls, 1);

  animator.SetSpeed(0.0f);  // frozen on the last frame
  engine.Run(10, 0.05f);
  animator.SetSpeed(1.0f);
  engine.Run(10, 0.05f);
  EXPECT_EQ(exploding.listener.calls, 1) << "freezing and resuming on the last frame is not a new play";

  animator.Play("Explode");
  EXPECT_EQ(Shown(exploding.drill->renderer), "boom_0");
  engine.Run(10, 0.05f);
  EXPECT_EQ(exploding.listener.calls, 2) << "Play restarts";

  animator.Play("Drilling");
  animator.SetTrigger("Explode");
  engine.Run(10, 0.05f);
  EXPECT_EQ(exploding.listener.calls, 3) << "re-entered through a trigger";
}

TEST(AnimatorClipEnd, LoopingClipReportsEveryCompletedCycle) {
  struct Case {
    float dt;
    int steps;
  };
  // Three cycles of 0.3 s, in small steps, exact steps and one long step.
  const Case cases[] = {{0.01f, 90}, {0.1f, 9}, {0.3f, 3}, {0.9f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt);
    engine::Engine engine;
    engine.time().maximumDeltaTime = 1.0f;
    ExplodingDrill exploding(engine, /*loopingEnd=*/true);
    engine.Run(c.steps, c.dt);
    EXPECT_EQ(exploding.listener.calls, 3);
    EXPECT_EQ(Shown(exploding.drill->renderer), "boom_0");
    EXPECT_NEAR(exploding.drill->animator.NormalizedTime(), 3.0f, 1e-3f);
  }
}

TEST(AnimatorClipEnd, ResponseDestroyingTheObjectStopsTheAnimator) {
  for (const bool looping : {false, true}) {
    SCOPED_TRACE(looping ? "looping" : "once");
    engine::Engine engine;
    engine.time().maximumDeltaTime = 1.0f;
    ExplodingDrill exploding(engine, looping);
    engine::Weak<engine::GameObject> drillObject(exploding.drill->object);
    exploding.listener.then = [&] { engine.world().Destroy(drillObject.Get()); };
    engine.Step(0.9f);  // three cycles' worth in one step
    EXPECT_EQ(exploding.listener.calls, 1) << "no further cycle ends once the object is destroyed";
    EXPECT_TRUE(drillObject.Expired()) << "freed at the end of the frame";
    engine.Run(5, 0.9f);
    EXPECT_EQ(exploding.listener.calls, 1);
  }
}

TEST(AnimatorClipEnd, ResponseDisablingTheAnimatorStopsItUntilEnabled) {
  engine::Engine engine;
  engine.time().maximumDeltaTime = 1.0f;
  ExplodingDrill exploding(engine, /*loopingEnd=*/true);
  engine::Animator& animator = exploding.drill->animator;
  exploding.listener.then = [&] { animator.SetEnabled(false); };
  engine.Step(0.95f);  // a bit more than three cycles
  EXPECT_EQ(exploding.listener.calls, 1);
  EXPECT_FALSE(animator.Enabled());
  engine.Run(5, 0.1f);
  EXPECT_EQ(exploding.listener.calls, 1);
  EXPECT_EQ(Shown(exploding.drill->renderer), "boom_0") << "frozen";

  exploding.listener.then = nullptr;
  animator.SetEnabled(true);
  engine.Run(3, 0.1f);  // 0.05 + 0.3 s: one more cycle end
  EXPECT_EQ(exploding.listener.calls, 2);
}

TEST(AnimatorClipEnd, ResponseMayRestartOrReplaceTheController) {
  engine::Engine engine;
  engine.time().maximumDeltaTime = 1.0f;
  ExplodingDrill exploding(engine, /*loopingEnd=*/true);
  engine::Animator& animator = exploding.drill->animator;

  exploding.listener.then = [&] { animator.Play("Drilling"); };
  engine.Step(0.9f);
  EXPECT_EQ(exploding.listener.calls, 1) << "the rest of the cycles belong to the old play";
  EXPECT_TRUE(animator.IsInState("Drilling"));
  EXPECT_EQ(Shown(exploding.drill->renderer), "spin_0");

  // The animator holds the only reference to its controller; replacing it from its
  // own response must not free the state whose response is running.
  animator.Play("Explode");
  auto replacement = std::make_shared<engine::AnimatorController>();
  replacement->AddState("Wreck", Clip("wreck", 1, 10.0f, false));
  exploding.listener.then = [&] { animator.SetController(replacement); };
  engine.Step(0.9f);
  EXPECT_EQ(exploding.listener.calls, 2);
  EXPECT_TRUE(animator.IsInState("Wreck"));
  EXPECT_EQ(Shown(exploding.drill->renderer), "wreck_0");
}

}  // namespace
