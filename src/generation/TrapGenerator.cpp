#include "src/generation/TrapGenerator.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "src/core/IntVariable.h"
#include "src/core/ObjectPool.h"
#include "src/core/Records.h"
#include "src/generation/LevelSection.h"
#include "src/generation/TrapGenerationRules.h"

namespace Corvane {

void TrapGenerator::Generate() {
  const Data::TrapGenerationRules& rules = *currentGenerationRules->TrapRules();
  LevelSection& section = *newLevelSection->LevelSection();
  std::vector<LevelSectionCell>& cells = section.Cells();
  const engine::Vector3 origin = section.transform().Position();
  const int columns = numberOfColumns->Value();
  const int rows = numberOfRows->Value();
  engine::Random& random = engine().random();
  engine::Physics2D* physics = Physics();

  const int count = random.Range(rules.MinNumberOfTraps(), rules.MaxNumberOfTraps() + 1);
  for (int trap = 0; trap < count; ++trap) {
    for (int attempt = 0; attempt < numberOfAttempts; ++attempt) {
      const int c = random.Range(0, columns);
      const int r = random.Range(0, rows);
      const std::size_t index = static_cast<std::size_t>(c + columns * r);
      if (index >= cells.size() || cells[index].IsOccupied()) continue;
      const engine::Vector3 p{origin.x + static_cast<float>(c), origin.y - static_cast<float>(r), origin.z};
      if (physics != nullptr &&
          physics->OverlapCircle({p.x, p.y}, rules.MinDistanceBetweenTraps(), trapLayerMask, hitColliders) > 0)
        continue;
      if (engine::GameObject* object = trapPool->Get()) {
        PlaceInSection(*object, section, p);
        cells[index].Occupy(object);
      }
      break;  // placed, or the pool is exhausted: on with the next trap
    }
  }
  newLevelSection->Set(&section, GenerationPhase::Traps);
}

}  // namespace Corvane
