// Which virtual camera is live: the highest priority among enabled cameras on
// active objects, ties to the most recently enabled or prioritised, changes seen
// at the next LateUpdate, and hand-over when the live camera goes away.
#include "tests/engine/camera/CameraTestKit.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using camera_test::Rig;
using camera_test::UpdateHook;
using engine::VirtualCamera;

TEST(CameraBrainChoice, HighestPriorityWinsTiesGoToTheLatest) {
  struct Case {
    const char* what;
    std::vector<int> priorities;  // cameras 0, 1, 2 created in this order
    // Runs between two frames, so the brain first settles on the starting priorities and then has
    // to react to the change. Null means the first frame's choice is the one checked.
    std::function<void(std::vector<VirtualCamera*>&)> then;  // after one frame
    int live;
  };
  // The cameras are enabled in creation order, so in a plain tie the later index wins. A changed
  // priority or a renewed enabling makes a camera the latest again: with 20, 10, 10, lifting
  // camera 1 to 20 lets it beat camera 0, although camera 0 was live.
  const Case cases[] = {
      {"highest priority", {10, 20, 15}, nullptr, 1},
      {"tie: the one enabled last", {20, 20, 10}, nullptr, 1},
      {"raised above the live one", {20, 10, 10}, [](auto& c) { c[2]->SetPriority(30); }, 2},
      {"lowered below another", {20, 15, 10}, [](auto& c) { c[0]->SetPriority(5); }, 1},
      {"tie: the one prioritised last", {20, 10, 10}, [](auto& c) { c[1]->SetPriority(20); }, 1},
      {"same value again is no change", {10, 20, 10}, [](auto& c) { c[0]->SetPriority(10); }, 1},
      {"tie: the one enabled again last", {20, 20, 10},
       [](auto& c) {
         // No frame runs between the two calls, yet the camera counts as the latest one enabled
         // and wins the tie against camera 1.
         c[0]->SetEnabled(false);
         c[0]->SetEnabled(true);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    std::vector<VirtualCamera*> cameras;
    for (int i = 0; i < 3; ++i) {
      // The cameras stand at x 0, 10 and 20, so the shown x alone tells which one the real camera
      // follows.
      cameras.push_back(&rig.AddCamera("Cam" + std::to_string(i), {10.0f * static_cast<float>(i), 0.0f},
                                       c.priorities[static_cast<std::size_t>(i)]));
    }
    rig.Step();
    // The table's nullptr makes an empty std::function, and calling one throws
    // std::bad_function_call.
    if (c.then) {
      c.then(cameras);
      rig.Step();
    }
    VirtualCamera& expected = *cameras[static_cast<std::size_t>(c.live)];
    EXPECT_EQ(rig.brain->LiveCamera(), &expected);
    // Exactly one camera may be live: the rig's default blend is a cut, so the camera that lost
    // does not linger as an outgoing one.
    for (VirtualCamera* camera : cameras) EXPECT_EQ(rig.Live(*camera), camera == &expected) << camera->Name();
    EXPECT_FLOAT_EQ(rig.Shown().x, expected.Pose().position.x);
  }
}

TEST(CameraBrainChoice, ChangesAreSeenAtTheNextLateUpdate) {
  Rig rig;
  VirtualCamera& hangar = rig.AddCamera("Hangar", {0.0f, 0.0f}, 20);
  VirtualCamera& transition = rig.AddCamera("Transition", {0.0f, -8.0f}, 10);
  EXPECT_EQ(rig.brain->LiveCamera(), nullptr) << "nothing is live before the brain has run";
  EXPECT_FALSE(hangar.IsLive());
  rig.Step();
  ASSERT_TRUE(hangar.IsLive());

  transition.SetPriority(20);
  hangar.SetPriority(10);
  EXPECT_TRUE(hangar.IsLive()) << "between frames the last evaluation stands";
  EXPECT_FALSE(transition.IsLive());

  // A change made in a frame's Update (as an event response would make it) is
  // seen by that frame's LateUpdate: the hook puts the hangar back on top before
  // the brain has seen the transition camera win.
  bool seenInUpdate = true;
  // The flag starts as true, so the false expected below also proves that the hook ran. It
  // captures locals by reference, which is fine because the hook runs only inside the Step below,
  // while they exist.
  rig.engine.world().CreateObject("Director").AddComponent<UpdateHook>([&](UpdateHook&) {
    seenInUpdate = transition.IsLive();
    hangar.SetPriority(30);
  });
  // The brain would choose Transition at 20 over Hangar at 10, but the hook raises Hangar to 30 in
  // Update, before LateUpdate compares them.
  rig.Step();
  EXPECT_FALSE(seenInUpdate) << "the brain had not yet run in that frame";
  EXPECT_TRUE(hangar.IsLive());
  EXPECT_FALSE(transition.IsLive());
}

TEST(CameraBrainChoice, TheLiveCameraGoingAwayHandsOver) {
  struct Case {
    const char* what;
    std::function<void(VirtualCamera&)> remove;
  };
  // Three ways to lose the live camera, and the brain must treat them alike. Destroy only marks
  // the object, which is freed at the end of a frame, so mission may still be referred to before
  // the next Step but not after it.
  const Case cases[] = {
      {"disabled", [](VirtualCamera& c) { c.SetEnabled(false); }},
      {"object deactivated", [](VirtualCamera& c) { c.gameObject().SetActive(false); }},
      {"object destroyed", [](VirtualCamera& c) { c.world().Destroy(&c.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.brain->defaultBlend = engine::CameraBlend::Linear(1.0f);
    VirtualCamera& mission = rig.AddCamera("Mission", {0.0f, 0.0f}, 20);
    VirtualCamera& hangar = rig.AddCamera("Hangar", {8.0f, 0.0f}, 10);
    rig.Step();
    ASSERT_TRUE(mission.IsLive());

    c.remove(mission);
    EXPECT_FALSE(rig.Live(mission)) << "never live once gone, not even before the brain runs";
    // The brain does not promote Hangar by itself between frames: until it runs again, no camera
    // is live at all.
    EXPECT_EQ(rig.brain->LiveCamera(), nullptr);
    EXPECT_FALSE(rig.Live(hangar));

    rig.Step();
    EXPECT_TRUE(rig.Live(hangar));
    const auto blend = rig.brain->ActiveBlend();
    ASSERT_TRUE(blend.has_value()) << "the hand-over uses the default blend";
    EXPECT_EQ(blend->to.Get(), &hangar);
    EXPECT_FLOAT_EQ(rig.Shown().x, 0.0f) << "from where the gone camera stood";
    // Four frames are half of the 1 s blend, and half-way from 0 to 8 is 4. The start pose
    // outlives its camera, so the blend runs on even when the object has been destroyed.
    rig.Step(4);
    EXPECT_FLOAT_EQ(rig.Shown().x, 4.0f);
  }
}

TEST(CameraBrainChoice, WithoutEnabledCamerasTheViewStaysAndTheNextOneIsCutTo) {
  Rig rig;
  rig.brain->defaultBlend = engine::CameraBlend::Linear(1.0f);
  // A frame without any virtual camera: the brain has no pose to give and leaves the real camera
  // where the rig put it.
  rig.Step();
  EXPECT_FALSE(rig.brain->OutputPose().has_value());
  EXPECT_EQ(rig.Shown().x, 0.0f);

  VirtualCamera& first = rig.AddCamera("First", {6.0f, 2.0f}, 10, 4.0f);
  rig.Step();
  EXPECT_FALSE(rig.brain->ActiveBlend().has_value()) << "the first camera is always cut to";
  EXPECT_FLOAT_EQ(rig.Shown().x, 6.0f);
  EXPECT_FLOAT_EQ(rig.ShownSize(), 4.0f);
  EXPECT_FLOAT_EQ(rig.camera->transform().Position().z, -10.0f) << "the real camera keeps its z";

  first.SetEnabled(false);
  // This frame matters: the brain evaluates with no candidate and ends up with no live camera. In
  // the hand-over test the next camera was already there in that frame, so it was blended to
  // instead of cut to.
  rig.Step();
  EXPECT_FLOAT_EQ(rig.Shown().x, 6.0f) << "nothing live: the view stays";

  rig.AddCamera("Second", {-6.0f, 0.0f}, 10);
  rig.Step();
  EXPECT_FALSE(rig.brain->ActiveBlend().has_value()) << "no live camera before: a cut";
  EXPECT_FLOAT_EQ(rig.Shown().x, -6.0f);
}

TEST(CameraBrainChoice, ABrainWithoutACameraLogsOnceAndStillDecides) {
  engine::log::SetConsoleEnabled(false);
  engine::LogCapture log;
  engine::Engine engine;
  // Built by hand instead of with Rig, because the rig always puts an engine::Camera beside the
  // brain, and its absence is the case under test.
  engine::CameraBrain& brain = engine.world().CreateObject("Brain").AddComponent<engine::CameraBrain>();
  auto& only = engine.world().CreateObject("Only").AddComponent<VirtualCamera>();
  // Three frames with one expected error show that the message is not repeated every LateUpdate.
  // Console output is off meanwhile, while the capture still receives the error.
  engine.Run(3, camera_test::kDt);
  engine::log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Brain\"")) << "names the object";
  EXPECT_TRUE(brain.IsLive(only));
  EXPECT_TRUE(only.IsLive());
}

}  // namespace
