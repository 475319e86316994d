#pragma once
// MineralGenerator: phase 6 (Minerals) of the generation chain. Generate (bound to
// onTrapsGenerated) tries to place maxNumberOfMinerals minerals (a fixed count; the
// minimum of the rules is not read) and publishes the section with phase
// Minerals, which raises onMineralsGenerated.
//
// Per mineral, at most numberOfAttempts attempts: a random column, then a random
// row; the attempt fails when the cell is occupied (a trap or an earlier mineral)
// or a circle of radius minDistanceBetweenMinerals around its centre overlaps a
// collider on mineralLayerMask. Only then is the tier rolled: t in [0, 100]; high
// when t < chanceToGenerateHighIncomeMineral, else medium when t <
// chanceToGenerateMediumIncomeMineral, else low. The cell is occupied by the
// mineral. A mineral whose attempts all fail is dropped, and so is one whose tier
// pool has nothing left.

#include "engine/object/ReferenceCheck.h"
#include "engine/physics/Layers.h"
#include "src/generation/LevelObjectGenerator.h"

#include <array>

namespace engine {
class Collider2D;
}
namespace Corvane::Data {
class ObjectPool;
}

namespace Corvane {

class MineralGenerator : public LevelObjectGenerator {
 public:
  // -- Authored fields --
  Data::ObjectPool* lowIncomeMineralPool = nullptr;
  Data::ObjectPool* mediumIncomeMineralPool = nullptr;
  Data::ObjectPool* highIncomeMineralPool = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    LevelObjectGenerator::ValidateReferences(check);
    check.Require("lowIncomeMineralPool", lowIncomeMineralPool);
    check.Require("mediumIncomeMineralPool", mediumIncomeMineralPool);
    check.Require("highIncomeMineralPool", highIncomeMineralPool);
  }
  /// Layers searched for minerals around a new mineral.
  engine::LayerMask mineralLayerMask;
  /// Attempts per mineral before it is dropped.
  int numberOfAttempts = 10;

  void Generate() override;

 private:
  std::array<engine::Collider2D*, 1> hitColliders{};  // result buffer of the free-space query
};

}  // namespace Corvane
