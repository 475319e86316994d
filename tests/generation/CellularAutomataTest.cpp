// The ground automaton: the digit encoding of conditions, neighbour counting at the
// borders, birth over continue, the random first grid and the ground phase.
#include "GenerationTestSupport.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/IntVariable.h"
#include "src/core/ObjectPool.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/CellularAutomataGenerator.h"
#include "src/generation/CellularAutomataInitializer.h"
#include "src/generation/Extensions.h"
#include "src/generation/GroundGenerationRules.h"
#include "src/generation/GroundGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace Corvane;
using Corvane::Utility::Extensions;
using generation_test::SinglePhase;

namespace {

// Grids in these tests are flat vectors in row-major order, so cell (r, c) sits at r * 6 + c and a
// full grid has 72 entries.
constexpr int kRows = 12;
constexpr int kColumns = 6;

TEST(ExtensionsTest, ConditionsAreReadDigitByDigit) {
  struct Case {
    int value;
    std::vector<int> digits;
  };
  // The sign is dropped, so -45 reads as {4, 5}, and 0 gives one digit rather than an empty list.
  // For 5678 the mask has bits 5 to 8 set, 32 + 64 + 128 + 256 = 480.
  const std::vector<Case> cases{{5678, {5, 6, 7, 8}}, {0, {0}}, {3, {3}}, {1000, {1, 0, 0, 0}}, {44, {4, 4}}, {-45, {4, 5}}};
  for (const Case& c : cases) {
    EXPECT_EQ(Extensions::ToIntArray(c.value), c.digits) << c.value;
    std::uint16_t mask = 0;
    // OR makes repeated digits harmless: 44 sets bit 4 twice and still gives 16, where adding
    // would give 32, the bit for 5.
    for (int d : c.digits) mask = static_cast<std::uint16_t>(mask | (1u << d));
    EXPECT_EQ(Extensions::ToDigitMask(c.value), mask) << "the automaton's mask holds the same digits, " << c.value;
  }
  EXPECT_EQ(Extensions::ToDigitMask(0), 1u) << "0 means 'no neighbours', not 'never'";
}

// The next state of the centre of a 3 × 3 grid whose first n neighbours are ground.
int NextCentre(int birth, int continueValue, int state, int n) {
  std::vector<int> grid(9, 0);
  grid[4] = state;
  // Index 4 is left out because it is the centre, whose own state must not count as a neighbour.
  const int neighbours[8] = {0, 1, 2, 3, 5, 6, 7, 8};
  for (int i = 0; i < n; ++i) grid[static_cast<std::size_t>(neighbours[i])] = 1;
  // The -1 fill is neither cell state, so a centre that NextGeneration failed to write could not
  // pass for 0 or 1.
  std::vector<int> next(9, -1);
  CellularAutomataGenerator::NextGeneration(grid, next, 3, 3, Extensions::ToDigitMask(birth),
                                            Extensions::ToDigitMask(continueValue));
  return next[4];
}

TEST(CellularAutomataRuleTest, BirthWinsOverContinueAndAppliesToBothStates) {
  struct Case {
    int birth, continueValue, state, neighbours, next;
  };
  // The neighbour count picks a bit: a bit in the birth mask gives ground, a bit only in the
  // continue mask keeps the state, and otherwise the cell empties. With {4, 4, 0, 4, 1} both masks
  // hold bit 4; if continue were tried first, the centre would stay 0. Counts run from 0 to 8, so
  // a 9 switches a rule off.
  const std::vector<Case> cases{
      {5678, 4, 1, 4, 1},  // continue keeps ground
      {5678, 4, 0, 4, 0},  // continue keeps empty
      {5678, 4, 1, 3, 0},  // neither: empty
      {5678, 4, 0, 3, 0},
      {5678, 4, 0, 5, 1},  // birth: ground from empty
      {5678, 4, 1, 8, 1},  // birth: ground stays ground
      {4, 4, 0, 4, 1},     // a count in both: birth wins
      {0, 9, 0, 0, 1},     // birth 0: a lone empty cell becomes ground
      {0, 9, 1, 1, 0},
      {9, 0, 1, 0, 1},     // continue 0: a lone ground cell stays
      {9, 0, 0, 0, 0},
      {9, 9, 1, 8, 0},     // 9 never matches
      {44, 44, 1, 4, 1},   // repeated digits change nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextCentre(c.birth, c.continueValue, c.state, c.neighbours), c.next)
        << "birth " << c.birth << " continue " << c.continueValue << " state " << c.state << " n " << c.neighbours;
  }
}

TEST(CellularAutomataRuleTest, CellsBeyondTheBorderNeverCount) {
  const std::vector<int> full(kRows * kColumns, 1);
  // On a grid full of ground the count equals the number of neighbours that exist: 3 in a corner,
  // 5 on an edge, 8 inside.
  EXPECT_EQ(CellularAutomataGenerator::CountNeighbours(full, kRows, kColumns, 0, 0), 3);
  EXPECT_EQ(CellularAutomataGenerator::CountNeighbours(full, kRows, kColumns, kRows - 1, kColumns - 1), 3);
  EXPECT_EQ(CellularAutomataGenerator::CountNeighbours(full, kRows, kColumns, 0, 3), 5);
  EXPECT_EQ(CellularAutomataGenerator::CountNeighbours(full, kRows, kColumns, 6, 0), 5);
  EXPECT_EQ(CellularAutomataGenerator::CountNeighbours(full, kRows, kColumns, 6, 3), 8);

  // No wrap-around: ground along the far row and column is not next to (0, 0).
  std::vector<int> farSides(kRows * kColumns, 0);
  // Were the indices to wrap, (0, 0) would see five of these cells: (11, 5), (11, 0), (11, 1), (0,
  // 5) and (1, 5). The expected 0 rules out each of them.
  for (int c = 0; c < kColumns; ++c) farSides[static_cast<std::size_t>((kRows - 1) * kColumns + c)] = 1;
  for (int r = 0; r < kRows; ++r) farSides[static_cast<std::size_t>(r * kColumns + kColumns - 1)] = 1;
  EXPECT_EQ(CellularAutomataGenerator::CountNeighbours(farSides, kRows, kColumns, 0, 0), 0);

  // A full grid under "birth 3" keeps exactly its four corners, under "birth 5"
  // exactly its non-corner border cells.
  std::vector<int> next(full.size());
  CellularAutomataGenerator::NextGeneration(full, next, kRows, kColumns, Extensions::ToDigitMask(3),
                                            Extensions::ToDigitMask(9));
  EXPECT_EQ(std::accumulate(next.begin(), next.end(), 0), 4);
  EXPECT_EQ(next[0], 1);
  EXPECT_EQ(next[kColumns - 1], 1);
  EXPECT_EQ(next[(kRows - 1) * kColumns], 1);
  EXPECT_EQ(next[kRows * kColumns - 1], 1);
  CellularAutomataGenerator::NextGeneration(full, next, kRows, kColumns, Extensions::ToDigitMask(5),
                                            Extensions::ToDigitMask(9));
  // Edge cells without the corners: 2 * 10 + 2 * 4 = 28. Cells are 0 or 1, so the sum is the
  // number of ground cells.
  EXPECT_EQ(std::accumulate(next.begin(), next.end(), 0), 2 * (kRows - 2) + 2 * (kColumns - 2));
}

TEST(CellularAutomataGeneratorTest, RunsItsGenerationsWithTheRulesInForceAndStoresTheResult) {
  SinglePhase phase;
  auto& rig = phase.rig;
  // The rules are set before Generate() runs, and the expected grids below are built by hand from
  // the same 5678 and 4.
  rig.groundRules->Init(5678, 4);
  std::vector<int> start(kRows * kColumns);
  // A fixed seed keeps the sample the same on each run, which the check that one and two
  // generations differ relies on.
  engine::Random random(11);
  for (int& cell : start) cell = random.Range(0, 2);

  std::vector<int> once(start.size());
  std::vector<int> twice(start.size());
  const auto birth = Extensions::ToDigitMask(5678);
  const auto keep = Extensions::ToDigitMask(4);
  CellularAutomataGenerator::NextGeneration(start, once, kRows, kColumns, birth, keep);
  CellularAutomataGenerator::NextGeneration(once, twice, kRows, kColumns, birth, keep);
  // If the grid had already settled after one step, a generator that ran only once would pass the
  // comparison below.
  ASSERT_NE(once, twice) << "the sample must tell one generation from two";

  rig.cellularAutomataResult->Set(start);
  rig.automatonGenerator->Generate();
  EXPECT_EQ(rig.cellularAutomataResult->Get(), twice) << "numberOfGenerations is 2 by default";

  rig.automatonGenerator->numberOfGenerations = 0;
  // The generator reads its input from the same object it writes to, so the start grid must be put
  // back after the first run.
  rig.cellularAutomataResult->Set(start);
  rig.automatonGenerator->Generate();
  EXPECT_EQ(rig.cellularAutomataResult->Get(), start) << "no generations: the random grid goes on unchanged";
}

TEST(CellularAutomataInitializerTest, FillsFairBitsColumnByColumnFromAFreshGeneratorPerSection) {
  SinglePhase phase;
  engine::Engine& engine = phase.engine;
  // The state has to be saved before InitializeCells(), which draws its seed from the engine's
  // generator; restoring it afterwards lets the test build an identical generator.
  const engine::Random::State before = engine.random().GetState();
  phase.rig.automatonInitializer->InitializeCells();
  const std::vector<int> first = phase.rig.cellularAutomataResult->Get();

  engine.random().SetState(before);  // the same seed again (seeds come from the engine here)
  engine::Random expected = engine.NewClockSeededRandom();
  std::vector<int> columnWise(kRows * kColumns);
  // The order of draws is part of the contract: the second number belongs to (1, 0), index 6, not
  // to (0, 1). Swapping the loops would use the same numbers in other cells.
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) columnWise[static_cast<std::size_t>(r * kColumns + c)] = expected.Range(0, 2);
  EXPECT_EQ(first, columnWise);

