#pragma once
// TrapGenerator: phase 5 (Traps) of the generation chain. Generate (bound to
// onGroundGenerated) places between minNumberOfTraps and maxNumberOfTraps traps
// (the trap rules in force) in the section, then publishes it with phase Traps,
// which raises onTrapsGenerated.
//
// Per trap, at most numberOfAttempts attempts: a random column, then a random row;
// the attempt fails when the cell is occupied or when a circle of radius
// minDistanceBetweenTraps around the cell centre overlaps a collider on
// trapLayerMask (traps already placed, in this section or the older one). A free
// cell gets a trap from trapPool and is occupied by it. A trap whose attempts all
// fail is dropped, and so is one for which the pool has nothing left.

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

class TrapGenerator : public LevelObjectGenerator {
 public:
  // -- Authored fields --
  Data::ObjectPool* trapPool = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    LevelObjectGenerator::ValidateReferences(check);
    check.Require("trapPool", trapPool);
  }
  /// Layers searched for traps around a new trap.
  engine::LayerMask trapLayerMask;
  /// Attempts per trap before it is dropped.
  int numberOfAttempts = 10;

  void Generate() override;

 private:
  std::array<engine::Collider2D*, 1> hitColliders{};  // result buffer of the free-space query
};

}  // namespace Corvane
