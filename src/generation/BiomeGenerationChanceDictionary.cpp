/*
 * Holds the biome chances as lists of cumulative thresholds, filled by the constructor and
 * searched in order by Choose.
 */
#include "src/generation/BiomeGenerationChanceDictionary.h"

namespace Corvane {

BiomeGenerationChanceDictionary::BiomeGenerationChanceDictionary() {
  GenerationDictionary.emplace(100, std::vector<BiomeGenerationChanceData>{
                                        {0, "Rrakis V", 80}, {1, "Infernus", 90}, {2, "Jotnarra", 100}});
  GenerationDictionary.emplace(110, std::vector<BiomeGenerationChanceData>{
                                        {0, "Rrakis V", 45}, {1, "Infernus", 90}, {2, "Jotnarra", 100}});
  GenerationDictionary.emplace(111, std::vector<BiomeGenerationChanceData>{
                                        {0, "Rrakis V", 34}, {1, "Infernus", 67}, {2, "Jotnarra", 100}});
  // Thresholds must rise along a list, so ID 2 comes before ID 1 here: a draw of 60 fails 45,
  // passes 90 and gives ID 2.
  GenerationDictionary.emplace(101, std::vector<BiomeGenerationChanceData>{
                                        {0, "Rrakis V", 45}, {2, "Jotnarra", 90}, {1, "Infernus", 100}});
}

const BiomeGenerationChanceData* BiomeGenerationChanceDictionary::Choose(int unlockCode, int draw) const {
  const auto found = GenerationDictionary.find(unlockCode);
  if (found == GenerationDictionary.end()) return nullptr;
  for (const BiomeGenerationChanceData& entry : found->second) {
    // The bound is inclusive: for code 110 a draw of 45 gives ID 0, and 46 gives ID 1.
    if (draw <= entry.GenerationChance()) return &entry;
  }
  return nullptr;
}

}  // namespace Corvane
