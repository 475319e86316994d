// Steering: the input from swipes and keys, the smoothed movement with its worked
// numbers, the side bounds, and the ground check that stops the hull flush
// against ground beside it (and out of rock that has come into its corner), once
// per frame and never inside itself.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/FloatingJoystick.h"
#include "hangar/HangarTestSupport.h"
#include "src/core/FloatVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/Records.h"
#include "src/core/StepOrder.h"
#include "src/core/Wiring.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/hangar/DrillUpgradeData.h"
#include "src/mission/EffectZone.h"
#include "src/mission/GroundCollisionDetector.h"
#include "src/mission/InputManager.h"
#include "src/mission/JoystickToggle.h"
#include "src/mission/MoveController.h"
#include "src/mission/ValueResetter.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Corvane;
using hangar_testing::EventCounter;

namespace {

constexpr int kGroundLayer = 6;
constexpr int kDrillLayer = 10;
constexpr float kFrame = 1.0f / 60.0f;

/// Runs its work in Update just before the drill moves (the game's level rises
/// after the move, src/core/StepOrder.h), so that a test can put ground in the
/// drill's way within the step.
class EarlierInTheStep : public engine::Component {
 public:
  static constexpr int kUpdateOrder = StepOrder::Movement - 1;
  std::function<void()> work;

 protected:
  void Update() override { work(); }
};

/// How far the hull and block overlap along x (0 when apart).
float XOverlap(const engine::Bounds2D& hull, const engine::GameObject& block) {
  const engine::Bounds2D b = block.GetComponent<engine::BoxCollider2D>()->Bounds();
  return std::max(0.0f, std::min(hull.max.x, b.max.x) - std::max(hull.min.x, b.min.x));
}

/// The drill's hull (a 1 x 1 box at the origin, with its bit as first child)
/// carrying the movement and the ground check, an InputManager on the tagged
/// object and a camera of one world unit per pixel centred on the origin (so a
/// touch at x pixels is at world x - 270). Everything starts switched off.
struct SteeringRig {
  engine::Engine engine;
  engine::Physics2D& physics = engine.AddService<engine::Physics2D>(engine);
  engine::Input& input = engine.AddService<engine::Input>(engine);
  Events::GameEvent* speedChanged = &engine.assets().Create<Events::GameEvent>("speed changed");
  Data::FloatVariable* horizontalInput = &engine.assets().Create<Data::FloatVariable>("horizontalInput");
  Data::FloatVariable* speed = &engine.assets().Create<Data::FloatVariable>(
      "currentHorizontalSpeed", [this](Data::FloatVariable& v) { v.eventToRaise = speedChanged; });
  Data::CurrentEffectZone* zone = &engine.assets().Create<Data::CurrentEffectZone>("currentEffectZone");
  Data::DrillUpgradeConfig* ladders = &engine.assets().Create<Data::DrillUpgradeConfig>("ladders");
  Events::GameEvent* onCheckForGroundCollisions =
      &engine.assets().Create<Events::GameEvent>("onCheckForGroundCollisions");

  engine::GameObject& camera = engine.world().CreateObject("Camera");
  engine::GameObject& managerObject = engine.world().CreateObject("Input");
  engine::GameObject& hull = engine.world().CreateObject("Drill");
  engine::GameObject& bit = engine.world().CreateObject("Bit", &hull);
  InputManager* manager = nullptr;
  MoveController* mover = nullptr;
  GroundCollisionDetector* groundCheck = nullptr;
  DrillUpgradeData* upgrades = nullptr;
  int casts = 0;    // ray casts
  int queries = 0;  // physics queries of any kind
  /// Runs in Update before the drill moves (EarlierInTheStep).
  std::function<void()> earlierInTheFrame;

