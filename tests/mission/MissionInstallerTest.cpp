// The mission as its installer wires it, on the hangar's drills: missions in a
// row each end in one death, one explosion and one onDrillExploded; a death is
// announced once even when both death paths fire in one frame; nothing counts
// before a mission or after its death, and every mission starts from zero. And
// the two control modes on the real interface: in Swipe mode the joystick stays
// off, so a swipe over the lower screen steers; in Joystick mode the joystick
// takes that press.
#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiSystem.h"
#include "hangar/HangarTestSupport.h"
#include "src/core/FloatVariable.h"
#include "src/mission/BlockData.h"
#include "src/mission/Mine.h"
#include "src/mission/InputManager.h"
#include "src/mission/JoystickToggle.h"
#include "src/mission/Mineral.h"
#include "src/mission/MissionInstaller.h"

#include <gtest/gtest.h>

using namespace Corvane;
using hangar_testing::EventCounter;

namespace {

class MissionInstallerTest : public hangar_testing::HangarTest {
 protected:
  Mission mission;

  void SetUp() override {
    Install();
    MissionSetup setup;
    setup.drills = hangar.drills;
    mission = InstallMission(*engine, setup);
    Frame();  // the hangar's first frame: drill 0 selected, at the centre
  }

  engine::GameObject& Drill() { return hangar.drills.front()->gameObject(); }

  /// A level object of kind K on its layer at world point p, active.
  template <class K>
  K& Place(const char* name, const char* layer, const char* tag, engine::Vector2 p) {
    engine::GameObject& object = engine->world().CreateObject(name);
    object.SetLayer(engine::LayerMask::NameToLayer(layer));
    object.SetTag(tag);
    object.transform().SetPosition({p.x, p.y, 0.0f});
    object.AddComponent<engine::BoxCollider2D>();
    return object.AddComponent<K>();
  }

  /// Runs frames until onDrillExploded has been raised `target` times (at most 10 s).
  bool RunUntilExploded(const EventCounter& exploded, int target) {
    for (int frame = 0; frame < 600 && exploded.Count() < target; ++frame) Frame();
    return exploded.Count() == target;
  }
};

TEST_F(MissionInstallerTest, EveryMissionOfARowEndsWithOneDeathOneExplosionAndOneEnd) {
  EventCounter deaths(*engine, mission.onDiedToTrap);
  EventCounter explosions(*engine, mission.onStartExplosionAnimation);
  EventCounter exploded(*engine, mission.onDrillExploded);
  const engine::Vector3 at = Drill().transform().Position();
  Mine& mine = Place<Mine>("Mine", "Trap", "Trap", {at.x, at.y});
  for (int missionNumber = 1; missionNumber <= 12; ++missionNumber) {
    mine.gameObject().SetActive(true);
    mission.onMissionStarted->Raise();
    ASSERT_TRUE(RunUntilExploded(exploded, missionNumber)) << "mission " << missionNumber;
    EXPECT_EQ(deaths.Count(), missionNumber);
    EXPECT_EQ(explosions.Count(), missionNumber);
    mine.gameObject().SetActive(false);
    Frame();
  }
}

TEST_F(MissionInstallerTest, BothDeathPathsInOneFrameAnnounceOneDeath) {
  EventCounter trapDeaths(*engine, mission.onDiedToTrap);
  EventCounter heatDeaths(*engine, mission.onDiedToOverheat);
  EventCounter explosions(*engine, mission.onStartExplosionAnimation);
  mission.onMissionStarted->Raise();
  Frame();
  // The drill at its hottest, then a mine on it: the trap and the heat can both
  // end this frame.
  mission.heat->SetValue(mission.heat->MaxValue());
  const engine::Vector3 at = Drill().transform().Position();
  Place<Mine>("Mine", "Trap", "Trap", {at.x, at.y});
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_EQ(trapDeaths.Count() + heatDeaths.Count(), 1);
  EXPECT_EQ(explosions.Count(), 1);
}

TEST_F(MissionInstallerTest, NothingCountsOutsideAMissionAndEachMissionStartsFromZero) {
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_EQ(mission.distanceTraveled->Value(), 0) << "the hangar bores nothing";
  EXPECT_EQ(mission.missionTime->Value(), 0.0f);
  EXPECT_EQ(mission.heat->Value(), 0.0f);

  mission.onMissionStarted->Raise();
  for (int frame = 0; frame < 60; ++frame) Frame();  // one second
  EXPECT_EQ(mission.distanceTraveled->Value(), 5);
  EXPECT_NEAR(mission.missionTime->Value(), -1.0f, 1e-3f);
  mission.collectedMineralValue->SetValue(40);
  EXPECT_EQ(mission.missionBounty->Value(), 40);

  mission.onDiedToOverheat->Raise();
  const int distance = mission.distanceTraveled->Value();
  const float time = mission.missionTime->Value();
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_EQ(mission.distanceTraveled->Value(), distance) << "the dead drill bores no further";
  EXPECT_EQ(mission.missionTime->Value(), time);

  mission.onMissionStarted->Raise();
  EXPECT_EQ(mission.distanceTraveled->Value(), 0);
  EXPECT_EQ(mission.missionBounty->Value(), 0);
  EXPECT_EQ(mission.heat->Value(), 0.0f);
  EXPECT_EQ(mission.missionTime->Value(), -2.0f);
}

TEST_F(MissionInstallerTest, AMineralUnderHullAndBitPaysItsValueOnce) {
  auto& value = engine->assets().Create<Data::MineralData>("Test mineral", [](Data::MineralData& m) { m.value = 25; });
  EventCounter collected(*engine, mission.onMineralCollected);
  mission.onMissionStarted->Raise();
  Frame();
  // A large mineral reaching from the hull down to the bit.
  const engine::Vector3 at = Drill().transform().Position();
  Mineral& mineral = Place<Mineral>("Mineral", "Mineral", "Mineral", {at.x, at.y});
  mineral.mineralData = &value;
  mineral.gameObject().GetComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1.4f});
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_EQ(collected.Count(), 1);
  EXPECT_EQ(mission.missionBounty->Value(), 25);
  EXPECT_FALSE(mineral.gameObject().ActiveSelf());
}

