#pragma once
// CellularAutomataInitializer: phase 2 of the generation chain. InitializeCells
// (bound to onNewLevelSectionInitialized) fills a fresh rows × columns grid with
// fair random bits from a generator seeded anew from the clock for every section,
// stores it in cellularAutomataResult and raises onCellularAutomataInitialized.
// The draws go column by column (and row by row within a column); the grid is
// stored row by row (index = r × columns + c).
//
// Development shortcut, for the review scene only (regenerateOnKey, off unless
// set: a player's G must not remake the rock around the drill): every Update,
// when the G key has just been pressed (read through the engine's Input service,
// if the engine has one), RegenerateGround() runs InitializeCells again, which
// re-runs the chain from phase 2 for the section last published. The new ground
// is laid over what the section already holds, and LevelSectionManager does not
// queue a section twice.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <cstdint>
#include <vector>

namespace Corvane::Data {
class CellularAutomataResult;
class IntVariable;
}  // namespace Corvane::Data
namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class CellularAutomataInitializer : public engine::Component {
 public:
  // -- Authored fields --
  Data::CellularAutomataResult* cellularAutomataResult = nullptr;
  Data::IntVariable* numberOfRows = nullptr;
  Data::IntVariable* numberOfColumns = nullptr;
  /// The G key regenerates the last section's ground (the review scene's shortcut).
  bool regenerateOnKey = false;
  /// Raised when the first generation is in cellularAutomataResult.
  Events::GameEvent* onCellularAutomataInitialized = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("cellularAutomataResult", cellularAutomataResult);
    check.Require("numberOfRows", numberOfRows);
    check.Require("numberOfColumns", numberOfColumns);
    check.Require("onCellularAutomataInitialized", onCellularAutomataInitialized);
  }

  /// Makes, stores and announces a random first grid.
  void InitializeCells();
  /// Development shortcut: the same as InitializeCells (re-generates the ground of
  /// the section last published).
  void RegenerateGround() { InitializeCells(); }

  /// Fills grid (rows × columns, row by row) with bits from draw(), column by
  /// column. Shared by InitializeCells and the tools that sample grids.
  template <class Draw>
  static void FillRandom(std::vector<int>& grid, int rows, int columns, Draw&& draw) {
    grid.assign(static_cast<std::size_t>(rows > 0 && columns > 0 ? rows * columns : 0), 0);
    for (int c = 0; c < columns; ++c) {
      for (int r = 0; r < rows; ++r) grid[static_cast<std::size_t>(r * columns + c)] = draw();
    }
  }

 protected:
  void Update() override;
};

}  // namespace Corvane
