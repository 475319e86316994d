// Runtime records: which writes raise their events.
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/Records.h"

#include <gtest/gtest.h>

#include <map>

using namespace Corvane;
using Corvane::Events::GameEvent;

namespace Corvane {
// Stand-ins for the level object types the records hold; the real ones live with
// their subsystems.
class DrillData : public engine::Component {};
class LevelSection : public engine::Component {};
class BlockData : public engine::Component {};
class EffectZone : public engine::Component {};
}  // namespace Corvane

namespace Corvane::Data {
// Derives from Asset rather than Component, so the tests create it by name and tell two configs
// apart by address.
class BiomeConfig : public engine::Asset {};
}  // namespace Corvane::Data

namespace {

// A component that is also reachable through the ICollidable interface, so the record can hold it
// without knowing its type.
class Mineral : public engine::Component, public ICollidable {
 protected:
  engine::GameObject& CollidableObject() const override { return gameObject(); }
};

class RecordsTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  // Raises per event name. Reading a name with [] adds it with count 0, which matters wherever the
  // size of the map is checked.
  std::map<std::string, int> raised;

  // Creates the event together with an object that listens to it. The object stays inactive until
  // its pair is in place, since the listener registers on activation. The name is captured by
  // value because the parameter is gone by the time the event is raised.
  GameEvent& Event(const std::string& name) {
    GameEvent& e = engine.assets().Create<GameEvent>(name);
    engine::GameObject& object = engine.world().CreateObject(name + "Listener");
    object.SetActive(false);
    auto& listener = object.AddComponent<Events::GameEventListener>();
    engine::Response response;
    response.Add(object, [this, name] { ++raised[name]; });
    listener.Listeners.emplace_back(&e, std::move(response));
    object.SetActive(true);
    return e;
  }
};

TEST_F(RecordsTest, SelectedDrillRaisesOnEveryWrite) {
  // The function passed to Create fills in the record's fields, and the event with its listener is
  // made inside it, so the event is wired before the first write.
  auto& record = engine.assets().Create<Data::SelectedDrill>("selectedDrill", [&](Data::SelectedDrill& r) {
    r.onSelectedDrillChanged = &Event("onSelectedDrillChanged");
  });
  EXPECT_EQ(record.Drill(), nullptr);
  auto& drill = engine.world().CreateObject("Drill").AddComponent<DrillData>();
  record.SetDrill(&drill);
  // The same drill again: the record doesn't compare with the old value, so this counts as a
  // second raise.
  record.SetDrill(&drill);
  EXPECT_EQ(raised["onSelectedDrillChanged"], 2);
  EXPECT_EQ(record.Drill(), &drill);
  engine.world().Destroy(&drill.gameObject());
  // The drill is freed in this step, after which the record has to answer null instead of a stale
  // pointer.
  engine.Step(0.01f);
  EXPECT_EQ(record.Drill(), nullptr) << "a destroyed drill reads as none";
}

TEST_F(RecordsTest, ActiveBiomeRaisesOnlyOnAChangeOrOnRequest) {
  auto& desert = engine.assets().Create<Data::BiomeConfig>("Rrakis V");
  auto& lava = engine.assets().Create<Data::BiomeConfig>("Infernus");
  auto& record = engine.assets().Create<Data::ActiveBiome>("activeBiome", [&](Data::ActiveBiome& r) {
    r.onActiveBiomeChanged = &Event("onActiveBiomeChanged");
    // Set directly as a field, which raises nothing and makes desert the starting value for the
    // comparisons below.
    r.biomeConfig = &desert;
  });
  record.SetBiomeConfig(&desert);
  EXPECT_EQ(raised["onActiveBiomeChanged"], 0);
  record.SetBiomeConfig(&lava);
  record.SetBiomeConfig(&lava);
  EXPECT_EQ(raised["onActiveBiomeChanged"], 1);
  // Raises without any change of value, taking the count from 1 to 2.
  record.RaiseEventOnStart();
  EXPECT_EQ(raised["onActiveBiomeChanged"], 2);
  // Going from lava to null is a change and raises once; the second null equals the stored value
  // and doesn't, so the count ends at 3.
  record.SetBiomeConfig(nullptr);
  record.SetBiomeConfig(nullptr);
  EXPECT_EQ(raised["onActiveBiomeChanged"], 3);
}

