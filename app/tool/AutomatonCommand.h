#pragma once
// deepbore-tool automaton: runs the ground automaton (CellularAutomataGenerator)
// on a grid given on the command line, so a designer can try birth and continue
// conditions on a known grid before putting them in rules.json.

#include <iosfwd>
#include <string>

namespace Corvane::Tool {

struct AutomatonOptions {
  int rows = 0;
  int columns = 0;
  int birth = 0;
  int continueConditions = 0;
  int generations = 1;
  /// Row by row, 0 empty / 1 ground; spaces, newlines, '/' and ',' between rows are allowed.
  std::string grid;
};

/// Prints the grid after the generations, one row per line. A grid that does not
/// match rows x columns, or holds other characters, is refused: a message on err
/// and 2.
int RunAutomaton(const AutomatonOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Corvane::Tool
