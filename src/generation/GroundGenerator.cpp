/*
 * Turns the automaton's flat grid of numbers into placed blocks plus a cell array with the same
 * indices, and passes both on through the section. Control leaves with the Set call at the end of
 * Generate, so everything a later phase reads from the section has to be in place before it.
 */
#include "src/generation/GroundGenerator.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/IntVariable.h"
#include "src/core/ObjectPool.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/LevelSection.h"

namespace Corvane {

void GroundGenerator::Generate() {
  LevelSection* underGeneration = SectionUnderGeneration();
  if (underGeneration == nullptr) return;
  LevelSection& section = *underGeneration;
  const engine::Vector3 origin = section.transform().Position();
  const std::vector<int>& grid = cellularAutomataResult->Get();
  const int rows = numberOfRows->Value();
  const int columns = numberOfColumns->Value();
  // The biome is optional: without a record or a biome in it, blocks are tinted white.
  const Data::BiomeConfig* biome = activeBiome != nullptr ? activeBiome->BiomeConfig() : nullptr;
  const engine::Color tint = biome != nullptr ? biome->BlockTint() : engine::Color::White();

  std::vector<LevelSectionCell> cells = LevelSection::TakeCellStorage();
  cells.assign(grid.size(), LevelSectionCell{});
  std::size_t poolCursor = 0;  // blocks are only taken (activated) here, so the scan goes on where it stopped
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      // The grid is stored row by row: with 8 columns, row 2, column 3 is entry 19, placed at x +
      // 3, y - 2.
      const std::size_t i = static_cast<std::size_t>(r * columns + c);
      if (i >= grid.size() || grid[i] != 1) continue;
      engine::GameObject* block = groundBlockPool->Get(poolCursor);
      if (block == nullptr) continue;
      if (auto* renderer = block->GetComponent<engine::SpriteRenderer>()) renderer->SetColor(tint);
      PlaceInSection(*block, section,
                     {origin.x + static_cast<float>(c), origin.y - static_cast<float>(r), origin.z});
      cells[i] = LevelSectionCell(block);
    }
  }
  // The cells go in before Set, because Set raises the event that starts the next phase.
  section.SetCells(std::move(cells));
  newLevelSection->Set(&section, GenerationPhase::Ground);
}

}  // namespace Corvane
