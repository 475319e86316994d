// Frame stepping, looping and holding, speed, time scale, enabling and the
// renderer look-up of the Animator.
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"

#include "tests/engine/animation/AnimationTestKit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

namespace {

using animation_test::Clip;
using animation_test::Drill;
using animation_test::Shown;

// Plays clips at fixed steps and checks which sprite the renderer shows after each stretch of
// time. The tests wrap one clip in a controller with a single state, hand it to an animator next
// to a renderer, and advance the engine, which drives the animator. That state becomes the default
// because it is the first one added, so playback starts without a call to Play(). Most clips run
// at 10 fps, which makes a step of 0.1 s exactly one frame.
engine::AnimatorControllerPtr OneState(engine::AnimationClipPtr clip, float stateSpeed = 1.0f) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Spin", std::move(clip), stateSpeed);
  return controller;
}

struct SteppingCase {
  int fps;
  // The frame step is num/den seconds, so frame k is due after exactly
  // k * den / (num * fps) steps.
  int num;
  int den;
};

// Frame boundaries must hold although most of these steps have no exact float value. A step that
// was rounded down adds up to slightly less than the boundary, and plain truncation would then
// show the previous frame for one step too long.
TEST(AnimatorPlayback, FrameKIsShownFromKOverFpsUntilKPlusOneOverFps) {
  const SteppingCase cases[] = {
      {8, 1, 32},   // exact binary fractions
      {12, 1, 60},  // the usual 60 Hz frame and 12 fps art, 1/60 rounds up as a float
      {25, 1, 50},  // 0.02 rounds down as a float: boundaries must still be exact
      {24, 1, 60},  // 0.4 frames per step: boundaries every 5 steps
      {10, 3, 100}, // 0.3 frames per step
  };
  constexpr int kFrames = 4;
  for (const SteppingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, step " << c.num << "/" << c.den);
    engine::Engine engine;
    Drill drill(engine, OneState(Clip("bit", kFrames, static_cast<float>(c.fps), true)));
    EXPECT_EQ(Shown(drill.renderer), "bit_0") << "frame 0 is shown on entry";

    const float dt = static_cast<float>(c.num) / static_cast<float>(c.den);
    // At 12 fps and 1/60 s this is 3 * 4 * 60 / 12 = 60 steps. The division leaves no remainder
    // for any row, so the last step lands exactly on the end of the third cycle.
    const int steps = 3 * kFrames * c.den / (c.num * c.fps);  // three cycles
    for (int s = 1; s <= steps; ++s) {
      engine.Step(dt);
      // Whole numbers keep the expectation free of the rounding under test. At 12 fps and 1/60 s,
      // step 4 gives 48 / 60 = 0, step 5 gives 60 / 60 = 1, and step 20 gives 4, which wraps to 0.
      const int expected = (s * c.num * c.fps / c.den) % kFrames;  // floor(t * fps), wrapped
      // The animator's own frame and the sprite on the renderer are checked separately, since the
      // frame could advance without reaching the renderer.
      ASSERT_EQ(drill.animator.CurrentFrame(), static_cast<std::size_t>(expected)) << "after step " << s;
      ASSERT_EQ(Shown(drill.renderer), "bit_" + std::to_string(expected)) << "after step " << s;
    }
  }
}

TEST(AnimatorPlayback, LoopingClipStartsOverNonLoopingClipHoldsItsLastFrame) {
  engine::Engine engine;
  Drill looping(engine, OneState(Clip("bit", 3, 10.0f, true)));
  Drill once(engine, OneState(Clip("boom", 3, 10.0f, false)));

  engine.Run(9, 0.05f);  // 0.45 s: 4.5 frames
  // Frame 4 of a three-frame loop is frame 1 of the second cycle, and 4.5 / 3 gives the 1.5 below.
  EXPECT_EQ(Shown(looping.renderer), "bit_1");
  EXPECT_NEAR(looping.animator.NormalizedTime(), 1.5f, 1e-4f) << "integer part counts completed cycles";
  EXPECT_EQ(Shown(once.renderer), "boom_2");
  // Without a loop the time stops at 1, however long the clip has been over.
  EXPECT_FLOAT_EQ(once.animator.NormalizedTime(), 1.0f);

  engine.Run(40, 0.05f);
  EXPECT_EQ(Shown(once.renderer), "boom_2") << "held";
  EXPECT_EQ(once.animator.CurrentFrame(), 2u);
  // 49 steps of half a frame make 24 whole frames, and 24 % 3 is 0.
  EXPECT_EQ(Shown(looping.renderer), "bit_" + std::to_string(49 / 2 % 3));
}