  explicit SteeringRig(float steer = 5.0f) {
    camera.AddComponent<EarlierInTheStep>().work = [this] {
      if (earlierInTheFrame) earlierInTheFrame();
    };
    camera.SetTag(std::string(engine::kMainCameraTag));
    camera.AddComponent<engine::Camera>().orthographicSize = 480.0f;
    managerObject.SetTag(std::string(InputManager::TagName));
    manager = &managerObject.AddComponent<InputManager>();
    manager->horizontalInput = horizontalInput;

    hull.SetLayer(kDrillLayer);
    bit.SetLayer(kDrillLayer);
    hull.AddComponent<engine::BoxCollider2D>();
    bit.transform().SetLocalPosition({0.0f, -0.6f, 0.0f});
    bit.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.4f, 0.2f});
    ladders->shieldUpgrades = {{0.0f, 0}};
    ladders->coolantUpgrades = {{0.0f, 0}};
    ladders->steerUpgrades = {{steer, 0}};
    upgrades = &hull.AddComponent<DrillUpgradeData>();
    upgrades->drillUpgradeConfig = ladders;
    upgrades->Initialize(0, 0, 0);
    mover = &hull.AddComponent<MoveController>();
    mover->horizontalInput = horizontalInput;
    mover->currentHorizontalSpeed = speed;
    mover->currentEffectZone = zone;
    groundCheck = &hull.AddComponent<GroundCollisionDetector>();
    groundCheck->currentHorizontalSpeed = speed;
    physics.SetQueryObserver([this](const engine::PhysicsQuery2D& query) {
      ++queries;
      if (query.kind == engine::PhysicsQuery2D::Kind::Ray) ++casts;
    });
  }

  /// The ground check answers the movement's event, as the mission wiring binds it.
  void BindGroundCheckToMovement() {
    mover->onCheckForGroundCollisions = onCheckForGroundCollisions;
    BindGroundCheckTo(onCheckForGroundCollisions);
  }
  void BindGroundCheckTo(Events::GameEvent* event) {
    engine::GameObject& object = engine.world().CreateObject("Wiring");
    object.SetActive(false);
    Bind(object.AddComponent<Events::GameEventListener>(), event,
         Call(*groundCheck, CORVANE_OP(GroundCollisionDetector, CheckForCollisions)));
    object.SetActive(true);
  }

  /// A 1 x 1 ground block whose left edge is at minX, centred at y.
  engine::GameObject& Block(float minX, float y) {
    engine::GameObject& block = engine.world().CreateObject("Block");
    block.SetLayer(kGroundLayer);
    block.transform().SetPosition({minX + 0.5f, y, 0.0f});
    block.AddComponent<engine::BoxCollider2D>();
    return block;
  }
  /// A zone of the given type in the record.
  void InZone(std::optional<EffectZoneType> type) {
    if (!type) {
      zone->SetZone(nullptr);
      return;
    }
    auto& effect = engine.world().CreateObject("Zone").AddComponent<EffectZone>();
    effect.SetZoneType(*type);
    zone->SetZone(&effect);
  }

  engine::Bounds2D HullBounds() const { return hull.GetComponent<engine::BoxCollider2D>()->Bounds(); }
  float X() const { return hull.transform().Position().x; }
  void Frame(float dt = kFrame) { engine.Step(dt); }
  /// A touch of finger id at pixel x (y fixed), applied at the next frame.
  void Touch(int id, engine::TouchPhase phase, float x) { input.InjectTouch(id, phase, {x, 500.0f}); }
};

