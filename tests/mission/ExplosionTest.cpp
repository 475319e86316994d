// The drill's animations and its explosion: the half-second start after Enable,
// frozen and running drills, and an explosion that is placed at the drill's
// anchor and ends every mission with exactly one onDrillExploded, mission after
// mission.
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "hangar/HangarTestSupport.h"
#include "src/core/GameEvent.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/hangar/DrillData.h"
#include "src/mission/DrillAnimationController.h"
#include "src/mission/DrillAnimationStarter.h"
#include "src/mission/DrillExplosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using hangar_testing::EventCounter;

namespace {

// -- DrillAnimationStarter ------------------------------------------------------

struct StarterRig {
  engine::Engine engine;
  Events::GameEvent* onStartDrillAnimation = &engine.assets().Create<Events::GameEvent>("onStartDrillAnimation");
  EventCounter raised{engine, onStartDrillAnimation};
  // Created by Make(), which uses the engine and the event, so both have to be declared above this
  // member.
  DrillAnimationStarter& starter = Make();

  // Some steps below last 0.5 s, and the starter has to receive them whole, so the limit on a
  // frame's length is set well above that.
  StarterRig() { engine.time().maximumDeltaTime = 1.0f; }
  DrillAnimationStarter& Make() {
    auto& s = engine.world().CreateObject("DrillAnimationStarter").AddComponent<DrillAnimationStarter>();
    s.onStartDrillAnimation = onStartDrillAnimation;
    return s;
  }
};

TEST(DrillAnimationStarterTest, RaisesOnceTheHalfSecondHasPassed) {
  // Each step: call Enable / Disable first when asked, then run a frame of dt;
  // raisedAfter is the number of raises after that frame.
  struct Step {
    enum { None, Enable, Disable } call;
    float dt;
    int raisedAfter;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // A wait starts at 0.5 s and the frame that follows Enable already counts. In the third case two
  // frames bring it down to 0.1, Enable sets it back to 0.5, and three more frames (0.3, 0.1,
  // -0.1) are needed. In the last case the second Enable leaves 0.25 after its first frame and
  // exactly 0 after the next.
  const Case cases[] = {
      {"frames of 0.2 s: the third frame (0.5 - 0.6 <= 0), not the second (0.1 left)",
       {{Step::Enable, 0.2f, 0}, {Step::None, 0.2f, 0}, {Step::None, 0.2f, 1}, {Step::None, 0.2f, 1}}},
      {"one frame of exactly 0.5 s (0 <= 0)", {{Step::Enable, 0.5f, 1}, {Step::None, 0.5f, 1}}},
      {"Enable while counting restarts the full wait",
       {{Step::Enable, 0.2f, 0}, {Step::None, 0.2f, 0}, {Step::Enable, 0.2f, 0}, {Step::None, 0.2f, 0},
        {Step::None, 0.2f, 1}}},
      {"Disable (a death within the wait) cancels the start",
       {{Step::Enable, 0.2f, 0}, {Step::Disable, 0.2f, 0}, {Step::None, 0.5f, 0}, {Step::None, 0.5f, 0}}},
      {"off until enabled: nothing starts in the hangar", {{Step::None, 0.5f, 0}, {Step::None, 0.5f, 0}}},
      {"each Enable after a start waits again",
       {{Step::Enable, 0.5f, 1}, {Step::Enable, 0.25f, 1}, {Step::None, 0.25f, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StarterRig rig;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      if (step.call == Step::Enable) rig.starter.Enable();
      if (step.call == Step::Disable) rig.starter.Disable();
      rig.engine.Step(step.dt);
      // The count runs on through the whole case, so a 1 repeated in later steps means that
      // nothing more was raised.
      EXPECT_EQ(rig.raised.Count(), step.raisedAfter) << "after frame " << i + 1;
    }
  }
}

TEST(DrillAnimationStarterTest, AResponseThatEnablesAgainGetsAFullWait) {
  StarterRig rig;
  engine::GameObject& object = rig.engine.world().CreateObject("Restarter");
  object.SetActive(false);
  auto& listener = object.AddComponent<Events::GameEventListener>();
  // Makes the starter's own event enable the starter again, so Enable runs while the raise is
  // still under way. If the starter switched itself off after raising, it would undo this call.
  Bind(listener, rig.onStartDrillAnimation, Call(rig.starter, CORVANE_OP(DrillAnimationStarter, Enable)));
  object.SetActive(true);
  rig.starter.Enable();
  rig.engine.Step(0.5f);
  ASSERT_EQ(rig.raised.Count(), 1);
  EXPECT_TRUE(rig.starter.Enabled()) << "switched off before the raise, so the response's Enable holds";
  // The full wait again, with nothing taken off for the frame in which the raise happened.
  EXPECT_FLOAT_EQ(rig.starter.Timer(), DrillAnimationStarter::TimeToWait);
}

// -- DrillAnimationController -----------------------------------------------------

struct DrillRig {
  engine::Engine engine;
  engine::GameObject& hull = engine.world().CreateObject("Drill");

  /// A child with a renderer, and an Animator when animated.
  engine::GameObject& AddChild(const std::string& name, bool animated) {
    // The order of these calls matters: the controller takes the hull's first child for the bit
    // and looks for secondary effects among the later ones.
    engine::GameObject& child = engine.world().CreateObject(name, &hull);
    child.AddComponent<engine::SpriteRenderer>();
    if (animated) child.AddComponent<engine::Animator>();
    return child;
  }
  /// The controller, added once the drill's children are in place.
  DrillAnimationController& AddController() {
    hull.AddComponent<engine::SpriteRenderer>();
    hull.AddComponent<engine::Animator>();
    return hull.AddComponent<DrillAnimationController>();
  }
  // Reads the Animator without a null check, so it may be asked about animated objects only.
  static float Speed(const engine::GameObject& object) { return object.GetComponent<engine::Animator>()->Speed(); }
  static bool Shown(const engine::GameObject& object) {
    return object.GetComponent<engine::SpriteRenderer>()->Enabled();
  }
};

TEST(DrillAnimationControllerTest, FrozenOnItsFirstFrameAndRunByEnableAnimators) {
  DrillRig rig;
  engine::GameObject& bit = rig.AddChild("Bit", true);
  engine::GameObject& exhaust = rig.AddChild("Exhaust", true);
  engine::GameObject& decal = rig.AddChild("Decal", false);  // no Animator: not a secondary effect
  engine::GameObject& sparks = rig.AddChild("Sparks", true);
  DrillAnimationController& controller = rig.AddController();

  // Filled as soon as the controller is added, before any frame. The bit is left out although it
  // is animated, and the remaining children keep their order.
  ASSERT_EQ(controller.SecondaryAnimators().size(), 2u);
  EXPECT_EQ(controller.SecondaryAnimators()[0].animator.Get(), exhaust.GetComponent<engine::Animator>());
  EXPECT_EQ(controller.SecondaryAnimators()[1].animator.Get(), sparks.GetComponent<engine::Animator>());

  struct Expect {
    const char* when;
    float speed;
    bool secondaryShown;
  };
  // Checks the state right after each call with no frame in between, so both switches have to take
  // effect at once.
  const auto check = [&](const Expect& e) {
    SCOPED_TRACE(e.when);
    for (const engine::GameObject* animated : {&rig.hull, &bit, &exhaust, &sparks}) {
      EXPECT_EQ(DrillRig::Speed(*animated), e.speed) << animated->Name();
    }
    EXPECT_EQ(DrillRig::Shown(exhaust), e.secondaryShown);
    EXPECT_EQ(DrillRig::Shown(sparks), e.secondaryShown);
    EXPECT_TRUE(DrillRig::Shown(rig.hull) && DrillRig::Shown(bit)) << "hull and bit always stay visible";
    EXPECT_TRUE(DrillRig::Shown(decal)) << "a child without an Animator is left alone";
  };

  // Adding the controller changes nothing yet. The freeze comes with its first frame, so an object
  // created and looked at in the same frame still has running animators.
  check({"created, before its first frame", 1.0f, true});
  rig.engine.Step(1.0f / 60.0f);
  check({"after its first frame", 0.0f, false});
  controller.EnableAnimators();
  check({"EnableAnimators", 1.0f, true});
  controller.DisableAnimators();
  check({"DisableAnimators", 0.0f, false});
}

TEST(DrillAnimationControllerTest, ADrillWithOnlyItsBitChangesHullAndBitSpeeds) {
  DrillRig rig;
  engine::GameObject& bit = rig.AddChild("Bit", true);
  // Opened before the controller is added, so that an error reported while it collects its
  // animators would be caught too.
  engine::LogCapture log;
  DrillAnimationController& controller = rig.AddController();
  rig.engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(controller.SecondaryAnimators().empty());
  controller.EnableAnimators();
  EXPECT_EQ(DrillRig::Speed(rig.hull), 1.0f);
  EXPECT_EQ(DrillRig::Speed(bit), 1.0f);
  controller.DisableAnimators();
  EXPECT_EQ(DrillRig::Speed(rig.hull), 0.0f);
  EXPECT_EQ(DrillRig::Speed(bit), 0.0f);
  // Having no secondary effects is a normal drill and isn't reported.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST(DrillAnimationControllerTest, ABitWithoutAnimatorIsOneErrorAndTheRestStillWorks) {
  struct Case {
    const char* name;
    bool hasBitChild;
  };
  for (const Case c : {Case{"child 0 has no Animator", true}, Case{"the drill has no child at all", false}}) {
    SCOPED_TRACE(c.name);
    DrillRig rig;
    engine::GameObject* exhaust = nullptr;
    if (c.hasBitChild) {
      // This child keeps its place as the bit although it has no Animator. The exhaust behind it
      // isn't moved up and still counts as a secondary effect.
      rig.AddChild("Bit", false);
      exhaust = &rig.AddChild("Exhaust", true);
    }
    engine::log::SetConsoleEnabled(false);
    engine::LogCapture log;
    DrillAnimationController& controller = rig.AddController();
    rig.engine.Step(1.0f / 60.0f);
    // Three switches in a row, each of which would need the missing bit animator, to show that the
    // one error isn't repeated.
    controller.EnableAnimators();
    controller.DisableAnimators();
    controller.EnableAnimators();
    engine::log::SetConsoleEnabled(true);
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("drillAnimator"), std::string::npos) << errors[0];
    // The last call was EnableAnimators, so the hull has to be running even though the bit could
    // not be found.
    EXPECT_EQ(DrillRig::Speed(rig.hull), 1.0f);
    EXPECT_EQ(controller.SecondaryAnimators().size(), c.hasBitChild ? 1u : 0u);
    if (exhaust != nullptr) {
      EXPECT_EQ(DrillRig::Speed(*exhaust), 1.0f);
    }
  }
}

// -- DrillExplosion -----------------------------------------------------------------

/// A selected drill at the origin with its anchor 0.5 below its centre, and the
/// explosion (3 frames at 10 fps: 0.3 s) built as the game builds it.
struct ExplosionRig {
  // At 10 fps a sprite lasts 0.1 s, which is two of these steps, and the whole clip of 0.3 s takes
  // six.
  static constexpr float Dt = 0.05f;
  static constexpr engine::Vector3 AnchorOffset{0.0f, -0.5f, 0.0f};

  // First member, because every record and object below is created from it; the components further
  // down in turn need their object to exist.
  engine::Engine engine;
  Data::SelectedDrill* selectedDrill = &engine.assets().Create<Data::SelectedDrill>("SelectedDrill");
  Events::GameEvent* onDrillExploded = &engine.assets().Create<Events::GameEvent>("onDrillExploded");
  EventCounter exploded{engine, onDrillExploded};
  engine::GameObject& drill = engine.world().CreateObject("Drill");
  engine::GameObject& anchor = engine.world().CreateObject("ExplosionAnchor", &drill);
  engine::GameObject& object = engine.world().CreateObject("DrillExplosion");
  engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
  engine::Animator& animator = object.AddComponent<engine::Animator>();
  DrillExplosion& explosion = object.AddComponent<DrillExplosion>();

  ExplosionRig() {
    anchor.transform().SetLocalPosition(AnchorOffset);
    auto& data = drill.AddComponent<DrillData>();
    data.explosionAnchor = &anchor;
    selectedDrill->SetDrill(&data);
    explosion.selectedDrill = selectedDrill;
    explosion.onDrillExploded = onDrillExploded;
    std::vector<engine::SpritePtr> frames;
    for (int i = 0; i < 3; ++i) {
      auto frame = std::make_shared<engine::Sprite>();
      frame->name = "boom_" + std::to_string(i);
      frames.push_back(std::move(frame));
    }
    // The state machine is built with a reference to this rig's explosion component, so the
    // component has to be in place before this call.
    animator.SetController(DrillExplosion::MakeController(std::move(frames), 10.0f, explosion));
    // Runs one frame before any test begins, so that every test starts from the resting state with
    // the explosion hidden.
    engine.Step(Dt);
  }
  /// Runs a second of frames, far beyond the clip's end.
  void PlayOut() { engine.Run(20, Dt); }
};

TEST(DrillExplosionTest, IsPlacedAtTheAnchorWhereverTheDrillIsAtTheCall) {
  ExplosionRig rig;
  const engine::Vector3 drillPositions[] = {{1.0f, 2.0f, 0.0f}, {-2.5f, -7.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
  int missions = 0;
  for (const engine::Vector3& at : drillPositions) {
    rig.drill.transform().SetPosition(at);
    rig.explosion.StartAnimation();
    // A copy, not a reference, since it is compared again after the drill has moved on and the
    // clip has played out. For the first position, (1, 2), it holds (1, 1.5).
    const engine::Vector3 placed = rig.object.transform().Position();
    EXPECT_FLOAT_EQ(placed.x, at.x + ExplosionRig::AnchorOffset.x);
    EXPECT_FLOAT_EQ(placed.y, at.y + ExplosionRig::AnchorOffset.y);
    rig.drill.transform().SetPosition({at.x + 3.0f, at.y, 0.0f});  // the drill moves on; the explosion stays
    rig.PlayOut();
    EXPECT_FLOAT_EQ(rig.object.transform().Position().x, placed.x);
    // Raised by one each round because the counter adds up over all explosions of the rig.
    EXPECT_EQ(rig.exploded.Count(), ++missions);
  }
}

TEST(DrillExplosionTest, AHundredMissionsInARowEachEndWithOneExplosion) {
  ExplosionRig rig;
  EXPECT_FALSE(rig.renderer.Enabled()) << "hidden at rest";
  for (int mission = 1; mission <= 100; ++mission) {
    SCOPED_TRACE(mission);
    rig.explosion.StartAnimation();
    EXPECT_TRUE(rig.renderer.Enabled());
    // The renderer is switched on by the call itself, while the first picture arrives with the
    // next frame. The sprite has to be cleared, or the last picture of the previous explosion
    // would show for that moment.
    EXPECT_EQ(rig.renderer.Sprite(), nullptr) << "nothing left over from the last explosion";
    rig.engine.Step(ExplosionRig::Dt);
    EXPECT_TRUE(rig.animator.IsInState("Explode"));
    ASSERT_NE(rig.renderer.Sprite(), nullptr);
    EXPECT_EQ(rig.renderer.Sprite()->name, "boom_0");
    rig.PlayOut();
    // Compared with the mission number, so a missing or a double raise is caught in the mission
    // where it happens, and ASSERT ends the loop there.
    ASSERT_EQ(rig.exploded.Count(), mission);
    // Back at rest and hidden, which is the state the next StartAnimation begins from.
    EXPECT_TRUE(rig.animator.IsInState("Idle"));
    EXPECT_FALSE(rig.renderer.Enabled());
  }
}

TEST(DrillExplosionTest, RepeatedStartsDuringOneDeathPlayOneExplosion) {
  struct Case {
    const char* name;
    int framesBetween;  // frames run between the two StartAnimation calls
  };
  const Case cases[] = {{"both death paths in one frame (a trap while overheating)", 0},
                        {"a second start while the explosion plays", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExplosionRig rig;
    rig.explosion.StartAnimation();
    // With 0 no frame runs and both starts fall into the same moment. With 2 frames, 0.1 s of the
    // 0.3 s clip has played when the second start comes.
    rig.engine.Run(c.framesBetween, ExplosionRig::Dt);
    rig.explosion.StartAnimation();
    rig.PlayOut();
    // The second start neither raises the event itself nor leads to a second one later: a full
    // second of frames has run by now.
    EXPECT_EQ(rig.exploded.Count(), 1);
    EXPECT_TRUE(rig.animator.IsInState("Idle"));
    // The next mission explodes once again.
    rig.explosion.StartAnimation();
    rig.PlayOut();
    // The extra start is ignored for the running explosion alone; once that has ended, a new start
    // counts again.
    EXPECT_EQ(rig.exploded.Count(), 2);
  }
}

TEST(DrillExplosionTest, FaultsAreOneErrorLineAndTheMissionStillEnds) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing and work
    // on the rig handed to them.
    void (*spoil)(ExplosionRig&);
    // Separates two kinds of fault. When the place can't be found, the clip still plays and the
    // event comes at its end, so this is 0. When there is no clip to play, no end would ever come,
    // so the event has to be raised within StartAnimation and this is 1.
    int explodedAtOnce;  // raises before any frame has run
  };
  const Case cases[] = {
      {"no drill selected", [](ExplosionRig& r) { r.selectedDrill->SetDrill(nullptr); }, 0},
      {"the drill's anchor is gone", [](ExplosionRig& r) { r.engine.world().Destroy(&r.anchor); }, 0},
      {"the selected drill record is unset", [](ExplosionRig& r) { r.explosion.selectedDrill = nullptr; }, 0},
      {"no state machine", [](ExplosionRig& r) { r.animator.SetController(nullptr); }, 1},
      {"a clip without frames",
       [](ExplosionRig& r) { r.animator.SetController(DrillExplosion::MakeController({}, 10.0f, r.explosion)); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExplosionRig rig;
    // Away from the drill's anchor at (0, -0.5), so an explosion that stayed where it was can be
    // told from one that was moved there.
    rig.object.transform().SetPosition({2.0f, 3.0f, 0.0f});
    c.spoil(rig);
    // Runs before the log is captured, so the single error counted below has to come from
    // StartAnimation or the frames after it.
    rig.engine.Step(ExplosionRig::Dt);
    engine::log::SetConsoleEnabled(false);
    engine::LogCapture log;
    rig.explosion.StartAnimation();
    EXPECT_EQ(rig.exploded.Count(), c.explodedAtOnce);
    rig.PlayOut();
    engine::log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    // Checked after the full second as well, so a fault answered at once must not be followed by a
    // second raise while the frames run.
    EXPECT_EQ(rig.exploded.Count(), 1);
    // Left out for the two playback faults: there the drill and its anchor are intact, so the
    // position isn't what the case is about.
    if (c.explodedAtOnce == 0) {
      EXPECT_FLOAT_EQ(rig.object.transform().Position().x, 2.0f) << "explodes where it stands";
    }
  }
}

}  // namespace
