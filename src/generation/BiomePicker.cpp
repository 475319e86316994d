/*
 * Turns one random draw and the current unlock code into the active biome: Pick, run by Start,
 * asks the chance table for an entry, maps its ID to a config and stores it, returning before the
 * record is touched when a step fails.
 */
#include "src/generation/BiomePicker.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/BiomeGenerationChanceDictionary.h"

namespace Corvane {

void BiomePicker::Start() { Pick(); }

void BiomePicker::Pick() {
  const int draw = engine().random().Range(0, 101);
  if (activeBiome == nullptr || unlockedDrillData == nullptr || generationChanceDictionary == nullptr) {
    engine::log::Error("BiomePicker on \"{0}\" is missing its biome record, unlock code or chance table",
                       gameObject().Name());
    return;
  }
  const BiomeGenerationChanceData* entry = generationChanceDictionary->Choose(unlockedDrillData->Value(), draw);
  if (entry == nullptr) return;
  const int id = entry->BiomeID();
  // Negative IDs are refused before the cast, which would turn -1 into a huge index.
  if (id < 0 || static_cast<std::size_t>(id) >= configs.size() || configs[static_cast<std::size_t>(id)] == nullptr) {
    engine::log::Error("BiomePicker on \"{0}\" has no biome config for ID {1} (\"{2}\")", gameObject().Name(), id,
                       entry->BiomeName());
    return;
  }
  activeBiome->SetBiomeConfig(configs[static_cast<std::size_t>(id)]);
}

}  // namespace Corvane
