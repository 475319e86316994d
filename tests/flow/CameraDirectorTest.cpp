// The camera director over the engine's virtual cameras, installed as the game
// installs it: the launch blending with the authored blend (never the brain's own
// default), the transition camera following the drill selected at the launch,
// onMissionStarted only after the blend to the mission camera has finished and
// once per launch, the cut back to the hangar without any blend and its
// announcement one frame later, the watchers gone once they have fired, and
// unset references as one error line and a skipped switch.
#include "src/flow/CameraInstaller.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/flow/CameraFinishedCuttingToHangarEvent.h"
#include "src/flow/TransitionCameraFinishedBlendingEvent.h"
#include "src/flow/VirtualCameraSwitcher.h"
#include "src/hangar/DrillData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using Corvane::CameraDirector;
using Corvane::CameraDirectorSetup;
using Corvane::VirtualCameraSwitcher;

constexpr float Frame = 0.1f;

/// Counts the raises of one event.
class Counter {
 public:
  // The object is inactive while the listener is added and is activated only after Bind, so the
  // listener already has its event and response when it is enabled. The response captures this, so
  // a Counter must stay at its address and outlive the last raise of its event.
  Counter(engine::Engine& engine, Corvane::Events::GameEvent* event) {
    engine::GameObject& object = engine.world().CreateObject("Counter");
    object.SetActive(false);
    auto& listener = object.AddComponent<Corvane::Events::GameEventListener>();
    engine::Response response;
    response.Add(object, [this] { ++count_; }, "Counter");
    Corvane::Bind(listener, event, std::move(response));
    object.SetActive(true);
  }
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

/// Two drills whose anchors stand apart, the real camera with the engine's
/// default blend on its brain, and the director installed over them.
struct CameraRig {
  // Members are initialised in declaration order, and the initialisers of cameraObject, first and
  // second call functions that use engine. The engine therefore has to stay the first member. The
  // director is assigned later, in the constructor body, once the tagged camera and both drills
  // exist.
  engine::Engine engine;
  engine::LogCapture log;
  engine::GameObject& cameraObject = MakeCameraObject();
  Corvane::DrillData& first = MakeDrill("Drill0", {1.0f, -2.0f});
  Corvane::DrillData& second = MakeDrill("Drill1", {4.0f, 3.0f});
  CameraDirector cameras;

  // The default is the same half-second ease-in that the mission test expects to find restored at
  // its end. Record() dereferences the asset lookup unchecked, so Select comes after the install.
  // The closing step lets the brain settle on its first live camera, which is why tests can read
  // the brain straight away.
  explicit CameraRig(const engine::CameraBlend& launchBlend = engine::CameraBlend::EaseIn(0.5f)) {
    CameraDirectorSetup setup;
    setup.mainCamera = &cameraObject;
    setup.launchBlend = launchBlend;
    setup.hangarView = {{0.0f, 0.0f}, 3.0f};
    setup.missionView = {{0.0f, -6.0f}, 6.0f};
    cameras = Corvane::InstallCameraDirector(engine, setup);
    Select(first);
    engine.Step(Frame);
  }

  engine::GameObject& MakeCameraObject() {
    engine::GameObject& object = engine.world().CreateObject("Main Camera");
    object.SetTag("MainSceneCamera");
    object.AddComponent<engine::Camera>();
    object.AddComponent<engine::CameraBrain>();  // the engine's default blend: ease-in-out over 2 s
    return object;
  }

  Corvane::DrillData& MakeDrill(const char* name, engine::Vector2 anchorAt) {
    engine::GameObject& drill = engine.world().CreateObject(name);
    engine::GameObject& anchor = engine.world().CreateObject("ExplosionAnchor", &drill);
    anchor.transform().SetPosition({anchorAt.x, anchorAt.y, 0.0f});
    auto& data = drill.AddComponent<Corvane::DrillData>();
    data.explosionAnchor = &anchor;
    return data;
  }