TEST_F(RecordsTest, CollidingObjectsRaisesOnlyForANonEmptyArray) {
  auto& record = engine.assets().Create<Data::CollidingObjects>("collidingObjects", [&](Data::CollidingObjects& r) {
    r.onResolveDrillCollisions = &Event("onResolveDrillCollisions");
  });
  engine::GameObject& object = engine.world().CreateObject("Crystal");
  object.SetTag("Mineral");
  auto& mineral = object.AddComponent<Mineral>();
  record.Set({engine::Weak<ICollidable>(&mineral)});
  EXPECT_EQ(raised["onResolveDrillCollisions"], 1);
  ASSERT_EQ(record.Get().size(), 1u);
  EXPECT_EQ(record.Get()[0].Get()->Tag(), "Mineral");
  // Goes from the interface back to the concrete component through its game object, and must
  // arrive at the very same instance.
  EXPECT_EQ(record.Get()[0].Get()->GetCollidableComponent<Mineral>(), &mineral);
  // The write still takes effect, but with nothing to resolve the event stays silent and the count
  // remains 1.
  record.Set({});
  EXPECT_TRUE(record.Get().empty()) << "an empty array replaces the previous one";
  EXPECT_EQ(raised["onResolveDrillCollisions"], 1);
}

TEST_F(RecordsTest, NewLevelSectionRaisesTheEventOfTheFinishedPhaseOnly) {
  // Listed in the order of the phase numbers, so names[phase] is the event expected for that
  // phase.
  const char* names[] = {"onNewLevelSectionInitialized", "onGroundGenerated", "onTrapsGenerated",
                         "onMineralsGenerated", "onEffectZonesGenerated"};
  auto& record = engine.assets().Create<Data::NewLevelSection>("newLevelSection", [&](Data::NewLevelSection& r) {
    r.onNewLevelSectionInitialized = &Event(names[0]);
    r.onGroundGenerated = &Event(names[1]);
    r.onTrapsGenerated = &Event(names[2]);
    r.onMineralsGenerated = &Event(names[3]);
    r.onEffectZonesGenerated = &Event(names[4]);
  });
  auto& section = engine.world().CreateObject("Section").AddComponent<LevelSection>();
  for (int phase = 0; phase < 5; ++phase) {
    // Emptied for each phase, so that the size check below sees just the events of this one write.
    raised.clear();
    record.Set(&section, static_cast<GenerationPhase>(phase));
    // Has to come before the lookup in the next line, which would itself add a missing name and
    // spoil the count.
    EXPECT_EQ(raised.size(), 1u) << "phase " << phase;
    EXPECT_EQ(raised[names[phase]], 1) << "phase " << phase;
  }
  raised.clear();
  // 7 lies outside the five phases 0 to 4, so no event matches, yet the section is still
  // overwritten with null.
  record.Set(nullptr, static_cast<GenerationPhase>(7));
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(record.LevelSection(), nullptr) << "stored all the same";
}

TEST_F(RecordsTest, PlainHoldersKeepWhatIsWritten) {
  auto& cells = engine.assets().Create<Data::CellularAutomataResult>("cellularAutomataResult");
  cells.Set({1, 0, 1});
  EXPECT_EQ(cells.Get(), (std::vector<int>{1, 0, 1}));
  // Filled while being created and not written afterwards; Get returns the values as they were
  // set.
  auto& thresholds = engine.assets().Create<Data::MissionTimerThresholds>(
      "missionTimerThresholds", [](Data::MissionTimerThresholds& r) { r.thresholds = {20, 45}; });
  EXPECT_EQ(thresholds.Get(), (std::vector<float>{20, 45}));
  auto& blocks = engine.assets().Create<Data::DrilledBlocks>("drilledBlocks");
  auto& block = engine.world().CreateObject("Rock0").AddComponent<BlockData>();
  blocks.Set({&block});
  // The stored entry is a weak reference, so the block is read through a second Get, which would
  // give null once the block was destroyed.
  EXPECT_EQ(blocks.Get().front().Get(), &block);
  auto& zone = engine.assets().Create<Data::CurrentEffectZone>("currentEffectZone");
  // Nothing has been written yet, and the empty record reads as null.
  EXPECT_EQ(zone.Zone(), nullptr);
}

}  // namespace
