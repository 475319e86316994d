#include "src/generation/MineralGenerator.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "src/core/IntVariable.h"
#include "src/core/ObjectPool.h"
#include "src/core/Records.h"
#include "src/generation/LevelSection.h"
#include "src/generation/MineralGenerationRules.h"

namespace Corvane {

void MineralGenerator::Generate() {
  const Data::MineralGenerationRules& rules = *currentGenerationRules->MineralRules();
  LevelSection& section = *newLevelSection->LevelSection();
  std::vector<LevelSectionCell>& cells = section.Cells();
  const engine::Vector3 origin = section.transform().Position();
  const int columns = numberOfColumns->Value();
  const int rows = numberOfRows->Value();
  engine::Random& random = engine().random();
  engine::Physics2D* physics = Physics();

  for (int mineral = 0; mineral < rules.MaxNumberOfMinerals(); ++mineral) {
    for (int attempt = 0; attempt < numberOfAttempts; ++attempt) {
      const int c = random.Range(0, columns);
      const int r = random.Range(0, rows);
      const std::size_t index = static_cast<std::size_t>(c + columns * r);
      if (index >= cells.size() || cells[index].IsOccupied()) continue;
      const engine::Vector3 p{origin.x + static_cast<float>(c), origin.y - static_cast<float>(r), origin.z};
      if (physics != nullptr &&
          physics->OverlapCircle({p.x, p.y}, rules.MinDistanceBetweenMinerals(), mineralLayerMask, hitColliders) > 0)
        continue;
      const float t = random.Range(0.0f, 100.0f);
      Data::ObjectPool* pool = t < rules.ChanceToGenerateHighIncomeMineral()     ? highIncomeMineralPool
                               : t < rules.ChanceToGenerateMediumIncomeMineral() ? mediumIncomeMineralPool
                                                                                 : lowIncomeMineralPool;
      if (engine::GameObject* object = pool->Get()) {
        PlaceInSection(*object, section, p);
        cells[index].Occupy(object);
      }
      break;  // placed, or the tier's pool is exhausted: on with the next mineral
    }
  }
  newLevelSection->Set(&section, GenerationPhase::Minerals);
}

}  // namespace Corvane
