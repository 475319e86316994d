#pragma once
// GenerationContent: everything content/generation/ holds, loaded: the section
// settings, the rule lists, the biomes (indexed by BiomeID), the ground template
// groups of the template generator and the biome chance table. Made by
// GenerationContentLoader.

#include "src/generation/GenerationRuleLists.h"
#include "src/generation/SectionSettings.h"

#include <vector>

namespace Corvane::Data {
class BiomeConfig;
class GroundTemplateGroup;
}  // namespace Corvane::Data

namespace Corvane {

class BiomeGenerationChanceDictionary;

struct GenerationContent {
  SectionSettings section;
  GenerationRuleLists rules;
  /// Index = BiomeID (biomes.json's "id"): 0 "Rrakis V", 1 "Infernus", 2 "Jotnarra".
  std::vector<Data::BiomeConfig*> biomes;
  /// The planets' chance table (biome_chances.json), owned by the asset registry.
  BiomeGenerationChanceDictionary* chances = nullptr;
  std::vector<Data::GroundTemplateGroup*> groundTemplateGroups;
};

}  // namespace Corvane
