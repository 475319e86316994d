#pragma once
// GenerationContent: everything content/generation/ holds, loaded: the section
// settings, the rule lists, the biomes (indexed by BiomeID) and the ground
// template groups of the template generator. Made by GenerationContentLoader.

#include "src/generation/GenerationRuleLists.h"
#include "src/generation/SectionSettings.h"

#include <vector>

namespace Corvane::Data {
class BiomeConfig;
class GroundTemplateGroup;
}  // namespace Corvane::Data

namespace Corvane {

struct GenerationContent {
  SectionSettings section;
  GenerationRuleLists rules;
  /// Index = BiomeID of the chance table: 0 "Rrakis V", 1 "Infernus", 2 "Jotnarra".
  std::vector<Data::BiomeConfig*> biomes;
  std::vector<Data::GroundTemplateGroup*> groundTemplateGroups;
};

}  // namespace Corvane