  Corvane::Data::SelectedDrill& Record() {
    return *engine.assets().Find<Corvane::Data::SelectedDrill>("selectedDrill");
  }
  void Select(Corvane::DrillData& drill) { Record().SetDrill(&drill); }
  engine::CameraBrain& Brain() { return *cameras.brain; }
  VirtualCameraSwitcher& Switcher() { return *cameras.switcher; }
  /// Steps frames until the brain has no blend running; returns how many it took.
  int StepUntilSettled(int limit = 100) {
    int frames = 0;
    do {
      engine.Step(Frame);
      ++frames;
    } while (Brain().ActiveBlend().has_value() && frames < limit);
    return frames;
  }
};

TEST(CameraDirector, StartsInTheHangarView) {
  CameraRig rig;
  EXPECT_EQ(rig.Brain().LiveCamera(), rig.cameras.hangarCamera);
  EXPECT_EQ(rig.Brain().OutputPose(), (engine::CameraPose{{0.0f, 0.0f}, 3.0f}));
}

TEST(CameraDirector, TheLaunchAndTheArrivalBlendWithTheAuthoredBlendNotTheBrainsDefault) {
  struct Case {
    const char* what;
    engine::CameraBlend authored;
    float weightAtQuarter;  // the weight of the new view a quarter of the way in
  };
  // The expected weights follow the shape of each curve at a quarter of its time. The ease-in is
  // quadratic, so 0.25 squared gives 0.0625, while the linear blend gives 0.25 itself. The linear
  // case also differs in duration, so a fixed half-second ease-in could not pass both.
  const Case cases[] = {
      {"the game's ease-in over 0.5 s", engine::CameraBlend::EaseIn(0.5f), 0.0625f},
      {"a scene's own linear blend over 1.2 s", engine::CameraBlend::Linear(1.2f), 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraRig rig(c.authored);
    // The order is that of the game: the launch blends to the transition camera and the arrival
    // blends on to the mission camera. Each blend settles before the next raise, so the second
    // weight is measured on a fresh blend and not on an interrupted one.
    for (Corvane::Events::GameEvent* event : {rig.cameras.onLaunchButtonPressed, rig.cameras.onReachedStartPosition}) {
      event->Raise();
      rig.engine.Step(Frame);  // the change: weight 0
      // The step is scaled to the blend, 0.125 s for the half-second ease-in and 0.3 s for the 1.2
      // s linear one. The fixed Frame would land at a different fraction of each.
      const float quarter = c.authored.duration / 4.0f;
      rig.engine.Step(quarter);
      auto blend = rig.Brain().ActiveBlend();
      ASSERT_TRUE(blend.has_value());
      EXPECT_FLOAT_EQ(blend->duration, c.authored.duration);
      EXPECT_NEAR(blend->weight, c.weightAtQuarter, 1e-4f);
      rig.StepUntilSettled();
    }
    EXPECT_EQ(rig.Brain().LiveCamera(), rig.cameras.missionCamera);
  }
}

TEST(CameraDirector, TheTransitionCameraFollowsTheDrillSelectedAtTheLaunch) {
  CameraRig rig;
  rig.cameras.onLaunchButtonPressed->Raise();
  // The priorities are read without a step in between, because the switch is made inside Raise.
  // Only the brain's choice of live camera waits for the next frame.
  EXPECT_EQ(rig.cameras.hangarCamera->Priority(), VirtualCameraSwitcher::NotLivePriority);
  EXPECT_EQ(rig.cameras.transitionCamera->Priority(), VirtualCameraSwitcher::LivePriority);
  EXPECT_EQ(rig.cameras.missionCamera->Priority(), VirtualCameraSwitcher::NotLivePriority) << "untouched";
  rig.Select(rig.second);  // too late for this launch
  rig.StepUntilSettled();
  EXPECT_EQ(rig.Brain().LiveCamera(), rig.cameras.transitionCamera);
  EXPECT_EQ(rig.Brain().OutputPose()->position, (engine::Vector2{1.0f, -2.0f}));

  // The anchor is a child of the drill at an offset of (1, -2). Moving the drill to (0, -5) puts
  // the anchor at (1, -7), and the camera reaches it within a single step. The second drill's
  // anchor at (4, 3) plays no part, although that drill is the selected one by now.
  rig.first.gameObject().transform().SetPosition({0.0f, -5.0f, 0.0f});  // the drill goes down, the view with it
  rig.engine.Step(Frame);
  EXPECT_EQ(rig.Brain().OutputPose()->position, (engine::Vector2{1.0f, -7.0f}));
}

TEST(CameraDirector, AnnouncesTheMissionOnTheFrameAfterTheBlendEndsOncePerLaunchAndCutsBack) {
  CameraRig rig;
  Counter missionStarted(rig.engine, rig.cameras.onMissionStarted);
  Counter backInHangar(rig.engine, rig.cameras.onCameraFinishedCuttingToHangar);
  // The second pass repeats the whole cycle on the same rig. It would fail if a watcher, a count
  // or the cut blend were left over from the first, hence the expected counts written as launch -
  // 1 before each announcement and launch after it.
  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    rig.cameras.onLaunchButtonPressed->Raise();
    rig.StepUntilSettled();
    rig.cameras.onReachedStartPosition->Raise();
    rig.engine.Step(Frame);
    // Without this assertion the loop below could run zero times and its check inside would prove
    // nothing.
    ASSERT_TRUE(rig.Brain().ActiveBlend().has_value());
    int frames = 0;
    while (rig.Brain().ActiveBlend().has_value() && frames < 100) {
      EXPECT_EQ(missionStarted.Count(), launch - 1) << "raised while the blend still runs";
      rig.engine.Step(Frame);
      ++frames;
    }
    // The watcher looks at the brain before the brain advances in the same frame. When the blend
    // ends, the watcher has already seen it running, so it can raise only in the next frame.
    EXPECT_EQ(missionStarted.Count(), launch - 1) << "the frame the blend ends: the watcher ran before it";
    rig.engine.Step(Frame);
    EXPECT_EQ(missionStarted.Count(), launch) << "the first frame after the blend";
    rig.engine.Run(10, Frame);
    EXPECT_EQ(missionStarted.Count(), launch) << "once per launch";
    // The watcher sits on the switcher's own object and has to be gone after firing. If it stayed,
    // the next launch would find two of them there.
    EXPECT_EQ(rig.Switcher().gameObject().GetComponent<Corvane::TransitionCameraFinishedBlendingEvent>(), nullptr);

    rig.cameras.onBountyClaimed->Raise();
    // The brain picks the blend when it notices the new live camera, which happens in the step
    // below. The cut must be in place by then, or the return would ease in over half a second.
    EXPECT_TRUE(rig.Brain().defaultBlend.IsCut()) << "set before the priorities";
    rig.engine.Step(Frame);
    EXPECT_EQ(rig.Brain().LiveCamera(), rig.cameras.hangarCamera);
    EXPECT_FALSE(rig.Brain().ActiveBlend().has_value()) << "a cut, not a blend";
    EXPECT_EQ(rig.Brain().OutputPose(), (engine::CameraPose{{0.0f, 0.0f}, 3.0f}));
    EXPECT_EQ(backInHangar.Count(), launch - 1);
    rig.engine.Step(Frame);
    EXPECT_EQ(backInHangar.Count(), launch) << "the first frame after the cut";
    rig.engine.Run(5, Frame);
    EXPECT_EQ(backInHangar.Count(), launch);
    EXPECT_EQ(rig.Switcher().gameObject().GetComponent<Corvane::CameraFinishedCuttingToHangarEvent>(), nullptr);
    // The cut is only borrowed for the return. If it stayed on the brain, the next launch would
    // jump to the transition camera instead of blending.
    EXPECT_EQ(rig.Brain().defaultBlend.style, engine::BlendStyle::EaseIn) << "restored for the next launch";
    EXPECT_FLOAT_EQ(rig.Brain().defaultBlend.duration, 0.5f);
  }
}

TEST(CameraDirector, AnUnsetReferenceIsOneErrorLineAndTheSwitchIsSkipped) {
  struct Case {
    const char* what;
    // Runs on a rig that is already installed and has its first drill selected, so each case
    // breaks just one link of a working setup.
    std::function<void(CameraRig&)> unset;
    const char* field;
  };
  const Case cases[] = {
      {"no drill selected", [](CameraRig& rig) { rig.Record().SetDrill(nullptr); },
       "selectedDrill's drill"},
      {"the drill's anchor gone", [](CameraRig& rig) { rig.first.explosionAnchor = nullptr; },
       "selectedDrill's explosionAnchor"},
      {"no transition camera", [](CameraRig& rig) { rig.Switcher().transitionCamera = nullptr; },
       "transitionCamera"},
      {"no record", [](CameraRig& rig) { rig.Switcher().selectedDrill = nullptr; }, "selectedDrill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraRig rig;
    c.unset(rig);
    rig.log.Clear();
    // The second raise meets the same unset reference and must not add a second line. The log was
    // cleared just before, so the count covers these two launches alone.
    rig.cameras.onLaunchButtonPressed->Raise();
    rig.cameras.onLaunchButtonPressed->Raise();
    rig.engine.Step(Frame);
    const auto errors = rig.log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The name is searched with both of its quotes. A line about "selectedDrill's drill" therefore
    // cannot satisfy the case that expects "selectedDrill".
    EXPECT_NE(errors[0].find(std::string("\"") + c.field + "\""), std::string::npos) << errors[0];
    EXPECT_EQ(rig.cameras.hangarCamera->Priority(), VirtualCameraSwitcher::LivePriority) << "nothing switched";
    EXPECT_EQ(rig.Brain().LiveCamera(), rig.cameras.hangarCamera);
  }
}

TEST(CameraDirector, WithoutABrainTheCamerasStillSwitchAndTheBlendIsReportedOnce) {
  engine::Engine engine;
  engine::LogCapture log;
  CameraDirector cameras = Corvane::InstallCameraDirector(engine, {});
  // The brain is removed after the install, so the switcher has to cope with a reference that was
  // once valid. cameras.brain must not be used from here on.
  engine.world().Destroy(cameras.brain);
  engine.Step(Frame);
  log.Clear();
  cameras.onLaunchButtonPressed->Raise();  // no drill selected either: skipped
  cameras.onReachedStartPosition->Raise();
  EXPECT_EQ(cameras.transitionCamera->Priority(), VirtualCameraSwitcher::NotLivePriority);
  EXPECT_EQ(cameras.missionCamera->Priority(), VirtualCameraSwitcher::LivePriority);
  cameras.onBountyClaimed->Raise();
  cameras.onCameraFinishedCuttingToHangar->Raise();
  engine.Step(Frame);
  EXPECT_EQ(cameras.hangarCamera->Priority(), VirtualCameraSwitcher::LivePriority);
  EXPECT_EQ(cameras.missionCamera->Priority(), VirtualCameraSwitcher::NotLivePriority);
  const auto errors = log.Texts(engine::LogLevel::Error);
  // Only the lines naming the brain are counted, because the skipped launch reports its missing
  // drill as well. The arrival and the claim both need the brain for their blend, yet they must
  // share one line.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& line) { return line.find("\"cameraBrain\"") != std::string::npos; }),
            1);
}

TEST(CameraDirector, AWatcherWithNothingToWatchReportsOnceRaisesNothingAndStops) {
  CameraRig rig;
  Counter missionStarted(rig.engine, rig.cameras.onMissionStarted);
  engine::GameObject& object = rig.engine.world().CreateObject("Watcher");
  auto& watcher = object.AddComponent<Corvane::TransitionCameraFinishedBlendingEvent>();
  // The camera is null but the event is real, so a wrong raise would show up in the counter. Three
  // frames are run because a watcher that kept going would log three lines. Enabled and HasFired
  // are checked separately to tell giving up from having fired.
  watcher.SetCameraAndEvent(nullptr, rig.cameras.onMissionStarted);
  rig.log.Clear();
  rig.engine.Run(3, Frame);
  EXPECT_EQ(rig.log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_FALSE(watcher.Enabled());
  EXPECT_FALSE(watcher.HasFired());
  EXPECT_EQ(missionStarted.Count(), 0);
}

}  // namespace