  const int ground = std::accumulate(first.begin(), first.end(), 0);
  // Of 72 fair bits about 36 are ground, with a standard deviation near 4.2. The accepted 16 to 56
  // lies almost five deviations to either side, so only a lopsided fill should fail.
  EXPECT_GT(ground, 15);
  EXPECT_LT(ground, 57);
  phase.rig.automatonInitializer->InitializeCells();
  EXPECT_NE(phase.rig.cellularAutomataResult->Get(), first) << "a new seed for every section";
}

TEST(GroundGeneratorTest, LaysATintedBlockOnEveryGroundCellColumnByColumn) {
  SinglePhase phase;
  auto& rig = phase.rig;
  LevelSection& section = phase.NewSection();
  std::vector<int> grid(kRows * kColumns, 0);
  // The cells are listed out of column order on purpose, so the block names checked at the end
  // reflect the generator's walk and not this list.
  const std::vector<std::pair<int, int>> ground{{0, 0}, {11, 5}, {3, 2}, {4, 2}, {0, 5}};  // (row, column)
  for (auto [r, c] : ground) grid[static_cast<std::size_t>(r * kColumns + c)] = 1;
  rig.cellularAutomataResult->Set(grid);

  rig.groundGenerator->Generate();

  const auto& cells = section.Cells();
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(kRows * kColumns)) << "one cell per grid entry, empty ones too";
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const LevelSectionCell& cell = cells[static_cast<std::size_t>(r * kColumns + c)];
      EXPECT_FALSE(cell.IsOccupied()) << "a ground block does not occupy its cell";
      engine::GameObject* block = cell.connectedObject.Get();
      if (grid[static_cast<std::size_t>(r * kColumns + c)] == 0) {
        EXPECT_EQ(block, nullptr);
        EXPECT_TRUE(cell.IsEmpty());
        continue;
      }
      // An assertion that stops the test is needed here, since the lines below dereference the
      // block.
      ASSERT_NE(block, nullptr) << r << "," << c;
      EXPECT_TRUE(block->ActiveInHierarchy());
      EXPECT_EQ(block->Parent(), &section.gameObject());
      // One cell is one unit, columns going right and rows going down from (-2.5, -14). Cell (11,
      // 5) therefore lies at (2.5, -25).
      EXPECT_TRUE(engine::Approximately(block->transform().Position(),
                                        engine::Vector3{-2.5f + c, -14.0f - r, 0.0f}));
      const engine::Color tint = block->GetComponent<engine::SpriteRenderer>()->GetColor();
      EXPECT_EQ(tint.r, rig.biome->BlockTint().r);
      EXPECT_EQ(tint.g, rig.biome->BlockTint().g);
      EXPECT_FALSE(cell.IsEmpty());
    }
  }
  // Column by column, rows within a column: (0,0), (3,2), (4,2), (0,5), (11,5).
  const auto nameAt = [&](int r, int c) {
    return cells[static_cast<std::size_t>(r * kColumns + c)].connectedObject->Name();
  };
  // The number in a block's name shows when it was taken from the pool, so the names record the
  // order in which cells were filled.
  EXPECT_EQ(nameAt(0, 0), "GroundBlock0");
  EXPECT_EQ(nameAt(3, 2), "GroundBlock1");
  EXPECT_EQ(nameAt(4, 2), "GroundBlock2");
  EXPECT_EQ(nameAt(0, 5), "GroundBlock3");
  EXPECT_EQ(nameAt(11, 5), "GroundBlock4");
}

