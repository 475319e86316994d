// Heat and effect zones: the heat sums as a table, the overheat death announced
// once, only this frame's active blocks heating, the zone the drill is in (the
// bit's before the hull's) and the heat meter.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Image.h"
#include "src/core/FloatVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/hangar/DrillUpgradeData.h"
#include "src/mission/BlockData.h"
#include "src/mission/EffectZone.h"
#include "src/mission/EffectZoneDetector.h"
#include "src/mission/GroundBlockConfig.h"
#include "src/mission/HeatController.h"
#include "src/mission/HeatMeterUI.h"
#include "src/mission/HeatZoneDamageData.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace Corvane;

namespace {

// Zones have a layer of their own so that the detector's mask can pick them out, while the hull
// and its bit share the other. A zone placed on layer 0 further down shows that the mask really
// filters.
constexpr int kEffectZoneLayer = 9;
constexpr int kDrillLayer = 10;

/// A selected drill with the given shield and coolant, a heat of 0..100 and the
/// heat controller (switched off) reading them.
struct HeatRig {
  // Declared first because the members below are initialised from it in declaration order. For the
  // same reason it is destroyed last, after the pointers and references into it.
  engine::Engine engine;
  Data::FloatVariable* heat = &engine.assets().Create<Data::FloatVariable>("heat", [](Data::FloatVariable& v) {
    v.maxValue = 100.0f;
  });
  Data::SelectedDrill* selectedDrill = &engine.assets().Create<Data::SelectedDrill>("selectedDrill");
  Data::DrilledBlocks* drilledBlocks = &engine.assets().Create<Data::DrilledBlocks>("drilledBlocks");
  Data::CurrentEffectZone* zone = &engine.assets().Create<Data::CurrentEffectZone>("currentEffectZone");
  Data::DrillUpgradeConfig* ladders = &engine.assets().Create<Data::DrillUpgradeConfig>("ladders");
  engine::GameObject& drill = engine.world().CreateObject("Drill");
  HeatController* controller = nullptr;
  std::vector<engine::Weak<BlockData>> blocks;

  explicit HeatRig(float shield = 0.0f, float coolant = 0.0f) {
    // Lets a step of up to 1 s count in full. The tests step by as much as 0.5 s, and their
    // expected sums multiply by that whole time.
    engine.time().maximumDeltaTime = 1.0f;
    // Each ladder has a single step, so index 0 in Initialize selects exactly the shield and
    // coolant passed to the rig. The ladders are filled and assigned before Initialize runs.
    ladders->shieldUpgrades = {{shield, 0}};
    ladders->coolantUpgrades = {{coolant, 0}};
    ladders->steerUpgrades = {{0.0f, 0}};
    auto& upgrades = drill.AddComponent<DrillUpgradeData>();
    upgrades.drillUpgradeConfig = ladders;
    upgrades.Initialize(0, 0, 0);
    selectedDrill->SetDrill(&drill.AddComponent<DrillData>());
    controller = &engine.world().CreateObject("Heat").AddComponent<HeatController>();
    controller->selectedDrill = selectedDrill;
    controller->drilledBlocks = drilledBlocks;
    controller->heat = heat;
    controller->currentEffectZone = zone;
    controller->onDiedToOverheat = &engine.assets().Create<Events::GameEvent>("onDiedToOverheat");
    controller->onStartExplosionAnimation = &engine.assets().Create<Events::GameEvent>("onStartExplosionAnimation");
  }

