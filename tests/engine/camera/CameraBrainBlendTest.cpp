// Changes of live camera: cuts and blends, liveness while they run, the real
// camera's pose along a blend, the default blend copied per change, interrupted
// blends and time scale.
#include "tests/engine/camera/CameraTestKit.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using camera_test::Rig;
using engine::CameraBlend;
using engine::VirtualCamera;

// A cut keeps no outgoing camera: in the step after the priorities swap, Hangar becomes live,
// Mission stops being live and no ActiveBlend exists. The priorities change between frames, so
// liveness still answers from the brain's last evaluation until Step runs.
TEST(CameraBrainBlend, AfterACutTheOldCameraIsNotLiveFromTheNextBrainUpdate) {
  Rig rig;  // default blend: cut
  VirtualCamera& mission = rig.AddCamera("Mission", {0.0f, -20.0f}, 20, 6.0f);
  VirtualCamera& hangar = rig.AddCamera("Hangar", {0.0f, 0.0f}, 10);
  rig.Step();
  ASSERT_TRUE(mission.IsLive());

  mission.SetPriority(10);
  hangar.SetPriority(20);
  EXPECT_TRUE(mission.IsLive()) << "until the brain has seen the change";
  rig.Step();
  EXPECT_FALSE(mission.IsLive());
  EXPECT_TRUE(hangar.IsLive());
  EXPECT_FALSE(rig.brain->ActiveBlend().has_value());
  EXPECT_EQ(rig.Shown(), (engine::Vector2{0.0f, 0.0f}));
  // Hangar was added without a size and so has the kit's 5.0, while Mission had 6.0. The check
  // shows that a cut takes over the size together with the position.
  EXPECT_FLOAT_EQ(rig.ShownSize(), 5.0f);
}

TEST(CameraBrainBlend, DuringAnEaseInTheOldCameraStaysLiveUntilTheBlendEnds) {
  Rig rig;
  VirtualCamera& transition = rig.AddCamera("Transition", {0.0f, -8.0f}, 20);
  VirtualCamera& mission = rig.AddCamera("Mission", {0.0f, -20.0f}, 10);
  rig.Step();
  // Set after the first step, so it is in place when the brain sees the priority swap in the next
  // one.
  rig.brain->defaultBlend = CameraBlend::EaseIn(0.5f);
  transition.SetPriority(10);
  mission.SetPriority(20);

  // The progress field is the elapsed share of the duration, not the eased weight: each frame adds
  // 0.125 / 0.5 = 0.25, even though the blend is an ease-in. In rows with blending false, progress
  // is not compared, because there is no blend to read it from.
  struct Frame {
    bool transitionLive;
    bool blending;
    float progress;
  };
  // 0.5 s at 0.125 s a frame: the change frame, three frames on the way, ended in the fifth.
  const Frame frames[] = {{true, true, 0.0f}, {true, true, 0.25f}, {true, true, 0.5f}, {true, true, 0.75f},
                          {false, false, 0.0f}, {false, false, 0.0f}};
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    rig.Step();
    EXPECT_EQ(transition.IsLive(), frames[i].transitionLive);
    EXPECT_TRUE(mission.IsLive()) << "the new camera is live from the start";
    EXPECT_EQ(rig.brain->LiveCamera(), &mission);
    const auto blend = rig.brain->ActiveBlend();
    // This must be an ASSERT on both sides of the optional: a missing blend would otherwise skip
    // the checks below without a failure.
    ASSERT_EQ(blend.has_value(), frames[i].blending);
    if (blend) {
      EXPECT_EQ(blend->from.Get(), &transition);
      EXPECT_EQ(blend->to.Get(), &mission);
      EXPECT_FLOAT_EQ(blend->progress, frames[i].progress);
      EXPECT_FLOAT_EQ(blend->duration, 0.5f);
    }
  }
}

