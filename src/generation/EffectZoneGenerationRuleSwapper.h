#pragma once
// EffectZoneGenerationRuleSwapper: steps the effect-zone rules in force
// (CurrentGenerationRules::EffectZoneRules) through the active biome's list.
// Reset (also the response to onActiveBiomeChanged, so it follows the biome):
// index 0, the list copied afresh from the biome's effectZoneGenerationRules and
// its first rule written; a biome without rules writes none (no zones are then
// generated). SetNextRule: nothing without rules; else index + 1, and at or past
// the end the swapper disables itself and the last rule stays in force.

#include "engine/object/ReferenceCheck.h"
#include "src/generation/GenerationRuleSwapper.h"

#include <vector>

namespace Corvane::Data {
class ActiveBiome;
class EffectZoneGenerationRules;
}  // namespace Corvane::Data

namespace Corvane {

class EffectZoneGenerationRuleSwapper : public GenerationRuleSwapper {
 public:
  /// Authored: the record whose biome supplies the list.
  Data::ActiveBiome* activeBiome = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    GenerationRuleSwapper::ValidateReferences(check);
    check.Require("activeBiome", activeBiome);
  }

  void SetNextRule() override;
  void Reset() override;

  /// The list in use, copied from the biome by the last Reset.
  const std::vector<Data::EffectZoneGenerationRules*>& EffectZoneGenerationRules() const {
    return effectZoneGenerationRules;
  }

 private:
  std::vector<Data::EffectZoneGenerationRules*> effectZoneGenerationRules;
};

}  // namespace Corvane