  /// The mission start: the drill's data, heat from value, the update on.
  void Start(float value) {
    // The order matters: ResetHeat after SetValue would replace the starting value, and Enable
    // comes last so that the first updated frame already has the drill's data and its heat. A
    // second call on the same rig acts as a new mission.
    controller->GetDrillData();
    controller->ResetHeat();
    heat->SetValue(value);
    controller->Enable();
  }
  /// A ground block of the given heat per second (kept in blocks).
  BlockData& Block(float heatPerSecond) {
    // The name carries the index the block is about to get in blocks ("block 0", "block 1"), which
    // keeps the configs of one rig apart. The new block does not heat until the list is handed to
    // drilledBlocks.
    auto* type = &engine.assets().Create<Data::GroundBlockConfig>(
        "block " + std::to_string(blocks.size()), [=](Data::GroundBlockConfig& c) { c.heatPerSecond = heatPerSecond; });
    auto& block = engine.world().CreateObject("Block").AddComponent<BlockData>();
    block.blockData = type;
    blocks.emplace_back(&block);
    return block;
  }
  /// The record holds a zone of the given type and heat.
  EffectZone& Zone(EffectZoneType type, std::optional<float> damage) {
    // Fills the record directly, with no collider or detector, so the heat sum is tested alone.
    // Without a damage value the object gets no HeatZoneDamageData at all, which is not the same
    // as a damage of 0.
    engine::GameObject& object = engine.world().CreateObject("Zone");
    auto& effect = object.AddComponent<EffectZone>();
    effect.SetZoneType(type);
    if (damage) object.AddComponent<HeatZoneDamageData>().SetDamage(*damage);
    zone->SetZone(&effect);
    return effect;
  }
  /// The block list as the detector writes it in the coming frame's Update.
  void DetectForNextFrame() { drilledBlocks->Set(blocks, engine.time().frameCount + 1); }
  void Frame(float dt) { engine.Step(dt); }
  /// Every frame detects the same blocks.
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
      // The list counts only for the frame it is stamped with, so it is written again before every
      // step. With the counter at 7 the stamp is 8, and the step to 8 uses it. One write ahead of
      // the loop would heat for one frame and then let the drill cool.
      DetectForNextFrame();
      Frame(dt);
    }
  }
};

// Keeps the recorded order and drops the other kinds of trace record. The list covers everything
// since the recorder was created, so later checks see running totals.
std::vector<std::string> Events(const testing_support::TraceRecorder& trace) {
  std::vector<std::string> names;
  for (const auto& entry : trace.Of(engine::TraceRecord::Kind::Event)) names.push_back(entry.text);
  return names;
}

// The rate per second is the hottest block minus the shield, plus the zone's heat; the coolant
// works only when neither is there. The shield does not reduce zone heat: block 30, shield 10 and
// zone 15 give 30 - 10 + 15 = 35, so 0.1 s turns 50 into 53.5.
TEST(HeatTest, HeatFollowsTheHottestBlockTheZoneAndTheCoolant) {
  struct Case {
    const char* what;
    std::vector<float> blocks;
    std::optional<EffectZoneType> zone;
    float zoneDamage;
    float shield;
    float coolant;
    float start;
    float after;  // heat after one frame of 0.1 s
  };
  // Some rows sit close together on purpose. Block 5 under shield 8 gives -3 per second and 49.7,
  // where the coolant would give 49.6. A slow zone, or a heat zone of 0, leaves the coolant
  // running. In the minimum row 0.3 - 0.4 would be negative, so the heat is held at 0.
  const std::vector<Case> cases{
      {"block 30, shield 10", {30.0f}, std::nullopt, 0.0f, 10.0f, 4.0f, 50.0f, 52.0f},
      {"hottest of three, shield 5", {10.0f, 30.0f, 20.0f}, std::nullopt, 0.0f, 5.0f, 4.0f, 50.0f, 52.5f},
      {"block 5 under shield 8", {5.0f}, std::nullopt, 0.0f, 8.0f, 4.0f, 50.0f, 49.7f},
      {"no block, coolant 4", {}, std::nullopt, 0.0f, 8.0f, 4.0f, 50.0f, 49.6f},
      {"coolant stops at the minimum", {}, std::nullopt, 0.0f, 8.0f, 4.0f, 0.3f, 0.0f},
      {"heat zone 15, no cooling", {}, EffectZoneType::Heat, 15.0f, 8.0f, 4.0f, 50.0f, 51.5f},
      {"heat zone 15 and block 30, shield 10", {30.0f}, EffectZoneType::Heat, 15.0f, 10.0f, 4.0f, 50.0f, 53.5f},
      {"heat zone of 0 cools", {}, EffectZoneType::Heat, 0.0f, 8.0f, 4.0f, 50.0f, 49.6f},
      {"slow zone, no block", {}, EffectZoneType::Slow, 0.0f, 8.0f, 4.0f, 50.0f, 49.6f},
      {"slow zone and block 30, shield 10", {30.0f}, EffectZoneType::Slow, 0.0f, 10.0f, 4.0f, 50.0f, 52.0f},
  };
  for (const Case& c : cases) {
    HeatRig rig(c.shield, c.coolant);
    for (float heat : c.blocks) rig.Block(heat);
    if (c.zone) rig.Zone(*c.zone, c.zoneDamage);
    rig.Start(c.start);
    rig.Frames(1, 0.1f);
    EXPECT_NEAR(rig.heat->Value(), c.after, 1e-4f) << c.what;
  }
}

