// The template generator: where a pair of templates lands for given offsets, the
// marker's return, the per-cell log, the rising marker's trigger height and
// Disable; the mover's rise and height limit; the spawner's trap roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/generation/GroundTemplateGroup.h"
#include "src/generation/LevelSectionGeneratorFromTemplate.h"
#include "src/generation/ObjectMoveController.h"
#include "src/generation/ObjectSpawner.h"

using namespace Corvane;
using Cell = GroundTemplateCell;

namespace {

/// Seeds engine's generator so that its next two Range(0, 4) draws are first, second.
void SeedForOffsets(engine::Engine& engine, int first, int second) {
  // Tries seeds in turn on a separate generator, so the engine's own is touched only once a match
  // is found. It relies on Random(seed) and InitState(seed) giving the same sequence. Both values
  // must be ones that Range(0, 4) can return, otherwise the search never finds a match.
  for (std::uint32_t seed = 1;; ++seed) {
    engine::Random probe(seed);
    if (probe.Range(0, 4) == first && probe.Range(0, 4) == second) {
      engine.random().InitState(seed);
      return;
    }
  }
}

// Holds copies, so a snapshot stays valid after the objects it describes have moved or been
// destroyed.
struct Placed {
  std::string name;
  engine::Vector3 position;
};

// The engine must be declared before group, which is created in the engine's assets while the
// fixture is being built. The generator belongs to the world, so the pointer is not deleted here.
class TemplateGeneratorTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  Data::GroundTemplateGroup& group = engine.assets().Create<Data::GroundTemplateGroup>("group");
  LevelSectionGeneratorFromTemplate* generator = nullptr;

  void SetUp() override {
    generator = &engine.world().CreateObject("Generator").AddComponent<LevelSectionGeneratorFromTemplate>();
    generator->groundTemplateGroup = &group;
    // The template names are what PlacedObjects searches for, so they must be changed together.
    // With a single mineral prefab, the choice of mineral has just one possible result.
    generator->groundBlockPrefab = engine::Template("Block", [](engine::GameObject&) {});
    generator->trapPrefab = engine::Template("Trap", [](engine::GameObject&) {});
    generator->mineralPrefabs = {engine::Template("Mineral", [](engine::GameObject&) {})};
  }

  // Cells are given row by row, three to a row, starting with the row that ends up lowest in the
  // world. As the group holds one template, the left and the right half of a pair are bound to use
  // the same one.
  void UseOneTemplate(std::vector<Cell> cells) {
    GroundTemplate only;
    only.SetCells(std::move(cells));
    group.SetTemplates({only});
  }

  // The name filter leaves out the generator and its marker. The result keeps the world's object
  // order, and the offset test depends on that order being left template first, then right.
  std::vector<Placed> PlacedObjects() {
    std::vector<Placed> placed;
    for (engine::GameObject* object : engine.world().Objects()) {
      const std::string& name = object->Name();
      if (name == "Block" || name == "Trap" || name == "Mineral")
        placed.push_back({name, object->transform().Position()});
    }
    return placed;
  }
};

