// The mission as its installer wires it, on the hangar's drills: missions in a
// row each end in one death, one explosion and one onDrillExploded; a death is
// announced once even when both death paths fire in one frame; nothing counts
// before a mission or after its death, and every mission starts from zero.
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "hangar/HangarTestSupport.h"
#include "src/core/FloatVariable.h"
#include "src/mission/BlockData.h"
#include "src/mission/Mine.h"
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

}  // namespace