TEST(GroundGeneratorTest, AnExhaustedPoolLeavesTheRestOfTheCellsWithoutBlocks) {
  SinglePhase phase;
  auto& rig = phase.rig;
  const auto items = rig.groundBlockPool->Items();
  // Active objects count as taken. Leaving items 0 to 2 inactive gives the generator three blocks
  // for 72 ground cells.
  for (std::size_t i = 3; i < items.size(); ++i) items[i]->SetActive(true);  // lent out elsewhere
  LevelSection& section = phase.NewSection();
  rig.cellularAutomataResult->Set(std::vector<int>(kRows * kColumns, 1));
  engine::LogCapture log;
  // The error is expected, so it is kept off the console during the run; the capture still
  // receives it.
  engine::log::SetConsoleEnabled(false);
  rig.groundGenerator->Generate();
  engine::log::SetConsoleEnabled(true);

  int placed = 0;
  for (const LevelSectionCell& cell : section.Cells()) placed += cell.connectedObject.Get() != nullptr;
  EXPECT_EQ(placed, 3);
  EXPECT_TRUE(section.Cells()[0].connectedObject.Get());
  // Index 6 is (1, 0). A row-by-row walk would have spent the three blocks on indices 0, 1 and 2
  // instead.
  EXPECT_TRUE(section.Cells()[kColumns].connectedObject.Get()) << "(1, 0) comes second";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "groundBlockPool has no inactive objects!"));
  // Running out of blocks must not cut the cell list short: the other 69 cells exist without an
  // object.
  EXPECT_EQ(section.Cells().size(), static_cast<std::size_t>(kRows * kColumns));
}

}  // namespace
