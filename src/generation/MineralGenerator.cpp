/*
 * Fills free grid cells of a new section with pooled minerals according to the rules in force. One
 * Placement carries the section, its cells and the random generator through both loops, so a cell
 * occupied by one mineral is refused to the next. The section is published only after the loops
 * end.
 */
#include "src/generation/MineralGenerator.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "src/core/IntVariable.h"
#include "src/core/ObjectPool.h"
#include "src/core/Records.h"
#include "src/generation/LevelSection.h"
#include "src/generation/MineralGenerationRules.h"

namespace Corvane {

void MineralGenerator::Generate() {
  const Data::MineralGenerationRules* inForce = currentGenerationRules->MineralRules();
  if (inForce == nullptr) {
    // Returning here also skips the Set at the end, so the Minerals phase is not published.
    engine::log::Error("MineralGenerator: no mineral rules are in force; the phase is skipped");
    return;
  }
  const Data::MineralGenerationRules& rules = *inForce;
  std::optional<Placement> begun = BeginPlacement();
  if (!begun) return;
  Placement& placement = *begun;
  for (int mineral = 0; mineral < rules.MaxNumberOfMinerals(); ++mineral) {
    for (int attempt = 0; attempt < numberOfAttempts; ++attempt) {
      const std::optional<FreeCell> cell =
          TryFreeCell(placement, rules.MinDistanceBetweenMinerals(), mineralLayerMask, hitColliders);
      if (!cell) continue;
      // The tier is rolled only once a free cell has been found.
      const float t = placement.random.Range(0.0f, 100.0f);
      // The order of the tests matters: with thresholds 10 and 40, a roll of 5 is below both and
      // must count as high.
      Data::ObjectPool* pool = t < rules.ChanceToGenerateHighIncomeMineral()     ? highIncomeMineralPool
                               : t < rules.ChanceToGenerateMediumIncomeMineral() ? mediumIncomeMineralPool
                                                                                 : lowIncomeMineralPool;
      if (engine::GameObject* object = pool->Get()) {
        PlaceInSection(*object, placement.section, cell->position);
        placement.cells[cell->index].Occupy(object);
      }
      break;  // placed, or the tier's pool is exhausted: on with the next mineral
    }
  }
  newLevelSection->Set(&placement.section, GenerationPhase::Minerals);
}

}  // namespace Corvane
