/*
 * Scatters a random number of pooled traps over the free cells of a new section. The rules in
 * force give the count and the spacing, and each placed trap occupies its cell, so later tries in
 * the same Placement fail there. Publishing comes last, once the cells are filled.
 */
#include "src/generation/TrapGenerator.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "src/core/IntVariable.h"
#include "src/core/ObjectPool.h"
#include "src/core/Records.h"
#include "src/generation/LevelSection.h"
#include "src/generation/TrapGenerationRules.h"

namespace Corvane {

void TrapGenerator::Generate() {
  const Data::TrapGenerationRules* inForce = currentGenerationRules->TrapRules();
  if (inForce == nullptr) {
    engine::log::Error("TrapGenerator: no trap rules are in force; the phase is skipped");
    return;
  }
  const Data::TrapGenerationRules& rules = *inForce;
  std::optional<Placement> begun = BeginPlacement();
  if (!begun) return;
  Placement& placement = *begun;
  // The upper end of the integer range is exclusive, hence the + 1: limits 2 and 4 give Range(2,
  // 5), so 2, 3 or 4 traps.
  const int count = placement.random.Range(rules.MinNumberOfTraps(), rules.MaxNumberOfTraps() + 1);
  for (int trap = 0; trap < count; ++trap) {
    for (int attempt = 0; attempt < numberOfAttempts; ++attempt) {
      const std::optional<FreeCell> cell =
          TryFreeCell(placement, rules.MinDistanceBetweenTraps(), trapLayerMask, hitColliders);
      if (!cell) continue;
      if (engine::GameObject* object = trapPool->Get()) {
        PlaceInSection(*object, placement.section, cell->position);
        placement.cells[cell->index].Occupy(object);
      }
      break;  // placed, or the pool is exhausted: on with the next trap
    }
  }
  newLevelSection->Set(&placement.section, GenerationPhase::Traps);
}

}  // namespace Corvane
