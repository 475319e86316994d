#include "src/mission/LevelObjectTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/LevelObjectDisabler.h"
#include "src/mission/BlockData.h"
#include "src/mission/EffectZone.h"
#include "src/mission/Mine.h"
#include "src/mission/Mineral.h"

#include <string>

namespace Corvane {
namespace {

/// A pooled level object: a 1 x 1 box on layer, a renderer, its kind's component
/// (set up by `setup`) and the retiring component.
template <class Kind>
engine::Template LevelObject(std::string name, std::string_view layer, std::string tag, engine::SpritePtr sprite,
                             void (*setup)(Kind&) = nullptr) {
  const int layerIndex = engine::LayerMask::NameToLayer(layer);
  return engine::Template(std::move(name), [layerIndex, tag, sprite, setup](engine::GameObject& root) {
    root.SetLayer(layerIndex);
    root.SetTag(tag);
    root.AddComponent<engine::BoxCollider2D>();
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    if (sprite) renderer.SetSprite(sprite);
    auto& kind = root.AddComponent<Kind>();
    if (setup != nullptr) setup(kind);
    root.AddComponent<LevelObjectDisabler>();
  });
}

}  // namespace

LevelObjectTemplates MakeLevelObjectTemplates(const LevelObjectLooks& looks) {
  LevelObjectTemplates templates;
  if (looks.groundBlocks.empty()) {
    templates.groundBlocks.push_back(LevelObject<BlockData>("GroundBlock", "Ground", "Ground", nullptr));
  }
  for (std::size_t family = 0; family < looks.groundBlocks.size(); ++family) {
    const std::string name = "GroundBlock" + std::string(1, static_cast<char>('A' + family));
    templates.groundBlocks.push_back(LevelObject<BlockData>(name, "Ground", "Ground", looks.groundBlocks[family]));
  }
  templates.trap = LevelObject<Mine>("Mine", "Trap", "Trap", looks.trap);
  templates.lowIncomeMineral = LevelObject<Mineral>("LowIncomeMineral", "Mineral", "Mineral", looks.lowIncomeMineral);
  templates.mediumIncomeMineral =
      LevelObject<Mineral>("MediumIncomeMineral", "Mineral", "Mineral", looks.mediumIncomeMineral);
  templates.highIncomeMineral =
      LevelObject<Mineral>("HighIncomeMineral", "Mineral", "Mineral", looks.highIncomeMineral);
  templates.heatZone = LevelObject<EffectZone>("HeatZone", "EffectZone", "Untagged", looks.heatZone,
                                               [](EffectZone& zone) { zone.SetZoneType(EffectZoneType::Heat); });
  templates.slowZone = LevelObject<EffectZone>("SlowZone", "EffectZone", "Untagged", looks.slowZone,
                                               [](EffectZone& zone) { zone.SetZoneType(EffectZoneType::Slow); });
  return templates;
}

}  // namespace Corvane
