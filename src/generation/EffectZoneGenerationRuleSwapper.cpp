/*
 * Feeds the active biome's effect-zone rules one at a time into the shared generation record,
 * working from a private copy so that stepping uses its own list.
 */
#include "src/generation/EffectZoneGenerationRuleSwapper.h"

#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"

namespace Corvane {

void EffectZoneGenerationRuleSwapper::Reset() {
  currentRuleIndex = 0;
  effectZoneGenerationRules.clear();
  const Data::BiomeConfig* biome = activeBiome != nullptr ? activeBiome->BiomeConfig() : nullptr;
  if (biome != nullptr && !biome->GetEffectZoneGenerationRules().empty()) {
    effectZoneGenerationRules = biome->GetEffectZoneGenerationRules();
    currentGenerationRules->SetEffectZoneRules(effectZoneGenerationRules.front());
  } else {
    // Null also clears a rule left by the previous biome; EffectZoneGenerator then places no
    // zones.
    currentGenerationRules->SetEffectZoneRules(nullptr);
  }
}

void EffectZoneGenerationRuleSwapper::SetNextRule() {
  if (effectZoneGenerationRules.empty()) return;
  StepThrough(effectZoneGenerationRules,
              [this](Data::EffectZoneGenerationRules* rule) { currentGenerationRules->SetEffectZoneRules(rule); });
}

}  // namespace Corvane
