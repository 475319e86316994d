/*
 * Runs a cellular automaton over the stored ground grid. Generate turns the rules in force into
 * two bit masks, steps a copy of the grid numberOfGenerations times, stores the result and raises
 * the finished event. The grid is flat, row after row, and a cell of 1 counts as ground.
 */
#include "src/generation/CellularAutomataGenerator.h"

#include "engine/log/Log.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/generation/Extensions.h"
#include "src/generation/GroundGenerationRules.h"

#include <algorithm>
#include <cassert>

namespace Corvane {

// Clamping the window makes everything outside the grid count as empty: a corner cell has at most
// 3 neighbours and an edge cell at most 5.
int CellularAutomataGenerator::CountNeighbours(std::span<const int> grid, int rows, int columns, int r, int c) {
  int n = 0;
  for (int y = std::max(r - 1, 0); y <= std::min(r + 1, rows - 1); ++y) {
    for (int x = std::max(c - 1, 0); x <= std::min(c + 1, columns - 1); ++x) {
      if ((y != r || x != c) && grid[static_cast<std::size_t>(y * columns + x)] == 1) ++n;
    }
  }
  return n;
}

// The two spans must be different buffers of equal size, because each cell has to see its
// neighbours as they were before this step.
void CellularAutomataGenerator::NextGeneration(std::span<const int> previous, std::span<int> next, int rows,
                                               int columns, std::uint16_t birthMask, std::uint16_t continueMask) {
  assert(previous.size() == next.size() && previous.size() == static_cast<std::size_t>(rows * columns));
  const auto ground = [](int cell) { return cell == 1 ? 1 : 0; };
  for (int r = 0; r < rows; ++r) {
    const bool innerRow = r > 0 && r < rows - 1;
    for (int c = 0; c < columns; ++c) {
      const std::size_t i = static_cast<std::size_t>(r * columns + c);
      int n;
      if (innerRow && c > 0 && c < columns - 1) {  // all eight neighbours inside: no bounds tests
        // Each pointer starts one column left of the cell; row[1] is the cell itself and is left
        // out. With 5 columns, the cell at row 1, column 1 has i = 6, and the pointers start at 0,
        // 5 and 10.
        const int* above = &previous[i - static_cast<std::size_t>(columns) - 1];
        const int* row = &previous[i - 1];
        const int* below = &previous[i + static_cast<std::size_t>(columns) - 1];
        n = ground(above[0]) + ground(above[1]) + ground(above[2]) + ground(row[0]) + ground(row[2]) +
            ground(below[0]) + ground(below[1]) + ground(below[2]);
      } else {
        n = CountNeighbours(previous, rows, columns, r, c);
      }
      // Bit n stands for n neighbours. With bits 6, 7 and 8 set in birthMask (448), n = 6 gives 64
      // and the cell becomes ground whatever it was. Birth is tested first, so it wins when both
      // masks hold n.
      const unsigned bit = 1u << n;
      if ((birthMask & bit) != 0) {
        next[i] = 1;
      } else if ((continueMask & bit) != 0) {
        next[i] = previous[i];
      } else {
        next[i] = 0;
      }
    }
  }
}

void CellularAutomataGenerator::Generate() {
  const Data::GroundGenerationRules* inForce = currentGenerationRules->GroundRules();
  if (inForce == nullptr) {
    engine::log::Error("CellularAutomataGenerator: no ground rules are in force; the phase is skipped");
    return;
  }
  const Data::GroundGenerationRules& rules = *inForce;
  const std::uint16_t continueMask = Utility::Extensions::ToDigitMask(rules.CondinueConditions());
  const std::uint16_t birthMask = Utility::Extensions::ToDigitMask(rules.BirthConditions());
  const int rows = numberOfRows->Value();
  const int columns = numberOfColumns->Value();

  const std::vector<int>& stored = cellularAutomataResult->Get();
  // A grid of another size than rows × columns (the sizes changed since it was
  // made) is passed on as it is rather than read out of bounds.
  const bool fits = rows > 0 && columns > 0 && stored.size() == static_cast<std::size_t>(rows * columns);
  if (numberOfGenerations > 0 && fits) {
    cells.assign(stored.begin(), stored.end());
    // Sized before the loop, since NextGeneration requires equal lengths.
    next_.resize(cells.size());
    for (int generation = 0; generation < numberOfGenerations; ++generation) {
      NextGeneration(cells, next_, rows, columns, birthMask, continueMask);
      // Puts the newest grid in cells without copying, ready for the next pass or for Set.
      cells.swap(next_);
    }
    cellularAutomataResult->Set(cells);
  }
  // Raised even when the grid was passed on unchanged; only missing rules end the phase without
  // it.
  onCellularAutomataFinishedGeneration->Raise();
}

}  // namespace Corvane
