/*
 * Draws before the empty check, so an empty group also uses up a number; the result points into
 * groundTemplates, so SetTemplates invalidates it.
 */
#include "src/generation/GroundTemplateGroup.h"

#include "engine/random/Random.h"

namespace Corvane::Data {

const GroundTemplate* GroundTemplateGroup::GetRandom(engine::Random& random) const {
  const int index = random.Range(0, static_cast<int>(groundTemplates.size()));
  if (groundTemplates.empty()) return nullptr;
  return &groundTemplates[static_cast<std::size_t>(index)];
}

}  // namespace Corvane::Data
