/*
 * Builds the section object and hands its LevelSection to the record. Publishing comes last,
 * because the later phases run inside Set and need the object in place.
 */
#include "src/generation/LevelSectionGenerator.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/Records.h"
#include "src/generation/LevelSection.h"

namespace Corvane {

void LevelSectionGenerator::GenerateSection() {
  engine::GameObject& object =
      world().Instantiate(sectionPrefab, {SectionOriginPosition.x, SectionOriginPosition.y, 0.0f}, 0.0f, nullptr);
  newLevelSection->Set(object.GetComponent<LevelSection>(), GenerationPhase::Initialization);
}

}  // namespace Corvane