TEST(CameraBrainBlend, TheRealCameraFollowsTheEaseInCurve) {
  Rig rig;
  VirtualCamera& from = rig.AddCamera("From", {0.0f, 0.0f}, 20, 5.0f);
  // Position and size both differ between the cameras, so each is seen to follow the curve.
  // Half-way in time the weight is 0.25, which gives x 2, y -4 and size 5 - 0.5 = 4.5.
  VirtualCamera& to = rig.AddCamera("To", {8.0f, -16.0f}, 10, 3.0f);
  rig.Step();
  rig.brain->defaultBlend = CameraBlend::EaseIn(0.5f);
  to.SetPriority(30);

  struct Point {
    float fraction;
    float weight;  // t²
  };
  // The first point is the change frame, still exactly the old pose. The last is the frame in
  // which the blend ends, where the new camera's own pose must be shown without a remainder.
  const Point points[] = {{0.0f, 0.0f}, {0.25f, 0.0625f}, {0.5f, 0.25f}, {0.75f, 0.5625f}, {1.0f, 1.0f}};
  for (const Point& p : points) {
    SCOPED_TRACE(testing::Message() << "fraction " << p.fraction);
    rig.Step();
    EXPECT_FLOAT_EQ(rig.Shown().x, 8.0f * p.weight);
    EXPECT_FLOAT_EQ(rig.Shown().y, -16.0f * p.weight);
    EXPECT_FLOAT_EQ(rig.ShownSize(), 5.0f - 2.0f * p.weight);
    // The virtual cameras stand at z 3 and the real one at -10, so a z taken from the blend would
    // show up here.
    EXPECT_FLOAT_EQ(rig.camera->transform().Position().z, -10.0f);
  }
  EXPECT_FALSE(from.IsLive());
}

TEST(CameraBrainBlend, ChangingTheDefaultBlendAffectsOnlyTheNextChange) {
  Rig rig;
  VirtualCamera& hangar = rig.AddCamera("Hangar", {0.0f, 0.0f}, 20);
  VirtualCamera& transition = rig.AddCamera("Transition", {8.0f, 0.0f}, 10);
  VirtualCamera& mission = rig.AddCamera("Mission", {-8.0f, 0.0f}, 5);
  rig.Step();
  rig.brain->defaultBlend = CameraBlend::Linear(1.0f);
  transition.SetPriority(30);
  rig.Step();  // the blend starts with a copy of the linear blend

  rig.brain->defaultBlend = CameraBlend::Cut();
  // Two frames of 0.125 s are a quarter of the 1 s blend, so x is 0.25 * 8 = 2. Had the brain read
  // the new default, the view would already be at 8.
  rig.Step(2);
  EXPECT_FLOAT_EQ(rig.Shown().x, 2.0f) << "the running blend keeps its own setting";
  ASSERT_TRUE(rig.brain->ActiveBlend().has_value());
  EXPECT_FLOAT_EQ(rig.brain->ActiveBlend()->duration, 1.0f);

  // Mission wins while the first blend is still running. The cut drops that blend, so neither of
  // its two cameras may stay live.
  mission.SetPriority(40);
  rig.Step();
  EXPECT_FALSE(rig.brain->ActiveBlend().has_value()) << "the next change is the new setting's: a cut";
  EXPECT_FLOAT_EQ(rig.Shown().x, -8.0f);
  EXPECT_FALSE(transition.IsLive());
  EXPECT_FALSE(hangar.IsLive());

  rig.brain->defaultBlend = CameraBlend::EaseIn(0.5f);
  hangar.SetPriority(50);
  rig.Step();
  ASSERT_TRUE(rig.brain->ActiveBlend().has_value());
  EXPECT_FLOAT_EQ(rig.brain->ActiveBlend()->duration, 0.5f);
  EXPECT_TRUE(mission.IsLive());
}