TEST(HeatTest, TheHottestBlockCountsInAnyOrder) {
  // Sorted ascending because next_permutation returns false after the last order, so only a sorted
  // start visits all six. Each order must give 30 - 5 = 25 per second, which over four frames of
  // 0.5 s adds 50 to the starting 10.
  std::vector<float> heats{10.0f, 20.0f, 30.0f};
  do {
    HeatRig rig(5.0f, 4.0f);
    for (float heat : heats) rig.Block(heat);
    rig.Start(10.0f);
    rig.Frames(4, 0.5f);
    EXPECT_NEAR(rig.heat->Value(), 60.0f, 1e-4f) << heats[0] << " " << heats[1] << " " << heats[2];
  } while (std::next_permutation(heats.begin(), heats.end()));
}

TEST(HeatTest, OnlyThisFramesActiveBlocksHeat) {
  HeatRig rig(10.0f, 4.0f);
  BlockData& first = rig.Block(30.0f);
  rig.Block(50.0f);
  rig.Start(50.0f);
  // Stamped with the current count, not the next one, so the list is a frame old when the
  // controller reads it. Both blocks are still active here, so the stamp alone keeps them from
  // heating.
  rig.drilledBlocks->Set(rig.blocks, rig.engine.time().frameCount);  // made in an earlier frame
  rig.Frame(0.1f);
  EXPECT_NEAR(rig.heat->Value(), 49.6f, 1e-4f);  // as no block: the drill cools

  // The inactive 50 is the hotter block: if it still counted, the rate would be 40 and the heat
  // 53.6. The remaining 30 gives 20 per second, so 49.6 rises by 2.
  rig.blocks[1]->gameObject().SetActive(false);  // back in its pool, still listed
  rig.Frames(1, 0.1f);
  EXPECT_NEAR(rig.heat->Value(), 51.6f, 1e-4f);  // only the 30 counts

  first.gameObject().SetActive(false);
  rig.Frames(1, 0.1f);
  EXPECT_NEAR(rig.heat->Value(), 51.2f, 1e-4f);  // none left: cooling
}

TEST(HeatTest, OverheatingAnnouncesTheDeathOnceInOrder) {
  HeatRig rig(10.0f, 4.0f);
  rig.Block(60.0f);
  // 60 - 10 is 50 per second, or 5 per frame, so 99 passes the maximum in the first frame and is
  // held at exactly 100. The four frames after it stay at the maximum and must not raise the
  // events again.
  rig.Start(99.0f);
  testing_support::TraceRecorder trace;
  rig.Frames(5, 0.1f);
  EXPECT_EQ(rig.heat->Value(), 100.0f);
  EXPECT_EQ(Events(trace), (std::vector<std::string>{"onDiedToOverheat", "onStartExplosionAnimation"}));

  rig.Start(99.0f);  // the next mission may die again
  rig.Frames(3, 0.1f);
  EXPECT_EQ(Events(trace).size(), 4u);

  rig.controller->Enable();  // switching on again also clears the latch
  rig.Frames(1, 0.1f);
  // The heat was not reset this time: it is still at 100 with the block beneath, so the first
  // frame after Enable reaches the maximum again and adds a third pair.
  EXPECT_EQ(Events(trace).size(), 6u);
}

TEST(HeatTest, NothingHeatsWhileSwitchedOff) {
  HeatRig rig(0.0f, 4.0f);
  rig.Block(30.0f);
  // The drill's data is loaded but Enable is not called, so the switch alone holds the heat at 50.
  // With the coolant at 4, a controller that only stopped heating would show up as a falling
  // value.
  rig.controller->GetDrillData();
  rig.heat->SetValue(50.0f);
  rig.Frames(3, 0.1f);
  EXPECT_EQ(rig.heat->Value(), 50.0f);
  rig.controller->Enable();
  rig.Frames(1, 0.1f);
  EXPECT_NEAR(rig.heat->Value(), 53.0f, 1e-4f);
  rig.controller->Disable();
  rig.Frames(3, 0.1f);
  EXPECT_NEAR(rig.heat->Value(), 53.0f, 1e-4f);
}