// With offsets 0 and 3 the left template starts at y = -15 and the right one at -15 + 3 = -12,
// each further row one unit higher. The marker goes the other way by the larger offset: 3 below
// -18, which is -21.
TEST_F(TemplateGeneratorTest, OffsetsRaiseEachTemplateAndLowerTheMarkerByTheLargerOne) {
  // One ground block per row, in column 0 (row 0), 1 (row 1) and 2 (row 2).
  UseOneTemplate({Cell::Ground, Cell::Empty, Cell::Empty,  //
                  Cell::Empty, Cell::Trap, Cell::Empty,    //
                  Cell::Empty, Cell::Empty, Cell::Mineral});
  // Has to come directly before Enable, which generates the first pair at once; a random draw in
  // between would shift the offsets.
  SeedForOffsets(engine, 0, 3);
  engine::LogCapture log;
  generator->Enable();

  const std::vector<Placed> placed = PlacedObjects();
  ASSERT_EQ(placed.size(), 6u);
  const std::vector<std::pair<std::string, engine::Vector3>> expected = {
      // Left template, offset 0, first cell at (-2.5, -15): rows at y = -15, -14, -13.
      {"Block", {-2.5f, -15.0f, 0.0f}},
      {"Trap", {-1.5f, -14.0f, 0.0f}},
      {"Mineral", {-0.5f, -13.0f, 0.0f}},
      // Right template, offset 3, first cell at (0.5, -15): rows at y = -12, -11, -10.
      {"Block", {0.5f, -12.0f, 0.0f}},
      {"Trap", {1.5f, -11.0f, 0.0f}},
      {"Mineral", {2.5f, -10.0f, 0.0f}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(placed[i].name, expected[i].first) << i;
    EXPECT_TRUE(engine::Approximately(placed[i].position, expected[i].second)) << i;
  }
  ASSERT_NE(generator->lowestRowMarker.Get(), nullptr);
  EXPECT_FLOAT_EQ(generator->lowestRowMarker.Get()->transform().Position().y, -21.0f);
  EXPECT_FLOAT_EQ(generator->lowestRowMarker.Get()->transform().Position().x, -2.5f);
  // One line for each filled cell, six out of eighteen, with the row and column counted within the
  // template and the offset of its half.
  EXPECT_EQ(
      log.Texts(engine::LogLevel::Info),
      (std::vector<std::string>{"Row: 0. Column: 0. Vertical offset: 0", "Row: 1. Column: 1. Vertical offset: 0",
                                "Row: 2. Column: 2. Vertical offset: 0", "Row: 0. Column: 0. Vertical offset: 3",
                                "Row: 1. Column: 1. Vertical offset: 3", "Row: 2. Column: 2. Vertical offset: 3"}));
  // Not parented, not pooled: each at the top level.
  for (engine::GameObject* object : engine.world().Objects()) EXPECT_EQ(object->Parent(), nullptr) << object->Name();
}

TEST_F(TemplateGeneratorTest, AnEmptyTemplatePlacesAndLogsNothing) {
  UseOneTemplate(std::vector<Cell>(9, Cell::Empty));
  engine::LogCapture log;
  generator->Enable();
  EXPECT_TRUE(PlacedObjects().empty());
  // Checks lines of all levels, so a warning about an empty template would fail here too.
  EXPECT_TRUE(log.Lines().empty());
}

// Each pair adds two blocks, one per half, so the block count tells how many pairs exist. The
// marker is moved by hand to either side of -16 to show that the trigger includes -16 itself.
TEST_F(TemplateGeneratorTest, TheRisingMarkerTriggersTheNextPairAtMinusSixteenAndDisableStopsIt) {
  UseOneTemplate({Cell::Ground, Cell::Empty, Cell::Empty, Cell::Empty, Cell::Empty, Cell::Empty, Cell::Empty,
                  Cell::Empty, Cell::Empty});
  generator->Enable();
  ASSERT_EQ(PlacedObjects().size(), 2u);
  engine::GameObject* marker = generator->lowestRowMarker.Get();
  ASSERT_NE(marker, nullptr);
  EXPECT_LT(marker->transform().Position().y, -16.0f);

  marker->transform().SetPosition({-2.5f, -16.01f, 0.0f});
  // A frame of zero length runs the update without letting the marker rise, so its height is
  // exactly the one just set.
  engine.Step(0.0f);
  EXPECT_EQ(PlacedObjects().size(), 2u) << "below -16: nothing new";
  marker->transform().SetPosition({-2.5f, -16.0f, 0.0f});
  engine.Step(0.0f);
  EXPECT_EQ(PlacedObjects().size(), 4u) << "at -16: the next pair";
  // The marker has to drop below the trigger height again, or the next frame would place another
  // pair. Offset 0 leaves it at -18, the largest offset at -21.
  EXPECT_LE(marker->transform().Position().y, -18.0f) << "the marker went back down";
  engine.Step(0.1f);
  EXPECT_EQ(PlacedObjects().size(), 4u);
  // -21 is the lowest place it can have landed, so after a frame of 0.1 seconds it must be higher
  // than that, whichever offset was drawn.
  EXPECT_GT(marker->transform().Position().y, -21.0f) << "the marker rises by its own mover";

  generator->Disable();
  EXPECT_FALSE(generator->Enabled());
  // Lets a frame pass so that the marker's destruction is complete. After this the raw marker
  // pointer must not be used, which is why the checks go through the generator's handle and the
  // world.
  engine.Step(0.0f);
  EXPECT_EQ(generator->lowestRowMarker.Get(), nullptr);
  EXPECT_EQ(engine.world().Find("LowestRowMarker"), nullptr);
}

// The default speed carries the low object 0.75 in 0.1 seconds: 6.0 becomes 6.75, still under the
// limit of 7, then 7.5, which is past it. The high object starts at exactly 7 with speed 0, which
// shows that the limit is inclusive and is tested even without movement.
TEST_F(TemplateGeneratorTest, AMoverRisesInWorldSpaceAndDestroysItsObjectAtMaxY) {
  auto& low = engine.world().CreateObject("Low");
  low.transform().SetPosition({1.0f, 6.0f, 0.0f});
  low.AddComponent<Temp::ObjectMoveController>();
  auto& high = engine.world().CreateObject("High");
  high.transform().SetPosition({0.0f, 7.0f, 0.0f});
  high.AddComponent<Temp::ObjectMoveController>().moveSpeed = 0.0f;  // at the limit already: gone in frame 1
  // Taken before the first step, because the plain references dangle once the objects are
  // destroyed. The references are used below only after the handle has shown that the object still
  // exists.
  const engine::Weak<engine::GameObject> lowHandle(low);
  const engine::Weak<engine::GameObject> highHandle(high);

  engine.Step(0.1f);
  EXPECT_EQ(highHandle.Get(), nullptr);
  ASSERT_NE(lowHandle.Get(), nullptr);
  EXPECT_NEAR(low.transform().Position().y, 6.75f, 1e-5f);
  EXPECT_FLOAT_EQ(low.transform().Position().x, 1.0f);
  engine.Step(0.1f);  // 7.5: at or above 7
  EXPECT_EQ(lowHandle.Get(), nullptr);
}

// A trap is spawned only when the roll is strictly below the chance. The first pass sets the
// chance equal to the roll and gets a crystal; the second raises it by the smallest possible float
// step and gets a mine.
TEST_F(TemplateGeneratorTest, SpawnerTakesACrystalWhenTheRollEqualsTheTrapChance) {
  for (const bool rollAboveChance : {false, true}) {
    // Each pass has its own engine, so Find cannot return something spawned in the pass before.
    engine::Engine local;
    auto& object = local.world().CreateObject("Spawner");
    // Kept inactive until both prefab lists are filled, since activation starts the spawner and
    // sets its first interval.
    object.SetActive(false);
    auto& spawner = object.AddComponent<Temp::ObjectSpawner>();
    spawner.crystalPrefabs = {engine::Template("Crystal", [](engine::GameObject&) {})};
    spawner.trapPrefabs = {engine::Template("Mine", [](engine::GameObject&) {})};
    object.SetActive(true);  // wakes: the first interval
    ASSERT_GE(spawner.Timer(), 2.0f);
    ASSERT_LE(spawner.Timer(), 4.0f);

    // The roll the spawn will make, and a chance equal to it (or just above it).
    engine::Random copy = local.random();
    const float roll = copy.Value();
    spawner.chanceToSpawnTrap = rollAboveChance ? std::nextafter(roll, 2.0f) : roll;
    // 20 frames of 0.25 seconds make 5 seconds, more than the longest interval of 4, so a spawn is
    // certain to fall within the loop. Stopping at the first object keeps a second roll, which the
    // chance was not set for, from affecting the result.
    for (int frame = 0; frame < 20 && local.world().Find("Crystal") == nullptr && local.world().Find("Mine") == nullptr;
         ++frame) {
      local.Step(0.25f);  // until the first spawn
    }
    const bool crystal = local.world().Find("Crystal") != nullptr;
    const bool mine = local.world().Find("Mine") != nullptr;
    EXPECT_EQ(crystal, !rollAboveChance);
    EXPECT_EQ(mine, rollAboveChance);
    const engine::GameObject* spawned = local.world().Find(rollAboveChance ? "Mine" : "Crystal");
    ASSERT_NE(spawned, nullptr);
    EXPECT_FLOAT_EQ(spawned->transform().Position().y, -15.0f);
    EXPECT_GE(spawned->transform().Position().x, -4.0f);
    EXPECT_LE(spawned->transform().Position().x, 4.0f);
  }
}

}  // namespace
