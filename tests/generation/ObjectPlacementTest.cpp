// Traps, minerals and effect zones: free cells and free space, counts, income
// tiers by threshold, zone centres and the zone spacing test, and pools that run dry.
#include "GenerationTestSupport.h"

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "src/core/GameEvent.h"
#include "src/core/ObjectPool.h"
#include "src/generation/EffectZoneGenerationRules.h"
#include "src/generation/EffectZoneGenerator.h"
#include "src/generation/LevelSectionManager.h"
#include "src/generation/MineralGenerationRules.h"
#include "src/generation/MineralGenerator.h"
#include "src/generation/TrapGenerationRules.h"
#include "src/generation/TrapGenerator.h"
#include "src/mission/EffectZone.h"
#include "src/mission/Mine.h"
#include "src/mission/Mineral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace Corvane;
using generation_test::CellCentre;
using generation_test::SinglePhase;

namespace {

// Cells() is indexed row by row, so cell (9, 2) is 9 * 6 + 2 = 56. This must match the section's
// real width, or the index arithmetic below picks the wrong cells.
constexpr int kColumns = 6;

// Looks at direct children only, and skips inactive ones, so an object that was switched off but
// is still parented does not count. The pointers are borrowed from the section and come in child
// order.
template <class Kind>
std::vector<engine::GameObject*> PlacedIn(const LevelSection& section) {
  std::vector<engine::GameObject*> found;
  for (std::size_t i = 0; i < section.gameObject().ChildCount(); ++i) {
    engine::GameObject& child = section.gameObject().GetChild(i);
    if (child.GetComponent<Kind>() != nullptr && child.ActiveInHierarchy()) found.push_back(&child);
  }
  return found;
}

// Occupies every cell of section except the listed (row, column) ones.
void OccupyAllBut(LevelSection& section, std::initializer_list<std::pair<int, int>> free) {
  for (auto& cell : section.Cells()) cell.SetIsOccupied(true);
  // The index is not range checked: a column of 6 or more would silently free a cell in the next
  // row, for example (0, 7) frees cell 7, which is (1, 1).
  for (auto [r, c] : free) section.Cells()[static_cast<std::size_t>(r * kColumns + c)].SetIsOccupied(false);
}

// The object is created in the world and not under a section, so PlacedIn never counts it; the
// generators can notice it only through its collider and layer. The world owns it.
engine::GameObject& Blocker(engine::Engine& engine, engine::Vector2 at, std::string_view layer) {
  engine::GameObject& object = engine.world().CreateObject("Blocker");
  object.SetLayer(engine::LayerMask::NameToLayer(layer));
  object.transform().SetPosition({at.x, at.y, 0.0f});
  object.AddComponent<engine::BoxCollider2D>();
  return object;
}

// Cells are one unit apart. Of the two free cells, (5, 3) lies 1 from the earlier trap, inside the
// distance of 2, while (9, 2) lies 4 away. That leaves a single acceptable cell, so the expected
// position is exact although the search is random.
TEST(TrapGeneratorTest, ATrapTakesOnlyAFreeCellWithNoTrapWithinItsDistance) {
  SinglePhase phase;
  auto& rig = phase.rig;
  rig.trapRules->minNumberOfTraps = rig.trapRules->maxNumberOfTraps = 1;
  rig.trapRules->minDistanceBetweenTraps = 2.0f;
  // Just one cell of the section is acceptable, so the search needs many attempts to be sure of
  // hitting it.
  rig.trapGenerator->numberOfAttempts = 2000;
  LevelSection& section = phase.NewSection();
  // An earlier trap at (5, 2); free cells next to it (too close) and four rows below
  // it, where a mineral (another layer) does not count.
  engine::GameObject& earlier = *rig.trapPool->Get();
  earlier.transform().SetPosition({CellCentre(5, 2).x, CellCentre(5, 2).y, 0.0f});
  earlier.SetActive(true);
  // This mineral is one unit from (9, 2). If the distance test counted its layer, the last
  // acceptable cell would be refused and no trap would be placed.
  Blocker(phase.engine, CellCentre(9, 3), "Mineral");
  OccupyAllBut(section, {{5, 3}, {9, 2}});
  int published = 0;
  engine::GameObject& probe = phase.engine.world().CreateObject("Probe");
  // The probe stays inactive until its listener entry is filled in, so the component first becomes
  // active with the event already in its list.
  probe.SetActive(false);
  engine::Response count;
  count.Add(probe, [&] { ++published; });
  probe.AddComponent<Events::GameEventListener>().Listeners.emplace_back(rig.onTrapsGenerated, std::move(count));
  probe.SetActive(true);

  rig.trapGenerator->Generate();

  const auto traps = PlacedIn<Mine>(section);
  ASSERT_EQ(traps.size(), 1u);
  EXPECT_TRUE(engine::Approximately(traps[0]->transform().Position(), engine::Vector3{CellCentre(9, 2).x, CellCentre(9, 2).y, 0}));
  const LevelSectionCell& cell = section.Cells()[9 * kColumns + 2];
  EXPECT_TRUE(cell.IsOccupied());
  EXPECT_EQ(cell.connectedObject.Get(), traps[0]);
  // A cell that was tried and refused for distance must stay free; only the cell that received the
  // trap is marked.
  EXPECT_FALSE(section.Cells()[5 * kColumns + 3].IsOccupied());
  EXPECT_EQ(published, 1);

  // Every cell occupied: nothing is placed, the phase still publishes.
  OccupyAllBut(section, {});
  rig.trapGenerator->Generate();
  EXPECT_EQ(PlacedIn<Mine>(section).size(), 1u);
  EXPECT_EQ(published, 2);
}

// The set of counts seen must equal the expected set, which checks both directions: with limits 1
// and 2, an exclusive upper limit would give {1}, and a count outside the limits would add an
// extra entry. The fixed seed makes the forty draws repeatable.
TEST(TrapGeneratorTest, TheCountIsDrawnBetweenBothLimitsInclusive) {
  struct Case {
    int min, max;
    std::set<std::size_t> counts;
  };
  for (const Case& c : std::vector<Case>{{2, 2, {2}}, {1, 2, {1, 2}}, {0, 0, {0}}}) {
    SinglePhase phase(5);
    auto& rig = phase.rig;
    rig.trapRules->minNumberOfTraps = c.min;
    rig.trapRules->maxNumberOfTraps = c.max;
    // Far below the one-unit cell spacing, so neighbouring traps do not block each other and the
    // number placed reflects the number drawn.
    rig.trapRules->minDistanceBetweenTraps = 0.1f;
    std::set<std::size_t> seen;
    for (int i = 0; i < 40; ++i) {
      LevelSection& section = phase.NewSection();
      rig.trapGenerator->Generate();
      seen.insert(PlacedIn<Mine>(section).size());
      phase.ClearSection(section);
    }
    EXPECT_EQ(seen, c.counts) << c.min << ".." << c.max;
  }
}

TEST(MineralGeneratorTest, MineralsAvoidOccupiedCellsAndTryTheirFixedCount) {
  SinglePhase phase;
  auto& rig = phase.rig;
  rig.mineralRules->minNumberOfMinerals = 0;
  rig.mineralRules->maxNumberOfMinerals = 1;
  // Each attempt draws a column and a row, and one cell in 72 is free. Missing it 2000 times in a
  // row has a chance of (71/72)^2000, well under one in a billion.
  rig.mineralGenerator->numberOfAttempts = 2000;
  LevelSection& section = phase.NewSection();
  OccupyAllBut(section, {{7, 4}});  // a trap (or an earlier mineral) holds every other cell
  rig.mineralGenerator->Generate();
  auto minerals = PlacedIn<Mineral>(section);
  ASSERT_EQ(minerals.size(), 1u);
  EXPECT_EQ(section.Cells()[7 * kColumns + 4].connectedObject.Get(), minerals[0]);
  EXPECT_TRUE(section.Cells()[7 * kColumns + 4].IsOccupied());
  phase.ClearSection(section);

  // maxNumberOfMinerals is the count, whatever the minimum says.
  rig.mineralRules->minDistanceBetweenMinerals = 0.1f;
  rig.mineralGenerator->numberOfAttempts = 10;
  // The pair {5, 0} puts the minimum above the maximum and must still give no minerals; {0, 3}
  // must give exactly three, not a number drawn between 0 and 3.
  for (auto [min, max] : {std::pair{5, 0}, std::pair{0, 3}}) {
    rig.mineralRules->minNumberOfMinerals = min;
    rig.mineralRules->maxNumberOfMinerals = max;
    LevelSection& next = phase.NewSection();
    rig.mineralGenerator->Generate();
    EXPECT_EQ(PlacedIn<Mineral>(next).size(), static_cast<std::size_t>(max)) << min << ".." << max;
    phase.ClearSection(next);
  }
}

// Which pool a mineral came from, by its template's name.
std::string TierOf(const engine::GameObject& mineral) {
  const std::string& name = mineral.Name();
  // rfind with start position 0 can match only at the beginning, so this is a prefix test. A name
  // with neither prefix falls through to "low", so a renamed template would be reported as low and
  // not as an error.
  if (name.rfind("High", 0) == 0) return "high";
  if (name.rfind("Medium", 0) == 0) return "medium";
  return "low";
}

// With roll t, a tier is taken only if t is strictly below its threshold, high first. {t, t}
// therefore gives low, {above, above} gives high because high is asked before medium, {t, above}
// fails high and passes medium, and {0, 0} gives low for any roll.
TEST(MineralGeneratorTest, TheTierRollIsTestedAgainstTheHighThresholdFirstAndStrictly) {
  // The roll of the next mineral is read off a copy of the engine's generator: the
  // column, the row, then t in [0, 100].
  SinglePhase phase(21);
  auto& rig = phase.rig;
  rig.mineralRules->maxNumberOfMinerals = 1;
  // The seed 0 has no effect, because the state is overwritten on the next line.
  engine::Random copy(0);
  copy.SetState(phase.engine.random().GetState());
  // The two results are thrown away; the calls only advance the copy past the cell choice. Their
  // number, order and type must match what the generator draws before its tier roll, or t is not
  // the roll it will make.
  copy.Range(0, kColumns);
  copy.Range(0, 12);
  const float t = copy.Range(0.0f, 100.0f);
  // The smallest float greater than t, so a threshold of t and one of above differ by a single
  // step and pin down the strict comparison.
  const float above = std::nextafter(t, 1000.0f);
  struct Case {
    float high, medium;
    const char* tier;
  };
  const engine::Random::State state = phase.engine.random().GetState();
  for (const Case& c : std::vector<Case>{{t, t, "low"}, {above, above, "high"}, {t, above, "medium"}, {0, 0, "low"}}) {
    // Rewinding the generator makes each case repeat the same cell and the same roll t. This works
    // as long as nothing between here and the tier roll draws more than the column and the row.
    phase.engine.random().SetState(state);
    rig.mineralRules->chanceToGenerateHighIncomeMineral = c.high;
    rig.mineralRules->chanceToGenerateMediumIncomeMineral = c.medium;
    LevelSection& section = phase.NewSection();
    rig.mineralGenerator->Generate();
    const auto minerals = PlacedIn<Mineral>(section);
    ASSERT_EQ(minerals.size(), 1u);
    EXPECT_EQ(TierOf(*minerals[0]), c.tier) << "t " << t << " high " << c.high << " medium " << c.medium;
    phase.ClearSection(section);
  }
}

// A tier's share is the gap between thresholds divided by 100. With 10 and 40, rolls below 10 are
// high (0.1) and rolls from 10 up to 40 are medium (0.3). With 10 and 10 the medium gap is empty,
// since each roll below 10 has already gone to high.
TEST(MineralGeneratorTest, EqualThresholdsGiveNoMediumMineralsAndSharesFollowTheThresholds) {
  struct Case {
    float high, medium;
    double highShare, mediumShare;
  };
  for (const Case& c : std::vector<Case>{{10, 10, 0.1, 0.0}, {10, 40, 0.1, 0.3}}) {
    SinglePhase phase(9);
    auto& rig = phase.rig;
    rig.mineralRules->maxNumberOfMinerals = 3;
    rig.mineralRules->minDistanceBetweenMinerals = 0.1f;
    rig.mineralRules->chanceToGenerateHighIncomeMineral = c.high;
    rig.mineralRules->chanceToGenerateMediumIncomeMineral = c.medium;
    std::map<std::string, int> tiers;
    int total = 0;
    for (int i = 0; i < 200; ++i) {
      LevelSection& section = phase.NewSection();
      rig.mineralGenerator->Generate();
      for (engine::GameObject* mineral : PlacedIn<Mineral>(section)) {
        ++tiers[TierOf(*mineral)];
        ++total;
      }
      phase.ClearSection(section);
    }
    // At most 200 * 3 = 600 minerals can appear. The check keeps the sample large enough for the
    // tolerances below, which are statistical; the fixed seed makes the outcome repeatable, but
    // another seed could land closer to the edges.
    ASSERT_GT(total, 550);
    EXPECT_NEAR(tiers["high"] / double(total), c.highShare, 0.04);
    EXPECT_NEAR(tiers["medium"] / double(total), c.mediumShare, 0.05);
    // The tolerance of 0.05 would let through more than 25 medium minerals, so the empty gap needs
    // this exact check as well.
    if (c.mediumShare == 0.0) {
      EXPECT_EQ(tiers["medium"], 0);
    }
  }
}

// A zone of width 3 reaches one cell to each side of its centre, so in columns 0 to 5 the centre
// may be 1 to 4, and in rows 0 to 11 it may be 1 to 10. Comparing whole sets shows that no centre
// falls outside and that every permitted column and row is reached within 200 draws.
TEST(EffectZoneGeneratorTest, ZoneCentresKeepTheWholeZoneInsideTheSection) {
  SinglePhase phase(13);
  auto& rig = phase.rig;
  rig.effectZoneRules->zoneType = EffectZoneType::Slow;
  rig.effectZoneRules->minNumberOfZones = rig.effectZoneRules->maxNumberOfZones = 1;
  rig.effectZoneRules->minWidth = rig.effectZoneRules->maxWidth = 3;
  rig.effectZoneRules->minHeight = rig.effectZoneRules->maxHeight = 3;
  std::set<int> columns, rows;
  for (int i = 0; i < 200; ++i) {
    LevelSection& section = phase.NewSection();
    rig.effectZoneGenerator->Generate();
    const auto zones = PlacedIn<EffectZone>(section);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->GetComponent<EffectZone>()->ZoneType(), EffectZoneType::Slow) << "from the slow pool";
    EXPECT_TRUE(engine::Approximately(zones[0]->transform().LossyScale(), engine::Vector3{3, 3, 1}));
    const engine::Vector3 p = zones[0]->transform().Position();
    // Turns the position back into a cell number: column 0 has its centre at x = -2.5, so x = 1.5
    // gives 4. Rounding matters, since a plain cast would turn 3.9999 into 3.
    columns.insert(static_cast<int>(std::lround(p.x + 2.5f)));
    // Row 0 has its centre at y = -14 and rows go downwards, so y = -24 gives row 10.
    rows.insert(static_cast<int>(std::lround(-14.0f - p.y)));
    for (const auto& cell : section.Cells()) ASSERT_FALSE(cell.IsOccupied()) << "zones do not occupy cells";
    phase.ClearSection(section);
  }
  EXPECT_EQ(columns, (std::set<int>{1, 2, 3, 4})) << "width 3 in six columns";
  EXPECT_EQ(rows, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "height 3 in twelve rows";
}

// A side of the zone that lies on the section's bound is not searched, so a blocker just beyond
// that bound does not count even when it is closer than the spacing.
TEST(EffectZoneGeneratorTest, TheSpacingTestLooksAtEachSideUnlessTheZoneTouchesThatBound) {
  struct Case {
    const char* what;
    engine::Vector2 centre;
    float width, height;
    engine::Vector2 blocker;
    std::string_view layer;
    bool tooClose;
  };
  // The cases come in pairs. Centre 0.5 with width 3 has its right edge at 2, and the blocker at 4
  // is found; moving the centre to 1.5 puts the edge at 3, on the wall, and the same blocker, now
  // nearer, is ignored. Vertically, -10.3 + 1.5 = -8.8 is searched, with the blocker 1 above,
  // while -9.3 + 1.5 = -7.8 is the upper bound and is not. The lower bound is -18.3 - 1.5 = -19.8.
  const std::vector<Case> cases{
      {"right side looked at", {0.5f, -14.0f}, 3, 3, {4.0f, -14.0f}, "EffectZone", true},
      {"right edge on the wall (x = 3)", {1.5f, -14.0f}, 3, 3, {4.0f, -14.0f}, "EffectZone", false},
      {"left side looked at", {-0.5f, -14.0f}, 3, 3, {-4.0f, -14.0f}, "EffectZone", true},
      {"left edge on the wall (x = -3)", {-1.5f, -14.0f}, 3, 3, {-4.0f, -14.0f}, "EffectZone", false},
      {"above looked at", {0.0f, -10.3f}, 2, 3, {0.0f, -7.8f}, "EffectZone", true},
      {"top edge on MaxY", {0.0f, -9.3f}, 2, 3, {0.0f, -6.8f}, "EffectZone", false},
      {"below looked at", {0.0f, -17.3f}, 2, 3, {0.0f, -19.8f}, "EffectZone", true},
      {"bottom edge on MinY", {0.0f, -18.3f}, 2, 3, {0.0f, -20.8f}, "EffectZone", false},
      {"beyond the spacing", {0.5f, -14.0f}, 3, 3, {0.5f, -20.0f}, "EffectZone", false},
      {"another layer", {0.5f, -14.0f}, 3, 3, {4.0f, -14.0f}, "Ground", false},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, because a blocker left over from the previous one could change
    // the answer.
    SinglePhase phase;
    Blocker(phase.engine, c.blocker, c.layer);
    // The second argument is the spacing, 2 units, measured outwards from the zone's edges.
    EXPECT_EQ(phase.rig.effectZoneGenerator->CheckIfOtherZonesAreWithinRestrictedRange(c.centre, 2, c.width, c.height),
              c.tooClose)
        << c.what;
  }
}

// Uses the full rig and the manager instead of a single phase, because the point is that the
// sequence of phases runs to its end when the zone rules are null. A zone phase that stopped
// without passing control on would leave ActiveSections empty.
TEST(EffectZoneGeneratorTest, ABiomeWithoutZoneRulesPlacesNoZonesAndTheChainStillEnds) {
  engine::Engine engine{generation_test::Seeded(4)};
  LevelGenerationRigOptions options = generation_test::StillSections();
  // Must be set before the rig is built from the options.
  options.effectZones = false;
  LevelGenerationRig rig{engine, options};
  rig.Start();
  ASSERT_EQ(rig.currentGenerationRules->EffectZoneRules(), nullptr);
  rig.manager->Enable();
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(rig.manager->ActiveSections().size(), 1u) << "AddNewSection was reached";
  EXPECT_TRUE(PlacedIn<EffectZone>(*rig.manager->ActiveSections().front()).empty());
}

// Each case empties one pool, runs the phase that draws from it, and expects three things: nothing
// placed, an error naming the pool, and the phase's event still raised exactly once, even though
// three objects were asked for.
TEST(PlacementPoolsTest, AnExhaustedPoolDropsThatObjectAndThePhaseGoesOn) {
  struct Case {
    const char* pool;
    std::function<void(LevelGenerationRig&)> generate;
    std::function<std::size_t(const LevelSection&)> placed;
  };
  const std::vector<Case> cases{
      {"trapPool", [](LevelGenerationRig& r) { r.trapGenerator->Generate(); },
       [](const LevelSection& s) { return PlacedIn<Mine>(s).size(); }},
      {"highIncomeMineralPool", [](LevelGenerationRig& r) { r.mineralGenerator->Generate(); },
       [](const LevelSection& s) { return PlacedIn<Mineral>(s).size(); }},
      {"heatZonePool", [](LevelGenerationRig& r) { r.effectZoneGenerator->Generate(); },
       [](const LevelSection& s) { return PlacedIn<EffectZone>(s).size(); }},
  };
  for (const Case& c : cases) {
    SinglePhase phase;
    auto& rig = phase.rig;
    rig.trapRules->minNumberOfTraps = rig.trapRules->maxNumberOfTraps = 3;
    rig.mineralRules->maxNumberOfMinerals = 3;
    // The tier roll goes up to 100 and the comparison is strict, so a threshold of 100 would let a
    // roll of exactly 100 through to another tier.
    rig.mineralRules->chanceToGenerateHighIncomeMineral = 101.0f;  // every mineral is high
    rig.effectZoneRules->minNumberOfZones = rig.effectZoneRules->maxNumberOfZones = 3;
    auto* pool = phase.engine.assets().Find<Data::ObjectPool>(c.pool);
    // The pool hands out inactive items only, so activating each one leaves it with nothing to
    // give. The name looked up above is also the start of the expected error text.
    for (const auto& item : pool->Items()) item->SetActive(true);  // all lent out
    LevelSection& section = phase.NewSection();
    int published = 0;
    engine::GameObject& probe = phase.engine.world().CreateObject("Probe");
    probe.SetActive(false);
    engine::Response count;
    count.Add(probe, [&] { ++published; });
    auto& listener = probe.AddComponent<Events::GameEventListener>();
    // One counter listens to all three events, so the expected value of 1 also shows that the
    // phase did not raise another phase's event. The entries share the counter because the
    // callback holds it by reference.
    for (Events::GameEvent* e : {rig.onTrapsGenerated, rig.onMineralsGenerated, rig.onEffectZonesGenerated})
      listener.Listeners.emplace_back(e, count);
    probe.SetActive(true);
    // The capture must exist before the phase runs. It still receives the errors while the console
    // is muted, which just keeps the expected messages out of the test output.
    engine::LogCapture log;
    engine::log::SetConsoleEnabled(false);
    c.generate(rig);
    engine::log::SetConsoleEnabled(true);
    EXPECT_EQ(c.placed(section), 0u) << c.pool;
    EXPECT_EQ(published, 1) << c.pool;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(c.pool) + " has no inactive objects!")) << c.pool;
  }
}

}  // namespace
