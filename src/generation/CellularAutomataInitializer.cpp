/*
 * Fills the grid with random bits, stores it and only then raises the event, so that listeners
 * find the finished grid; with the shortcut on, the G key repeats this.
 */
#include "src/generation/CellularAutomataInitializer.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"

namespace Corvane {

void CellularAutomataInitializer::InitializeCells() {
  engine::Random random = engine().NewClockSeededRandom();
  std::vector<int> grid;
  // Range excludes its upper bound, so each draw is 0 or 1.
  FillRandom(grid, numberOfRows->Value(), numberOfColumns->Value(), [&random] { return random.Range(0, 2); });
  cellularAutomataResult->Set(std::move(grid));
  onCellularAutomataInitialized->Raise();
}

void CellularAutomataInitializer::Update() {
  if (!regenerateOnKey) return;
  const engine::Input* input = engine().FindService<engine::Input>();
  if (input != nullptr && input->GetKeyDown(engine::Key::G)) RegenerateGround();
}

}  // namespace Corvane