TEST(HeatTest, MissingDrillDataOrZoneHeatIsOneLineAndNoCrash) {
  // Lives outside the three blocks so that it collects the errors of all the rigs, in the order in
  // which they run. The console is off because these errors are expected.
  engine::LogCapture log;
  engine::log::SetConsoleEnabled(false);
  {
    HeatRig rig(0.0f, 4.0f);  // no drill selected
    rig.selectedDrill->SetDrill(nullptr);
    rig.Start(50.0f);
    rig.Frames(3, 0.1f);
    EXPECT_EQ(rig.heat->Value(), 50.0f);
  }
  {
    HeatRig rig(0.0f, 4.0f);  // a drill without DrillUpgradeData
    rig.engine.world().Destroy(rig.drill.GetComponent<DrillUpgradeData>());
    // One frame passes between Destroy and Start so that the component is gone before GetDrillData
    // looks for it.
    rig.Frame(0.1f);
    rig.Start(50.0f);
    rig.Frames(3, 0.1f);
    EXPECT_EQ(rig.heat->Value(), 50.0f);
  }
  {
    HeatRig rig(0.0f, 4.0f);  // a heat zone without its heat: as no zone
    rig.Zone(EffectZoneType::Heat, std::nullopt);
    rig.Start(50.0f);
    rig.Frames(3, 0.1f);
    // Only the coolant works: three frames of 0.4 take 50 to 48.8.
    EXPECT_NEAR(rig.heat->Value(), 48.8f, 1e-4f);
  }
  engine::log::SetConsoleEnabled(true);
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  // One error per rig although each ran three frames after Start, so a missing part is not
  // reported every frame. ASSERT stops the test before the indexing below could go past the end.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("\"drillUpgradeData\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"drillUpgradeData\""), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("\"HeatZoneDamageData\""), std::string::npos) << errors[2];
}

TEST(HeatTest, TheMeterShowsHeatAsAFractionOfTheMaximum) {
  struct Case {
    float max;
    float heat;
    float fill;
  };
  // The last row has a maximum of 0 and expects an empty meter, where a plain 0 / 0 would give NaN
  // and fail the comparison. The other quotients, such as 30 / 40 = 0.75, are exact in binary, so
  // EXPECT_EQ needs no tolerance.
  const std::vector<Case> cases{{100.0f, 0.0f, 0.0f}, {100.0f, 25.0f, 0.25f}, {100.0f, 100.0f, 1.0f},
                                {40.0f, 30.0f, 0.75f}, {0.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    engine::Engine engine;
    auto& heat = engine.assets().Create<Data::FloatVariable>("heat", [&](Data::FloatVariable& v) {
      v.maxValue = c.max;
      v.currentValue = c.heat;
    });
    engine::GameObject& object = engine.world().CreateObject("HeatMeter");
    auto& image = object.AddComponent<engine::Image>();
    auto& meter = object.AddComponent<HeatMeterUI>();
    meter.heat = &heat;
    meter.UpdateValue();
    EXPECT_EQ(image.FillAmount(), c.fill) << c.heat << " of " << c.max;
  }
}

/// The heat rig's drill as the hull (1 x 1 at the origin) with its bit (0.4 x 0.2,
/// just below it) and an EffectZoneDetector, switched off; zones on the effect
/// zone layer.
struct ZoneRig {
  // Must stay the first member: engine, record and hull are bound to parts of it, and the physics
  // service is added to its engine before the constructor creates any collider.
  HeatRig heatRig{0.0f, 4.0f};
  engine::Engine& engine = heatRig.engine;
  engine::Physics2D& physics = engine.AddService<engine::Physics2D>(engine);
  Data::CurrentEffectZone* record = heatRig.zone;
  engine::GameObject& hull = heatRig.drill;
  engine::GameObject& bit = engine.world().CreateObject("Bit", &hull);
  EffectZoneDetector* detector = nullptr;

  ZoneRig() {
    hull.SetLayer(kDrillLayer);
    bit.SetLayer(kDrillLayer);
    hull.AddComponent<engine::BoxCollider2D>();
    // As a child of the hull the bit moves with it. Its box spans y -0.7 to -0.5 and ends at the
    // hull's lower edge, which leaves room below for a zone that touches the bit alone.
    bit.transform().SetLocalPosition({0.0f, -0.6f, 0.0f});
    bit.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.4f, 0.2f});
    detector = &hull.AddComponent<EffectZoneDetector>();
    detector->currentEffectZone = record;
    detector->effectZoneMask = engine::LayerMask::Of(kEffectZoneLayer);
  }
  /// A zone box centred at (0, y), 0.6 wide and 0.1 high.
  EffectZone& Zone(const char* name, EffectZoneType type, float y, int layer = kEffectZoneLayer) {
    engine::GameObject& object = engine.world().CreateObject(name);
    object.SetLayer(layer);
    object.transform().SetPosition({0.0f, y, 0.0f});
    object.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.6f, 0.1f});
    auto& zone = object.AddComponent<EffectZone>();
    zone.SetZoneType(type);
    return zone;
  }
  std::string Found() const { return record->Zone() != nullptr ? record->Zone()->gameObject().Name() : "none"; }
};

