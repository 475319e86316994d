#pragma once
// BiomePicker: chooses the planet of the world at random, with chances that
// depend on which drills are unlocked (BiomeGenerationChanceDictionary), and
// publishes it in ActiveBiome. Every listener of onActiveBiomeChanged (the
// switcher, the hangar's planet widgets, the effect-zone rule swapper) runs
// inside Pick, before it returns.
//
// Picks once on its first frame; afterwards only a call of Pick picks again (a
// review scene choosing its planet; `deepbore --scene MissionSandbox --biome`).
//
// Draws from the engine's random generator: one integer from 0 to 100 per pick,
// drawn before anything else is looked at.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <vector>

namespace Corvane::Data {
class ActiveBiome;
class BiomeConfig;
class IntVariable;
}  // namespace Corvane::Data

namespace Corvane {

class BiomeGenerationChanceDictionary;

class BiomePicker : public engine::Component {
 public:
  // -- Authored fields --
  /// The record that receives the chosen biome.
  Data::ActiveBiome* activeBiome = nullptr;
  /// The unlock code (one digit per drill, 1 unlocked), the key of the table.
  Data::IntVariable* unlockedDrillData = nullptr;
  /// The chance table.
  BiomeGenerationChanceDictionary* generationChanceDictionary = nullptr;
  /// The biomes, indexed by BiomeID: 0 "Rrakis V", 1 "Infernus", 2 "Jotnarra".
  std::vector<Data::BiomeConfig*> configs;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("activeBiome", activeBiome);
    check.Require("unlockedDrillData", unlockedDrillData);
    check.Require("generationChanceDictionary", generationChanceDictionary);
    check.RequireEach("configs", configs);
  }

  /// Draws r from 0 to 100 and makes configs[ID of the first entry with r <= its
  /// chance] the active biome. An unlock code that is not in the table, or an ID
  /// without a config, leaves the active biome unchanged (the latter logs an
  /// error: it is an authoring fault).
  void Pick();

 protected:
  void Start() override;
};

}  // namespace Corvane