TEST(CameraBrainBlend, AnInterruptedBlendStartsFromItsMidBlendPose) {
  Rig rig;
  VirtualCamera& a = rig.AddCamera("A", {0.0f, 0.0f}, 20);
  VirtualCamera& b = rig.AddCamera("B", {10.0f, 0.0f}, 10);
  VirtualCamera& c = rig.AddCamera("C", {20.0f, 0.0f}, 5);
  rig.Step();
  // Linear keeps the numbers simple: each frame after the change frame moves the view by a quarter
  // of the distance.
  rig.brain->defaultBlend = CameraBlend::Linear(0.5f);
  b.SetPriority(30);
  rig.Step(3);  // the change frame, then 0.25 and 0.5 of the way
  ASSERT_FLOAT_EQ(rig.Shown().x, 5.0f);

  c.SetPriority(40);
  rig.Step();
  // The old blend has reached 0.75 (x 7.5) in this frame; the new one starts there.
  EXPECT_FLOAT_EQ(rig.Shown().x, 7.5f);
  const auto blend = rig.brain->ActiveBlend();
  ASSERT_TRUE(blend.has_value());
  // The new blend names B, the camera that was coming in, as its outgoing one, although the view
  // starts at 7.5 and not at B's 10.
  EXPECT_EQ(blend->from.Get(), &b);
  EXPECT_EQ(blend->to.Get(), &c);
  EXPECT_FLOAT_EQ(blend->progress, 0.0f);
  EXPECT_FALSE(a.IsLive()) << "the dropped blend's outgoing camera";
  EXPECT_TRUE(b.IsLive());
  EXPECT_TRUE(c.IsLive());

  rig.Step();
  // From 7.5 to C's 20 there are 12.5 units left, so a quarter of the way is 10.625.
  EXPECT_FLOAT_EQ(rig.Shown().x, 7.5f + 0.25f * 12.5f);
  // Moving B far away tells a held start pose from a tracked one: half-way the view is at 13.75,
  // whereas following B would give 0.5 * 100 + 0.5 * 20 = 60.
  b.transform().SetPosition({100.0f, 0.0f, 0.0f});
  rig.Step();
  EXPECT_FLOAT_EQ(rig.Shown().x, 7.5f + 0.5f * 12.5f) << "the mid-blend pose is held, not B's";
  rig.Step(2);
  EXPECT_FLOAT_EQ(rig.Shown().x, 20.0f);
  EXPECT_FALSE(b.IsLive());
}

TEST(CameraBrainBlend, TimeScaleZeroFreezesABlendUnlessItRunsOnUnscaledTime) {
  struct Case {
    bool unscaled;
    float xAfterPause;
    bool oldLiveAfterPause;
  };
  // The blend covers 8 units in four frames, 2 per frame. On scaled time the three paused frames
  // add nothing and x stays 2; on unscaled time they add 6, which reaches 8 and ends the blend.
  const Case cases[] = {{false, 2.0f, true}, {true, 8.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unscaled ? "unscaled" : "scaled");
    Rig rig;
    VirtualCamera& hangar = rig.AddCamera("Hangar", {0.0f, 0.0f}, 20);
    VirtualCamera& transition = rig.AddCamera("Transition", {8.0f, 0.0f}, 10);
    rig.Step();
    rig.brain->defaultBlend = CameraBlend::Linear(0.5f);
    rig.brain->useUnscaledTime = c.unscaled;
    transition.SetPriority(30);
    rig.Step(2);
    ASSERT_FLOAT_EQ(rig.Shown().x, 2.0f);

    rig.engine.time().timeScale = 0.0f;
    rig.Step(3);
    EXPECT_FLOAT_EQ(rig.Shown().x, c.xAfterPause);
    EXPECT_EQ(hangar.IsLive(), c.oldLiveAfterPause);

    rig.engine.time().timeScale = 1.0f;
    // Three frames take the scaled blend from a quarter to its end. The unscaled one ended during
    // the pause and only has to stay there.
    rig.Step(3);
    EXPECT_FLOAT_EQ(rig.Shown().x, 8.0f);
    EXPECT_FALSE(hangar.IsLive());
  }
}

}  // namespace