constexpr float kAtBit = -0.7f;   // overlaps only the bit (y -0.75 .. -0.65)
constexpr float kAtHull = 0.3f;   // overlaps only the hull (y 0.25 .. 0.35)

TEST(HeatTest, TheBitsZoneWinsOverTheHulls) {
  struct Placed {
    const char* name;
    EffectZoneType type;
    float y;
    int layer;
  };
  struct Case {
    std::vector<Placed> zones;
    std::string found;
  };
  const auto heat = EffectZoneType::Heat;
  const auto slow = EffectZoneType::Slow;
  // The two rows with a pair of zones swap the types, so the part touched decides and not the kind
  // of zone. The hull's zone is created first in both, so the bit does not win by creation order.
  const std::vector<Case> cases{
      {{}, "none"},
      {{{"HeatAtHull", heat, kAtHull, kEffectZoneLayer}}, "HeatAtHull"},
      {{{"SlowAtBit", slow, kAtBit, kEffectZoneLayer}}, "SlowAtBit"},
      {{{"HeatAtHull", heat, kAtHull, kEffectZoneLayer}, {"SlowAtBit", slow, kAtBit, kEffectZoneLayer}}, "SlowAtBit"},
      {{{"SlowAtHull", slow, kAtHull, kEffectZoneLayer}, {"HeatAtBit", heat, kAtBit, kEffectZoneLayer}}, "HeatAtBit"},
      {{{"OtherLayer", heat, kAtBit, 0}}, "none"},
  };
  for (const Case& c : cases) {
    ZoneRig rig;
    for (const Placed& zone : c.zones) rig.Zone(zone.name, zone.type, zone.y, zone.layer);
    rig.detector->Enable();
    rig.engine.Step(1.0f / 60.0f);
    EXPECT_EQ(rig.Found(), c.found) << c.zones.size() << " zones";
  }
}

TEST(HeatTest, EnablingStartsWithNoZoneAndDisablingKeepsTheLast) {
  ZoneRig rig;
  rig.Zone("Slow", EffectZoneType::Slow, kAtHull);
  rig.engine.Step(1.0f / 60.0f);
  EXPECT_EQ(rig.Found(), "none");  // switched off at first

  rig.detector->Enable();
  rig.engine.Step(1.0f / 60.0f);
  EXPECT_EQ(rig.Found(), "Slow");

  // Disable stops detection but leaves the record as it is. At y 5 the drill touches no zone, so a
  // detector still running would have changed the result to "none".
  rig.detector->Disable();
  rig.hull.transform().SetPosition({0.0f, 5.0f, 0.0f});  // out of the zone
  rig.engine.Step(1.0f / 60.0f);
  EXPECT_EQ(rig.Found(), "Slow");

  rig.hull.transform().SetPosition({0.0f, 0.0f, 0.0f});
  rig.detector->Enable();
  EXPECT_EQ(rig.Found(), "none");  // inside the zone, until the next detection
  rig.engine.Step(1.0f / 60.0f);
  EXPECT_EQ(rig.Found(), "Slow");
}

TEST(HeatTest, TheHeatOfAFrameUsesTheZoneFoundInThatFrame) {
  ZoneRig rig;  // coolant 4
  // Starts far above the drill, so the first step cools: 50 - 4 * 0.5 = 48.
  EffectZone& zone = rig.Zone("Heat", EffectZoneType::Heat, 10.0f);
  zone.gameObject().AddComponent<HeatZoneDamageData>().SetDamage(15.0f);
  rig.heatRig.Start(50.0f);
  rig.detector->Enable();

  rig.engine.Step(0.5f);
  EXPECT_NEAR(rig.heatRig.heat->Value(), 48.0f, 1e-4f);  // outside: the coolant
  rig.hull.transform().SetPosition({0.0f, 10.0f, 0.0f});
  // Detection has to run before the heat sum within one step: 48 + 15 * 0.5 = 55.5. A controller
  // still reading the previous frame's empty record would cool to 46 instead.
  rig.engine.Step(0.5f);
  EXPECT_NEAR(rig.heatRig.heat->Value(), 55.5f, 1e-4f);  // the zone's 15 in the frame it was entered
}

}  // namespace