TEST(SteeringTest, SpeedsFromRestAndAfterReleaseFollowTheSmoothing) {
  // Steer 5, frames of 1/60 s, accelerationTime 0.04: eight frames held right,
  // then six released. Inside a slow zone each stored speed is halved, and the
  // halving compounds through the next frame's start.
  struct Case {
    std::optional<EffectZoneType> zone;
    std::vector<float> speeds;
  };
  const std::vector<float> free{0.016985f, 0.0414224f, 0.0594444f, 0.0704887f, 0.0766825f,
                                0.0799791f, 0.0816744f, 0.082525f, 0.0659591f, 0.0417253f,
                                0.0238011f, 0.0128033f, 0.0066316f, 0.0033452f};
  const std::vector<Case> cases{
      {std::nullopt, free},
      {EffectZoneType::Heat, free},
      {EffectZoneType::Slow,
       {0.0084925f, 0.0173304f, 0.0206876f, 0.0214336f, 0.021468f, 0.0214138f, 0.0213851f, 0.0213767f,
        0.012883f, 0.0040452f, 0.0f, 0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SteeringRig rig;
    rig.InZone(c.zone);
    rig.mover->Enable();
    float travelled = 0.0f;
    for (std::size_t frame = 0; frame < c.speeds.size(); ++frame) {
      rig.horizontalInput->SetValue(frame < 8 ? 1.0f : 0.0f);
      rig.Frame();
      EXPECT_NEAR(rig.speed->Value(), c.speeds[frame], 1e-6f) << "frame " << frame + 1;
      travelled += rig.speed->Value();
    }
    EXPECT_NEAR(rig.X(), travelled, 1e-6f);
  }
}

TEST(SteeringTest, SpeedsBelowTheThresholdAreStoredAsZero) {
  // With steer 64 and frames of 1/64 s the target is the input itself; a drill
  // already at that speed stays exactly on it, so the threshold sees the value.
  struct Case {
    float input;
    bool slow;
    float stored;
  };
  const std::vector<Case> cases{
      {-0.001f, false, -0.001f}, {0.001f, false, 0.001f},  {-0.00099f, false, 0.0f},
      {0.0009f, false, 0.0f},    {0.0019f, true, 0.0f},    {0.004f, true, 0.002f},
  };
  for (const Case& c : cases) {
    SteeringRig rig(64.0f);
    if (c.slow) rig.InZone(EffectZoneType::Slow);
    rig.speed->SetValue(c.input);
    rig.horizontalInput->SetValue(c.input);
    rig.mover->Enable();
    rig.Frame(1.0f / 64.0f);
    EXPECT_EQ(rig.speed->Value(), c.stored) << c.input << (c.slow ? " slow" : "");
  }
}

TEST(SteeringTest, TheSideBoundHoldsThePositionButNotTheSpeed) {
  SteeringRig rig;
  rig.hull.transform().SetPosition({2.4f, 0.0f, 0.0f});
  rig.mover->Enable();
  rig.horizontalInput->SetValue(1.0f);
  for (int frame = 0; frame < 20; ++frame) rig.Frame();
  EXPECT_EQ(rig.X(), MoveController::LevelBoundsMaxX);
  const float held = rig.speed->Value();
  EXPECT_NEAR(held, 5.0f / 60.0f, 1e-4f);

  rig.horizontalInput->SetValue(0.0f);
  rig.Frame();
  EXPECT_GT(rig.speed->Value(), 0.0f);
  EXPECT_LT(rig.speed->Value(), held);
  EXPECT_EQ(rig.X(), MoveController::LevelBoundsMaxX);

  rig.hull.transform().SetPosition({-2.45f, 0.0f, 0.0f});
  rig.horizontalInput->SetValue(-1.0f);
  for (int frame = 0; frame < 20; ++frame) rig.Frame();
  EXPECT_EQ(rig.X(), MoveController::LevelBoundsMinX);
  EXPECT_LT(rig.speed->Value(), 0.0f);
}

TEST(SteeringTest, AOneFrameDragBecomesTheInput) {
  struct Case {
    float drag;
    float input;
  };
  const std::vector<Case> cases{{0.01f, 0.0f},   {-0.01f, 0.0f},  {0.011f, 0.011f}, {-0.011f, -0.011f},
                                {2.0f, 1.5f},    {-2.0f, -1.5f},  {1.5f, 1.5f},     {0.0f, 0.0f}};
  for (const Case& c : cases) EXPECT_EQ(InputManager::DragToInput(c.drag), c.input) << c.drag;
}

TEST(SteeringTest, SwipeReadsTheFirstGameTouchFromItsSecondFrame) {
  SteeringRig rig;
  rig.manager->SetMode(InputManager::ControlMode::Swipe);
  rig.manager->Enable();
  struct Step {
    int finger;
    engine::TouchPhase phase;
    float x;  // pixels; world x is x - 270
    float input;
  };
  using P = engine::TouchPhase;
  const std::vector<Step> steps{
      {0, P::Began, 300.0f, 0.0f},       // the first frame of a touch reads 0
      {0, P::Moved, 300.5f, 0.5f},       //
      {0, P::Moved, 302.5f, 1.5f},       // a long drag is held to 1.5
      {0, P::Moved, 300.5f, -1.5f},      //
      {0, P::Moved, 300.5078125f, 0.0f},  // below the smallest registered drag
      {1, P::Began, 100.0f, 0.0f},       // a second finger is ignored ...
      {1, P::Moved, 400.0f, 0.0f},       // ... however far it moves
      {0, P::Moved, 300.0f, -0.5078125f},
      {0, P::Ended, 300.25f, 0.25f},     // the release frame still counts
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    rig.Touch(steps[i].finger, steps[i].phase, steps[i].x);
    rig.Frame();
    EXPECT_EQ(rig.horizontalInput->Value(), steps[i].input) << "step " << i;
  }
  rig.Touch(1, engine::TouchPhase::Ended, 400.0f);
  rig.Frame();
  rig.Frame();  // no touch left
  EXPECT_EQ(rig.horizontalInput->Value(), 0.0f);
}

TEST(SteeringTest, KeysSteerOnlyWhenTheControlReadsZero) {
  struct Case {
    std::vector<engine::Key> held;
    float input;
  };
  using K = engine::Key;
  const std::vector<Case> cases{
      {{}, 0.0f},         {{K::Right}, 1.0f},       {{K::D}, 1.0f},          {{K::Left}, -1.0f},
      {{K::A}, -1.0f},    {{K::Right, K::A}, 1.0f}, {{K::Left, K::D}, 1.0f}, {{K::Space}, 0.0f},
  };
  for (const Case& c : cases) {
    SteeringRig rig;  // Joystick mode without a joystick: it reads 0
    rig.manager->Enable();
    for (engine::Key key : c.held) rig.input.InjectKey(key, true);
    rig.Frame();
    EXPECT_EQ(rig.horizontalInput->Value(), c.input) << c.held.size() << " keys";
  }

  SteeringRig rig;  // a swipe to the left with Right held keeps the swipe
  rig.manager->SetMode(InputManager::ControlMode::Swipe);
  rig.manager->Enable();
  rig.input.InjectKey(engine::Key::Right, true);
  rig.Touch(0, engine::TouchPhase::Began, 300.0f);
  rig.Frame();
  EXPECT_EQ(rig.horizontalInput->Value(), 1.0f);  // the touch's first frame reads 0
  rig.Touch(0, engine::TouchPhase::Moved, 299.5f);
  rig.Frame();
  EXPECT_EQ(rig.horizontalInput->Value(), -0.5f);
}

TEST(SteeringTest, SwitchedOffInputAndMovementKeepTheirValues) {
  SteeringRig rig;
  rig.input.InjectKey(engine::Key::Right, true);
  rig.horizontalInput->SetValue(0.25f);
  rig.Frame();
  EXPECT_EQ(rig.horizontalInput->Value(), 0.25f);  // both start switched off
  EXPECT_EQ(rig.X(), 0.0f);

  rig.manager->Enable();
  rig.mover->Enable();
  rig.Frame();
  EXPECT_EQ(rig.horizontalInput->Value(), 1.0f);
  EXPECT_GT(rig.X(), 0.0f);

  rig.manager->Disable();
  rig.mover->Disable();
  const float x = rig.X();
  rig.input.InjectKey(engine::Key::Right, false);
  rig.Frame();
  EXPECT_EQ(rig.horizontalInput->Value(), 1.0f);
  EXPECT_EQ(rig.X(), x);

  ValueResetter& resetter = rig.managerObject.AddComponent<ValueResetter>();
  resetter.horizontalInput = rig.horizontalInput;
  resetter.currentHorizontalSpeed = rig.speed;
  testing_support::TraceRecorder trace;
  resetter.Reset();
  EXPECT_EQ(rig.horizontalInput->Value(), 0.0f);
  EXPECT_EQ(rig.speed->Value(), 0.0f);
  EXPECT_EQ(trace.Of(engine::TraceRecord::Kind::Event).size(), 1u);  // the speed's change event
}

TEST(SteeringTest, TheJoystickIsOffFromItsFirstFrameUntilSwitchedOn) {
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("Joystick");
  auto& joystick = object.AddComponent<engine::FloatingJoystick>();
  auto& toggle = object.AddComponent<JoystickToggle>();
  EXPECT_TRUE(joystick.Enabled());
  engine.Step(kFrame);
  EXPECT_FALSE(joystick.Enabled());
  toggle.EnableJoystick();
  EXPECT_TRUE(joystick.Enabled());
  engine.Step(kFrame);
  EXPECT_TRUE(joystick.Enabled());
  toggle.DisableJoystick();
  EXPECT_FALSE(joystick.Enabled());
}

TEST(SteeringTest, MissingPiecesAreOneLineEachAndSteeringGoesOn) {
  engine::LogCapture log;
  engine::log::SetConsoleEnabled(false);
  {
    SteeringRig rig;  // Swipe mode without a camera reads 0; the keys still steer
    rig.engine.world().Destroy(&rig.camera);
    rig.Frame();
    rig.manager->SetMode(InputManager::ControlMode::Swipe);
    rig.manager->Enable();
    rig.Touch(0, engine::TouchPhase::Began, 300.0f);
    rig.Frame();
    rig.Touch(0, engine::TouchPhase::Moved, 310.0f);
    rig.Frame();
    EXPECT_EQ(rig.horizontalInput->Value(), 0.0f);
    rig.input.InjectKey(engine::Key::A, true);
    rig.Frame();
    EXPECT_EQ(rig.horizontalInput->Value(), -1.0f);
  }
  {
    SteeringRig rig;  // no InputManager object: Joystick mode, the steer stat is used
    rig.engine.world().Destroy(&rig.managerObject);
    rig.Frame();
    rig.mover->Enable();
    rig.horizontalInput->SetValue(1.0f);
    rig.Frame();
    rig.Frame();
    EXPECT_NEAR(rig.speed->Value(), 0.0414224f, 1e-6f);
  }
  {
    SteeringRig rig;  // no DrillUpgradeData: steer 0, the drill glides to a stop
    rig.engine.world().Destroy(rig.upgrades);
    rig.speed->SetValue(0.05f);
    rig.Frame();
    rig.mover->Enable();
    rig.horizontalInput->SetValue(1.0f);
    for (int frame = 0; frame < 30; ++frame) rig.Frame();
    EXPECT_EQ(rig.speed->Value(), 0.0f);
    EXPECT_GT(rig.X(), 0.05f);
  }
  engine::log::SetConsoleEnabled(true);
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("\"mainCamera\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"InputManager\""), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("\"DrillUpgradeData\""), std::string::npos) << errors[2];
}

TEST(SteeringTest, TheGroundCheckStopsAtTheNearestGroundOfEitherLeadingCorner) {
  // The hull spans [-0.5, 0.5] on both axes, the bit x [-0.2, 0.2] under it; the
  // rays run along y = 0.5 and -0.5 from x = +-0.48. A block is 1 x 1; y is its
  // centre.
  struct Block {
    float minX;
    float y;
  };
  struct Case {
    const char* what;
    float speed;
    std::vector<Block> blocks;
    float result;
    int rays;
  };
  // A gap of 0 in float may come out a hair below it: a step back of 1e-8,
  // checked behind with two rays more, or none.
  constexpr int kAnyRays = -1;
  const std::vector<Case> cases{
      {"upper corner at 0.5", 1.0f, {{1.0f, 0.9f}}, 0.5f, 2},
      {"lower corner only at 0.3", 1.0f, {{0.8f, -0.9f}}, 0.3f, 2},
      {"the nearer lower 0.3 wins over the upper 0.6", 1.0f, {{1.1f, 0.9f}, {0.8f, -0.9f}}, 0.3f, 2},
      {"the nearer upper 0.3 wins over the lower 0.6", 1.0f, {{0.8f, 0.9f}, {1.1f, -0.9f}}, 0.3f, 2},
      {"moving left, upper at 0.25", -1.0f, {{-1.75f, 0.9f}}, -0.25f, 2},
      {"moving left, the nearer lower 0.3 wins", -1.0f, {{-2.1f, 0.9f}, {-1.8f, -0.9f}}, -0.3f, 2},
      {"ground beyond the reach", 0.3f, {{0.85f, 0.2f}}, 0.3f, 2},
      {"ground behind the hull", 1.0f, {{-2.0f, 0.2f}}, 1.0f, 2},
      {"ground already touched", 1.0f, {{0.5f, 0.2f}}, 0.0f, kAnyRays},
      // Ground that has come into the hull around an origin: the ray would not
      // see it, so the hull steps back out (and the step back is checked from the
      // trailing corners: two rays more).
      {"lower corner inside ground", 1.0f, {{0.3f, -0.9f}}, -0.02f, 3},
      {"lower corner inside, ground ahead of the upper one", 1.0f, {{0.3f, -0.9f}, {0.9f, 0.9f}}, -0.02f, 3},
      {"upper corner inside ground", 1.0f, {{0.3f, 0.9f}}, -0.02f, 2},
      {"both corners inside one block", 0.01f, {{0.3f, 0.0f}}, -0.02f, 2},
      {"both corners inside two blocks", 1.0f, {{0.3f, 0.9f}, {0.3f, -0.9f}}, -0.02f, 2},
      {"moving left, lower corner inside", -1.0f, {{-1.3f, -0.9f}}, 0.02f, 3},
      {"moving left, upper corner inside", -0.05f, {{-1.4f, 0.6f}}, 0.02f, 2},
      {"rock the bit bores into does not hold the hull", 1.0f, {{-0.1f, -0.9f}}, 1.0f, 2},
      // A step back is limited by the ground behind the hull in turn.
      {"a step back held by rock in the trailing corner", 1.0f, {{0.3f, -0.9f}, {-1.3f, -0.9f}}, 0.0f, 2},
      {"a step back shortened by rock just behind", 1.0f, {{0.3f, -0.9f}, {-1.51f, 0.2f}}, -0.01f, 3},
      {"ground between the origin and the edge", 1.0f, {{0.49f, -0.9f}}, -0.01f, 4},
      {"inside ground behind the trailing corner only", 1.0f, {{-1.3f, -0.9f}}, 1.0f, 2},
      // Ground touching the hull's top or bottom from outside is not in its way.
      {"ground resting on the hull", 1.0f, {{0.3f, 1.0f}}, 1.0f, 2},
      {"ground just under the hull", -1.0f, {{-1.3f, -1.0f}}, -1.0f, 2},
  };
  for (const Case& c : cases) {
    SteeringRig rig;
    for (const Block& block : c.blocks) rig.Block(block.minX, block.y);
    rig.speed->SetValue(c.speed);
    rig.casts = 0;
    rig.groundCheck->CheckForCollisions();
    EXPECT_NEAR(rig.speed->Value(), c.result, 1e-5f) << c.what;
    if (c.rays != kAnyRays) {
      EXPECT_EQ(rig.casts, c.rays) << c.what;
    }
  }
}

TEST(SteeringTest, RockRisenIntoTheHullsCornerIsSteppedOutOfAndThenHeldFlush) {
  // A block beside the bit has come 0.1 into the hull's lower right corner: the
  // drill steering into it steps back out instead of sliding on through it, and
  // then rests flush at any speed; steering away is not held back.
  for (const float steer : {5.0f, 90.0f}) {
    SteeringRig rig(steer);
    rig.BindGroundCheckToMovement();
    const engine::GameObject& block = rig.Block(0.4f, -0.9f);
    rig.mover->Enable();
    rig.horizontalInput->SetValue(1.0f);
    float overlap = XOverlap(rig.HullBounds(), block);
    for (int frame = 0; frame < 30; ++frame) {
      rig.Frame();
      ASSERT_LE(XOverlap(rig.HullBounds(), block), overlap + 1e-5f) << "steer " << steer << " frame " << frame;
      overlap = XOverlap(rig.HullBounds(), block);
    }
    EXPECT_NEAR(rig.HullBounds().max.x, 0.4f, 1e-4f) << "steer " << steer;

    rig.horizontalInput->SetValue(-1.0f);
    for (int frame = 0; frame < 30; ++frame) rig.Frame();
    EXPECT_LT(rig.X(), -0.1f) << "steer " << steer;
  }
}

TEST(SteeringTest, RockRisingIntoTheHullBesideTheBitNeverLetsItIn) {
  // A column of blocks right of the bit, under the hull's right 0.15, rises into
  // the hull as the level does (0.05 a frame) while the drill steers into it. A
  // block level with the hull at the start and at the end of a frame was level
  // with it at the check, whether the level moved before or after it: the hull
  // never goes further into such a block than it already was, and it ends flush
  // beside the column.
  for (const float steer : {5.0f, 40.0f}) {
    SteeringRig rig(steer);
    rig.BindGroundCheckToMovement();
    std::vector<engine::GameObject*> column;
    for (int row = 0; row < 6; ++row) column.push_back(&rig.Block(0.35f, -1.04f - static_cast<float>(row)));
    rig.earlierInTheFrame = [&] {
      for (engine::GameObject* block : column) block->transform().Translate({0.0f, 0.05f, 0.0f});
    };
    const auto level = [&rig](const engine::GameObject& block) {
      const engine::Bounds2D b = block.GetComponent<engine::BoxCollider2D>()->Bounds();
      const engine::Bounds2D hull = rig.HullBounds();
      return b.max.y > hull.min.y && b.min.y < hull.max.y;
    };
    rig.mover->Enable();
    rig.horizontalInput->SetValue(1.0f);
    std::vector<bool> levelBefore(column.size());
    std::vector<float> overlapBefore(column.size());
    for (int frame = 0; frame < 120; ++frame) {
      for (std::size_t i = 0; i < column.size(); ++i) {
        levelBefore[i] = level(*column[i]);
        overlapBefore[i] = XOverlap(rig.HullBounds(), *column[i]);
      }
      rig.Frame();
      for (std::size_t i = 0; i < column.size(); ++i) {
        if (!levelBefore[i] || !level(*column[i])) continue;
        ASSERT_LE(XOverlap(rig.HullBounds(), *column[i]), overlapBefore[i] + 1e-5f)
            << "steer " << steer << " frame " << frame << " block " << i;
      }
    }
    EXPECT_NEAR(rig.HullBounds().max.x, 0.35f, 1e-4f) << "steer " << steer;
  }
}

TEST(SteeringTest, TheGroundCheckAtRestCastsAndWritesNothing) {
  SteeringRig rig;
  rig.Block(0.6f, 0.2f);
  EventCounter writes(rig.engine, rig.speedChanged);
  rig.groundCheck->CheckForCollisions();
  EXPECT_EQ(rig.queries, 0);
  EXPECT_EQ(writes.Count(), 0);
  EXPECT_EQ(rig.speed->Value(), 0.0f);
}

TEST(SteeringTest, ACheckBoundToTheSpeedsOwnEventDoesNotLoop) {
  SteeringRig rig;
  rig.Block(1.0f, 0.2f);
  rig.BindGroundCheckTo(rig.speedChanged);
  EventCounter writes(rig.engine, rig.speedChanged);
  rig.speed->SetValue(1.0f);  // the write runs the check, whose own write returns at once
  EXPECT_NEAR(rig.speed->Value(), 0.5f, 1e-5f);
  EXPECT_EQ(rig.casts, 2);
  EXPECT_EQ(writes.Count(), 2);

  rig.mover->Enable();  // and the drill driven by it still stops flush
  rig.horizontalInput->SetValue(1.0f);
  rig.speed->SetValue(0.0f);
  for (int frame = 0; frame < 40; ++frame) {
    rig.Frame();
    ASSERT_LE(rig.HullBounds().max.x, 1.0f + 1e-4f) << "frame " << frame;
  }
  EXPECT_NEAR(rig.HullBounds().max.x, 1.0f, 1e-4f);
}

TEST(SteeringTest, TheDrillStopsFlushAgainstAWallAtAnySpeed) {
  // Steer 90 moves 1.5 a frame, far more than the gap; steer 5 creeps up to it.
  for (const float steer : {5.0f, 90.0f}) {
    SteeringRig rig(steer);
    rig.BindGroundCheckTo(rig.onCheckForGroundCollisions);
    rig.mover->onCheckForGroundCollisions = rig.onCheckForGroundCollisions;
    engine::GameObject& wall = rig.Block(1.3f, 0.2f);
    rig.mover->Enable();
    rig.horizontalInput->SetValue(1.0f);
    for (int frame = 0; frame < 60; ++frame) {
      rig.Frame();
      ASSERT_LE(rig.HullBounds().max.x, 1.3f + 1e-4f) << "steer " << steer << " frame " << frame;
    }
    EXPECT_NEAR(rig.HullBounds().max.x, 1.3f, 1e-4f) << "steer " << steer;

    // The wall moves away between frames: the drill follows it up to its new place.
    wall.transform().SetPosition({2.0f + 0.5f, 0.2f, 0.0f});
    for (int frame = 0; frame < 60; ++frame) {
      rig.Frame();
      ASSERT_LE(rig.HullBounds().max.x, 2.0f + 1e-4f) << "steer " << steer << " frame " << frame;
    }
    EXPECT_NEAR(rig.HullBounds().max.x, 2.0f, 1e-4f) << "steer " << steer;
  }
}

TEST(SteeringTest, TheCheckSeesGroundWhereItMovedToEarlierInTheFrame) {
  // The wall rises into the lower ray's path in the second frame's Update, just
  // when the drill, at 0.75 a frame, would otherwise run 0.05 into it.
  SteeringRig rig(90.0f);
  rig.BindGroundCheckToMovement();
  engine::GameObject& wall = rig.Block(1.5f, -1.55f);
  rig.earlierInTheFrame = [&] { wall.transform().Translate({0.0f, 0.45f, 0.0f}); };
  rig.mover->Enable();
  rig.horizontalInput->SetValue(1.0f);
  rig.Frame();
  EXPECT_NEAR(rig.HullBounds().max.x, 0.805f, 1e-3f);  // the wall is still below the hull
  rig.Frame();
  EXPECT_NEAR(rig.HullBounds().max.x, 1.5f, 1e-4f);
}

TEST(SteeringTest, TheMovementRunsTheGroundCheckOncePerFrameBeforeApplyingTheSpeed) {
  SteeringRig rig(90.0f);
  rig.BindGroundCheckToMovement();
  EventCounter checks(rig.engine, rig.onCheckForGroundCollisions);
  rig.Block(0.6f, 0.2f);
  rig.mover->Enable();
  rig.horizontalInput->SetValue(1.0f);
  rig.Frame();
  EXPECT_EQ(checks.Count(), 1);
  EXPECT_NEAR(rig.HullBounds().max.x, 0.6f, 1e-4f);  // the first frame is shortened already
  rig.Frame();
  rig.Frame();
  EXPECT_EQ(checks.Count(), 3);
}

}  // namespace
