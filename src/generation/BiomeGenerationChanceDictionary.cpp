/*
 * Selects an entry by threshold and returns a pointer into the table itself.
 */
#include "src/generation/BiomeGenerationChanceDictionary.h"

namespace Corvane {

const BiomeGenerationChanceData* BiomeGenerationChanceDictionary::Choose(int unlockCode, int draw) const {
  const auto found = GenerationDictionary.find(unlockCode);
  if (found == GenerationDictionary.end()) return nullptr;
  for (const BiomeGenerationChanceData& entry : found->second) {
    // Thresholds must ascend: with 45, 90, 100, a draw of 46 takes the second.
    if (draw <= entry.GenerationChance()) return &entry;
  }
  return nullptr;
}

}  // namespace Corvane
