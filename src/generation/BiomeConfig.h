#pragma once
// BiomeConfig: one planet (biome) of the game. A data asset authored in the
// "Biome" group ("New Biome Config"), one per biome, loaded from
// content/generation/biomes.json; lives for the whole run in the asset registry.
//
// A biome fixes the look of the world (hangar background, ground texture and its
// tint, the tint of the ground blocks), the effect-zone rules of the level
// generator and the drill stats recommended for it. BiomePicker writes the chosen
// one into ActiveBiome; BiomeSwitcher, the ground generator (BlockTint), the
// effect-zone rule swapper and the hangar widgets read it from there.
//
// The rule assets and block configs named here are other data assets of the
// registry; the biome only points at them (plain pointers: assets are never freed
// before the world).

#include "engine/asset/Asset.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"
#include "src/core/SharedEnums.h"

#include <string>
#include <vector>

namespace Corvane::Data {

class GroundBlockConfig;
class EffectZoneGenerationRules;

class BiomeConfig : public engine::Asset {
 public:
  // -- Authored fields --
  /// The planet's name, shown in the hangar.
  std::string biomeName;
  /// Texture of the hangar background.
  engine::TexturePtr backgroundTexture;
  /// Texture of the mission area's scrolling ground (the authored spelling of
  /// the field is kept).
  engine::TexturePtr groundTextute;
  /// Colour laid over the ground texture.
  engine::Color tint = engine::Color::White();
  /// Colour every ground block placed in this biome is given.
  engine::Color blockTint = engine::Color::White();
  /// Block types that can be generated here; nothing reads it yet.
  std::vector<GroundBlockConfig*> blockData;
  /// Stats that make the biome easier with a drill strong in them.
  std::vector<DrillStat> recommendedStats;
  /// Effect-zone rules of this biome, easiest first, in the order the effect-zone
  /// rule swapper steps through them. May be empty (no zones).
  std::vector<EffectZoneGenerationRules*> effectZoneGenerationRules;

  /// The planet's name.
  const std::string& Name() const { return biomeName; }
  /// Texture of the hangar background.
  const engine::TexturePtr& BackgroundTexture() const { return backgroundTexture; }
  /// Texture of the scrolling ground.
  const engine::TexturePtr& GroundTexture() const { return groundTextute; }
  /// Colour laid over the ground texture.
  engine::Color Tint() const { return tint; }
  /// Colour of the ground blocks.
  engine::Color BlockTint() const { return blockTint; }
  /// The block types of this biome.
  const std::vector<GroundBlockConfig*>& GetAllowedBlockTypes() const { return blockData; }
  /// The recommended drill stats.
  const std::vector<DrillStat>& GetRecommendedStats() const { return recommendedStats; }
  /// The effect-zone rules, in stepping order.
  const std::vector<EffectZoneGenerationRules*>& GetEffectZoneGenerationRules() const {
    return effectZoneGenerationRules;
  }
};

}  // namespace Corvane::Data
