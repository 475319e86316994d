/*
 * Runs the game's own ground automaton once on a typed-in grid and prints what comes out. The text
 * is first turned into a flat list of 0s and 1s and its length checked, so a bad grid is refused
 * before an engine is built. A bare engine then supplies the assets the generator reads, filled
 * from the options. One result asset carries the grid both ways: it holds the starting cells
 * before Generate and the final ones after it.
 */
#include "app/tool/AutomatonCommand.h"

#include <ostream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/generation/CellularAutomataGenerator.h"
#include "src/generation/GroundGenerationRules.h"

namespace Corvane::Tool {

int RunAutomaton(const AutomatonOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<int> cells;
  for (const char c : options.grid) {
    if (c == '0' || c == '1') {
      cells.push_back(c - '0');
    } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '/' && c != ',') {
      err << "deepbore-tool automaton: --grid holds '" << c << "'; use 0 (empty) and 1 (ground), row by row\n";
      return 2;
    }
  }
  // Multiplied as long long, since the product of two large int options could overflow an int.
  const long long expected = static_cast<long long>(options.rows) * options.columns;
  if (static_cast<long long>(cells.size()) != expected) {
    err << "deepbore-tool automaton: --grid has " << cells.size() << " cells, " << options.rows << " rows x "
        << options.columns << " columns need " << expected << "\n";
    return 2;
  }

  engine::Engine engine;
  engine::AssetRegistry& assets = engine.assets();
  // Filled inside the creation callback, which stands in for the rules file the game would load.
  auto& rules = assets.Create<Data::GroundGenerationRules>(
      "rules", [&](Data::GroundGenerationRules& r) { r.Init(options.birth, options.continueConditions); });
  auto& current = assets.Create<Data::CurrentGenerationRules>(
      "currentGenerationRules", [&](Data::CurrentGenerationRules& r) { r.groundRules = &rules; });
  auto& result = assets.Create<Data::CellularAutomataResult>("cellularAutomataResult");
  result.Set(cells);
  auto& finished = assets.Create<Events::GameEvent>("onCellularAutomataFinishedGeneration");
  auto& rows =
      assets.Create<Data::IntVariable>("numberOfRows", [&](Data::IntVariable& v) { v.currentValue = options.rows; });
  auto& columns = assets.Create<Data::IntVariable>("numberOfColumns",
                                                   [&](Data::IntVariable& v) { v.currentValue = options.columns; });

  auto& generator = engine.world().CreateObject("Automaton").AddComponent<CellularAutomataGenerator>();
  // The generator gets all its references by hand here, and they have to be in place before
  // Generate is called.
  generator.cellularAutomataResult = &result;
  generator.currentGenerationRules = &current;
  generator.numberOfRows = &rows;
  generator.numberOfColumns = &columns;
  generator.onCellularAutomataFinishedGeneration = &finished;
  generator.numberOfGenerations = options.generations;
  generator.Generate();

  const std::vector<int>& grid = result.Get();
  for (int r = 0; r < options.rows; ++r) {
    // The cells lie row after row: with 5 columns, row 2, column 3 is cell 13.
    for (int c = 0; c < options.columns; ++c) out << grid[static_cast<std::size_t>(r * options.columns + c)];
    out << '\n';
  }
  return 0;
}

}  // namespace Corvane::Tool
