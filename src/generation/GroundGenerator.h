#pragma once
// GroundGenerator: phase 4 (Ground) of the generation chain. Generate (bound to
// onCellularAutomataFinishedGeneration) lays one pooled ground block, tinted with
// the active biome's BlockTint, on every ground cell of the finished automaton
// grid, builds the section's cell array (one cell per grid entry, empty cells
// included, none occupied) and publishes the section with phase Ground, which
// raises onGroundGenerated.
//
// Cells are visited column by column (rows within a column), so blocks are taken
// from the pool in that order. An exhausted pool logs its error; the cell then
// keeps no block and the phase goes on.

#include "engine/object/ReferenceCheck.h"
#include "src/generation/LevelObjectGenerator.h"

namespace Corvane::Data {
class ActiveBiome;
class CellularAutomataResult;
class ObjectPool;
}  // namespace Corvane::Data

namespace Corvane {

class GroundGenerator : public LevelObjectGenerator {
 public:
  // -- Authored fields --
  Data::ObjectPool* groundBlockPool = nullptr;
  /// The finished automaton grid.
  Data::CellularAutomataResult* cellularAutomataResult = nullptr;
  /// Gives the block tint.
  Data::ActiveBiome* activeBiome = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    LevelObjectGenerator::ValidateReferences(check);
    check.Require("groundBlockPool", groundBlockPool);
    check.Require("cellularAutomataResult", cellularAutomataResult);
  }

  void Generate() override;
};

}  // namespace Corvane