TEST_F(MissionInstallerTest, OnlyTheDrillInTheLevelChecksTheGroundBesideIt) {
  // Drill 1 waits in the hangar (inactive) with rock right beside its hull; the
  // drill in the level has open space. One ground check event serves both.
  engine::GameObject& waiting = hangar.drills[1]->gameObject();
  waiting.SetActive(true);
  waiting.transform().SetPosition({6.0f, 0.0f, 0.0f});
  waiting.SetActive(false);
  Place<BlockData>("Rock", "Ground", "Ground", {7.0f, 0.25f});
  mission.onMissionStarted->Raise();
  Frame();
  mission.currentHorizontalSpeed->SetValue(0.3f);
  mission.onCheckForGroundCollisions->Raise();
  EXPECT_FLOAT_EQ(mission.currentHorizontalSpeed->Value(), 0.3f);
}

/// The installed mission with the input and the interface (the default 540 x
/// 960 view: the joystick's area, the lower 820 of 1920 reference units, is
/// pixels y 550..960) and a main camera of 12 world units over the view's
/// height, in the control mode the content names.
class MissionControlTest : public hangar_testing::HangarTest {
 protected:
  engine::Input& input = engine->AddService<engine::Input>(*engine);
  engine::UiSystem& ui = engine->AddService<engine::UiSystem>(*engine);
  Mission mission;

  void Install(MissionControlMode mode) {
    engine::GameObject& camera = engine->world().CreateObject("Main Camera");
    camera.SetTag(std::string(engine::kMainCameraTag));
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().orthographicSize = 6.0f;
    HangarTest::Install();
    MissionSetup setup;
    setup.drills = hangar.drills;
    setup.content.controlMode = mode;
    mission = InstallMission(*engine, setup);
    Frame();  // the hangar's first frame: drill 0 selected, at the centre
  }

  engine::FloatingJoystick& Joystick() { return *mission.joystickObject->GetComponent<engine::FloatingJoystick>(); }
  float DrillX() { return hangar.drills.front()->gameObject().transform().Position().x; }