TEST(AnimatorPlayback, SpeedScalesPlaybackAndZeroFreezes) {
  struct Case {
    float animatorSpeed;
    float stateSpeed;
    std::size_t frameAfterHalfASecond;  // clip: 10 frames at 10 fps
  };
  // The two speeds multiply. Half a second at 10 fps is 5 frames at speed 1; speed 2 would reach
  // frame 10, which the clip does not have, so it holds frame 9.
  const Case cases[] = {
      {1.0f, 1.0f, 5}, {2.0f, 1.0f, 9}, {1.0f, 2.0f, 9}, {2.0f, 0.5f, 5},
      {0.0f, 1.0f, 0}, {1.0f, 0.0f, 0}, {-1.0f, 1.0f, 0},  // negative speed counts as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.animatorSpeed << ", state speed " << c.stateSpeed);
    engine::Engine engine;
    Drill drill(engine, OneState(Clip("bit", 10, 10.0f, false), c.stateSpeed));
    drill.animator.SetSpeed(c.animatorSpeed);
    // 0.125 is exact in binary, so four steps make exactly 0.5 s.
    engine.Run(4, 0.125f);
    EXPECT_EQ(drill.animator.CurrentFrame(), c.frameAfterHalfASecond);
    // The negative speed is already 0 when it is read back, not just ignored during playback.
    EXPECT_GE(drill.animator.Speed(), 0.0f);
  }

  engine::Engine engine;
  Drill drill(engine, OneState(Clip("bit", 10, 10.0f, true)));
  engine.Run(3, 0.1f);
  drill.animator.SetSpeed(0.0f);
  engine.Run(20, 0.1f);
  EXPECT_EQ(Shown(drill.renderer), "bit_3") << "frozen on the current frame";
  drill.animator.SetSpeed(1.0f);
  engine.Step(0.1f);
  EXPECT_EQ(Shown(drill.renderer), "bit_4") << "resumes where it froze";
}

TEST(AnimatorPlayback, TimeScaleZeroAndDisablingFreezeThenResumeWhereItWas) {
  engine::Engine engine;
  Drill drill(engine, OneState(Clip("bit", 10, 10.0f, true)));
  engine.Run(2, 0.1f);

  // Three ways to freeze are tried in turn on the same animator. A single step after each one
  // moves on by a single frame, from 2 to 3 to 4; the step for the first comes after the animator
  // is enabled again.
  engine.time().timeScale = 0.0f;
  engine.Run(10, 0.1f);
  EXPECT_EQ(Shown(drill.renderer), "bit_2") << "time scale 0";
  engine.time().timeScale = 1.0f;

  drill.animator.SetEnabled(false);
  engine.Run(10, 0.1f);
  EXPECT_EQ(Shown(drill.renderer), "bit_2") << "disabled";
  drill.animator.SetEnabled(true);
  engine.Step(0.1f);
  EXPECT_EQ(Shown(drill.renderer), "bit_3");

  drill.object.SetActive(false);
  engine.Run(10, 0.1f);
  drill.object.SetActive(true);
  engine.Step(0.1f);
  EXPECT_EQ(Shown(drill.renderer), "bit_4") << "deactivated object";
}

TEST(AnimatorPlayback, FindsARendererAddedLaterInTheSameBuild) {
  engine::Engine engine;
  engine::World& world = engine.world();
  // Between BeginBuild() and EndBuild() the components do not wake up yet, so the animator may be
  // added before the renderer it depends on.
  world.BeginBuild();
  engine::GameObject& object = world.CreateObject("Drill");
  engine::Animator& animator = object.AddComponent<engine::Animator>(OneState(Clip("bit", 4, 10.0f, true)));
  engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
  engine::LogCapture log;
  world.EndBuild();
  EXPECT_EQ(Shown(renderer), "bit_0") << "frame 0 shown at wake-up";
  // The renderer was missing when the animator was added, but that must not count as an error,
  // because the look-up belongs to wake-up.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  engine.Step(0.1f);
  EXPECT_EQ(Shown(renderer), "bit_1");
  EXPECT_EQ(animator.CurrentStateName(), "Spin");
}

TEST(AnimatorPlayback, WithoutARendererLogsOnceAndKeepsPlaying) {
  engine::Engine engine;
  // Capturing starts before the object exists, so an error logged while it is being set up is
  // counted as well.
  engine::LogCapture log;
  engine::GameObject& object = engine.world().CreateObject("Drill");
  engine::Animator& animator = object.AddComponent<engine::Animator>(OneState(Clip("bit", 4, 10.0f, true)));
  engine.Run(15, 0.1f);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SpriteRenderer"));
  // 15 frames into a loop of four is frame 3: time goes on without anything to draw to.
  EXPECT_EQ(animator.CurrentFrame(), 3u);

  engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
  engine.Step(0.1f);
  // The 16th frame wraps to 0. The failed look-up is therefore not final, and the animator did not
  // start over when it found the renderer.
  EXPECT_EQ(Shown(renderer), "bit_0") << "a renderer added later gets the next frame";
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST(AnimatorPlayback, WithoutControllerOrWithEmptyClipLeavesTheSpriteAlone) {
  engine::Engine engine;
  auto controller = std::make_shared<engine::AnimatorController>();
  // Two ways of having nothing to show: a state without a clip, and a clip without frames.
  controller->AddState("Still", nullptr).AddState("Empty", Clip("none", 0, 10.0f, false));
  Drill drill(engine, controller);
  const engine::SpritePtr placed = animation_test::Frames("placed", 1)[0];
  // Set after the animator exists, so any later write by the animator would replace it and fail
  // the pointer comparison at the end.
  drill.renderer.SetSprite(placed);
  engine.Run(5, 0.1f);
  drill.animator.Play("Empty");
  engine.Run(5, 0.1f);
  drill.animator.SetController(nullptr);
  engine.Run(5, 0.1f);
  EXPECT_EQ(drill.renderer.Sprite(), placed);
  // With no controller the queries still answer, with an empty name and time 0.
  EXPECT_EQ(drill.animator.CurrentStateName(), "");
  EXPECT_EQ(drill.animator.NormalizedTime(), 0.0f);
}

}  // namespace
