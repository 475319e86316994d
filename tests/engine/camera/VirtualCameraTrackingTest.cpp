// Follow and look-at targets: positions taken in the same frame's LateUpdate
// whatever the creation order, offsets and z, damping, destroyed targets, and an
// outgoing camera that keeps tracking during a blend.
#include "tests/engine/camera/CameraTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using camera_test::kDt;
using camera_test::MovingTarget;
using camera_test::Rig;
using engine::Vector2;
using engine::VirtualCamera;

TEST(VirtualCameraTracking, TargetsMovedInUpdateAreShownInTheSameFrame) {
  struct Case {
    const char* what;
    bool brainFirst;   // the brain's LateUpdate runs before the camera's own
    bool follow;       // else look-at only
    bool alsoLookAt;   // a second target as look-at, ignored beside a follow target
    Vector2 offset;
    Vector2 expectedAfterOneFrame;
  };
  // The drill starts at (1, -2) and moves 8 units a second down: (1, -3) after one frame.
  const Case cases[] = {
      {"follow, brain created first", true, true, false, {0.0f, 0.0f}, {1.0f, -3.0f}},
      {"follow, camera created first", false, true, false, {0.0f, 0.0f}, {1.0f, -3.0f}},
      {"follow with offset", true, true, false, {0.5f, -1.5f}, {1.5f, -4.5f}},
      {"follow beats look-at", true, true, true, {0.0f, 0.0f}, {1.0f, -3.0f}},
      {"look-at centres on it, no offset", true, false, false, {0.5f, -1.5f}, {1.0f, -3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig(c.brainFirst);
    VirtualCamera& transition = rig.AddCamera("Transition", {0.0f, 0.0f}, 20);
    if (!c.brainFirst) rig.AddBrain();
    engine::GameObject& drill = MovingTarget(rig.engine, {1.0f, -2.0f}, {0.0f, -8.0f});
    engine::GameObject& elsewhere = MovingTarget(rig.engine, {-4.0f, 4.0f}, {0.0f, 0.0f});
    if (c.follow) {
      transition.follow = drill;
      if (c.alsoLookAt) transition.lookAt = elsewhere;
    } else {
      transition.lookAt = drill;
    }
    transition.followOffset = c.offset;

    rig.Step();
    EXPECT_FLOAT_EQ(transition.transform().Position().x, c.expectedAfterOneFrame.x);
    EXPECT_FLOAT_EQ(transition.transform().Position().y, c.expectedAfterOneFrame.y);
    EXPECT_FLOAT_EQ(transition.transform().Position().z, 3.0f) << "its own z is kept";
    EXPECT_EQ(rig.Shown(), c.expectedAfterOneFrame) << "the brain saw this frame's position";
    rig.Step(3);
    EXPECT_FLOAT_EQ(rig.Shown().y, c.expectedAfterOneFrame.y - 3.0f);
  }
}

TEST(VirtualCameraTracking, DampingClosesPartOfTheGapEachFrame) {
  Rig rig;
  VirtualCamera& camera = rig.AddCamera("Damped", {0.0f, 0.0f}, 20);
  engine::GameObject& target = MovingTarget(rig.engine, {10.0f, 0.0f}, {0.0f, 0.0f});
  camera.follow = target;
  camera.damping = 0.5f;

  rig.Step();
  const float closed = 1.0f - std::exp(-kDt / 0.5f);
  EXPECT_NEAR(camera.Pose().position.x, 10.0f * closed, 1e-4f);
  rig.engine.time().timeScale = 0.0f;
  rig.Step(5);
  EXPECT_NEAR(camera.Pose().position.x, 10.0f * closed, 1e-4f) << "holds still at time scale 0";
  rig.engine.time().timeScale = 1.0f;
  rig.Step(80);  // 10 s: twenty time constants
  EXPECT_NEAR(camera.Pose().position.x, 10.0f, 1e-4f);
}

TEST(VirtualCameraTracking, ADestroyedTargetReadsAsNone) {
  Rig rig;
  VirtualCamera& camera = rig.AddCamera("Transition", {0.0f, 0.0f}, 20);
  engine::GameObject& drill = MovingTarget(rig.engine, {2.0f, 0.0f}, {0.0f, -8.0f});
  engine::GameObject& anchor = MovingTarget(rig.engine, {-5.0f, 7.0f}, {0.0f, 0.0f});
  camera.follow = drill;
  rig.Step();
  ASSERT_EQ(rig.Shown(), (Vector2{2.0f, -1.0f}));

  rig.engine.world().Destroy(&drill);
  rig.Step(3);  // a marked object gets no Update; it is freed at the end of the first frame
  EXPECT_EQ(camera.follow.Get(), nullptr);
  EXPECT_TRUE(camera.follow.Expired());
  EXPECT_EQ(rig.Shown(), (Vector2{2.0f, -1.0f})) << "stays where the target last was";
  EXPECT_TRUE(camera.IsLive());

  camera.lookAt = anchor;
  rig.Step();
  EXPECT_EQ(rig.Shown(), (Vector2{-5.0f, 7.0f})) << "with the follow target gone, look-at places the view";
}

TEST(VirtualCameraTracking, TheOutgoingCameraKeepsTrackingDuringABlend) {
  Rig rig;
  VirtualCamera& transition = rig.AddCamera("Transition", {0.0f, 0.0f}, 20);
  VirtualCamera& mission = rig.AddCamera("Mission", {0.0f, -20.0f}, 10);
  engine::GameObject& drill = MovingTarget(rig.engine, {0.0f, 0.0f}, {0.0f, -8.0f});
  transition.follow = drill;
  rig.Step();
  rig.brain->defaultBlend = engine::CameraBlend::Linear(0.5f);
  mission.SetPriority(30);

  rig.Step();  // change frame: the view is the transition camera's, on the drill at y -2
  EXPECT_FLOAT_EQ(rig.Shown().y, -2.0f);
  rig.Step();  // drill at -3, a quarter of the way to -20
  EXPECT_FLOAT_EQ(rig.Shown().y, -3.0f + 0.25f * (-20.0f + 3.0f));
  EXPECT_TRUE(transition.IsLive());
}

}  // namespace