  /// A finger down at (x, y) pixels, then dragged 20 pixels right a frame for
  /// frames frames, still held. Returns whether the UI took it.
  bool Swipe(float x, float y, int frames) {
    input.InjectTouch(3, engine::TouchPhase::Began, {x, y});
    Frame();
    for (int frame = 1; frame <= frames; ++frame) {
      input.InjectTouch(3, engine::TouchPhase::Moved, {x + 20.0f * static_cast<float>(frame), y});
      Frame();
    }
    return input.TouchCount() == 1 && input.GetTouch(0).IsCapturedByUi();
  }
  void Release() {
    input.InjectTouch(3, engine::TouchPhase::Ended, {0.0f, 0.0f});
    Frame();
  }
};

TEST_F(MissionControlTest, InSwipeModeASwipeOverTheLowerScreenSteersTheDrill) {
  Install(MissionControlMode::Swipe);
  for (int missionNumber = 1; missionNumber <= 2; ++missionNumber) {
    SCOPED_TRACE("mission " + std::to_string(missionNumber));
    mission.onMissionStarted->Raise();
    Frame();
    EXPECT_FALSE(Joystick().Enabled()) << "the joystick stays off for the whole mission";
    EXPECT_TRUE(mission.joystickToggle->JoystickWanted());
    const float x = DrillX();
    for (const float y : {600.0f, 900.0f}) {  // high and low in the joystick's area
      EXPECT_FALSE(Swipe(270.0f, y, 6)) << "y " << y;
      EXPECT_GT(mission.horizontalInput->Value(), 0.0f) << "y " << y;
      Release();
    }
    EXPECT_GT(DrillX(), x + 0.5f) << "the drill went right";
    EXPECT_FALSE(Joystick().IsHeld());
    mission.onDiedToTrap->Raise();  // the next mission keeps the joystick off too
    Frame();
    EXPECT_FALSE(Joystick().Enabled());
  }
}

TEST_F(MissionControlTest, InJoystickModeTheJoystickTakesThatPress) {
  Install(MissionControlMode::Joystick);
  EXPECT_FALSE(Joystick().Enabled()) << "off in the hangar";
  mission.onMissionStarted->Raise();
  Frame();
  ASSERT_TRUE(Joystick().Enabled());
  const float x = DrillX();
  EXPECT_TRUE(Swipe(270.0f, 800.0f, 6));
  EXPECT_TRUE(Joystick().IsHeld());
  EXPECT_GT(Joystick().Horizontal(), 0.0f);
  EXPECT_EQ(mission.horizontalInput->Value(), Joystick().Horizontal()) << "the joystick's reading steers";
  EXPECT_GT(DrillX(), x);
  Release();
  EXPECT_FALSE(Swipe(270.0f, 300.0f, 2)) << "above the joystick's area the press is the game's";
  Release();
  mission.onDiedToOverheat->Raise();
  Frame();
  EXPECT_FALSE(Joystick().Enabled());
}

TEST_F(MissionControlTest, TheJoystickFollowsAModeChangedDuringAMission) {
  Install(MissionControlMode::Joystick);
  mission.onMissionStarted->Raise();
  Frame();
  ASSERT_TRUE(Joystick().Enabled());
  mission.inputManager->SetMode(InputManager::ControlMode::Swipe);
  Frame();
  EXPECT_FALSE(Joystick().Enabled());
  EXPECT_FALSE(Swipe(270.0f, 800.0f, 3)) << "the lower screen swipes now";
  EXPECT_GT(mission.horizontalInput->Value(), 0.0f);
  Release();
  mission.inputManager->SetMode(InputManager::ControlMode::Joystick);
  Frame();
  EXPECT_TRUE(Joystick().Enabled());
  EXPECT_TRUE(Swipe(270.0f, 800.0f, 3));
  Release();

  mission.onDiedToTrap->Raise();  // after the mission, no mode brings it back
  Frame();
  mission.inputManager->SetMode(InputManager::ControlMode::Swipe);
  Frame();
  mission.inputManager->SetMode(InputManager::ControlMode::Joystick);
  Frame();
  EXPECT_FALSE(Joystick().Enabled());
}

}  // namespace
