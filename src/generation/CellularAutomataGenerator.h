#pragma once
// CellularAutomataGenerator: phase 3 of the generation chain. Generate (bound to
// onCellularAutomataInitialized) smooths the random grid in cellularAutomataResult
// over numberOfGenerations generations with the ground rules in force, stores the
// result back and raises onCellularAutomataFinishedGeneration. Lives in the main
// scene; no per-frame work.
//
// The rule, per cell, from the previous generation only: n is the number of the
// eight surrounding cells that lie inside the grid and hold 1 (no wrap-around).
// The next state is 1 when n is a birth digit; else the old state when n is a
// continue digit; else 0. Birth wins over continue and applies to both states.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Corvane::Data {
class CellularAutomataResult;
class CurrentGenerationRules;
class IntVariable;
}  // namespace Corvane::Data
namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class CellularAutomataGenerator : public engine::Component {
 public:
  // -- Authored fields --
  /// Holds the latest grid: read at the start, written at the end.
  Data::CellularAutomataResult* cellularAutomataResult = nullptr;
  /// Source of the ground rules in force.
  Data::CurrentGenerationRules* currentGenerationRules = nullptr;
  Data::IntVariable* numberOfRows = nullptr;
  Data::IntVariable* numberOfColumns = nullptr;
  /// Raised when the generations are done.
  Events::GameEvent* onCellularAutomataFinishedGeneration = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("cellularAutomataResult", cellularAutomataResult);
    check.Require("currentGenerationRules", currentGenerationRules);
    check.Require("numberOfRows", numberOfRows);
    check.Require("numberOfColumns", numberOfColumns);
    check.Require("onCellularAutomataFinishedGeneration", onCellularAutomataFinishedGeneration);
  }
  /// Generations to run; 0 or less passes the random grid on unchanged.
  int numberOfGenerations = 2;

  /// Runs the generations and announces the result.
  void Generate();

  /// Ground neighbours of cell (r, c) in a rows × columns grid stored row by row.
  static int CountNeighbours(std::span<const int> grid, int rows, int columns, int r, int c);
  /// One generation from previous into next (both rows × columns). The masks hold
  /// bit n for every neighbour count n that is a birth / continue digit
  /// (Utility::Extensions::ToDigitMask).
  static void NextGeneration(std::span<const int> previous, std::span<int> next, int rows, int columns,
                             std::uint16_t birthMask, std::uint16_t continueMask);

 private:
  std::vector<int> cells;  // the working grid
  std::vector<int> next_;  // the generation being computed; capacity kept between sections
};

}  // namespace Corvane
