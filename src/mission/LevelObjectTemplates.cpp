/*
 * Builds the engine templates for ground blocks, traps, minerals and zones.
 * MakeLevelObjectTemplates picks the sprite and data of a kind and hands them to LevelObject,
 * directly or through GroundBlock and MineralOf. LevelObject wraps them in a function that
 * assembles the object on a root given to it. Configs, stage sprites and events are captured as
 * plain pointers, so those assets must outlive the templates and the objects made from them.
 */
#include "src/mission/LevelObjectTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/LevelObjectDisabler.h"
#include "src/mission/BlockDamager.h"
#include "src/mission/BlockData.h"
#include "src/mission/BlockSpriteSwapper.h"
#include "src/mission/EffectZone.h"
#include "src/mission/HeatZoneDamageData.h"
#include "src/mission/Mine.h"
#include "src/mission/Mineral.h"

#include <functional>
#include <string>

namespace Corvane {
namespace {

/// A pooled level object: a 1 x 1 box on layer, a renderer, its kind's component
/// (set up by `setup`, which may add the kind's other components) and the
/// retiring component.
template <class Kind>
engine::Template LevelObject(std::string name, std::string_view layer, std::string tag, engine::SpritePtr sprite,
                             std::function<void(Kind&)> setup = {}) {
  // The layer name is resolved once, here, so it must be known when the template is made. The
  // closure holds its own copies of the index, tag, sprite and setup, because it can run after
  // this call has returned.
  const int layerIndex = engine::LayerMask::NameToLayer(layer);
  return engine::Template(std::move(name), [layerIndex, tag, sprite, setup](engine::GameObject& root) {
    root.SetLayer(layerIndex);
    root.SetTag(tag);
    root.AddComponent<engine::BoxCollider2D>();
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    if (sprite) renderer.SetSprite(sprite);
    auto& kind = root.AddComponent<Kind>();
    // Runs after the box, renderer and kind are on the object, so setup can reach them through the
    // kind; whatever it adds lands ahead of the LevelObjectDisabler.
    if (setup) setup(kind);
    root.AddComponent<LevelObjectDisabler>();
  });
}

/// A ground block of one family. The swapper goes before the damager, which
/// shows the swapper's undamaged sprite each time the block is enabled.
engine::Template GroundBlock(std::string name, engine::SpritePtr sprite, Data::GroundBlockConfig* config,
                             const LevelObjectData& data) {
  Data::GroundBlockSprites* sprites = data.groundBlockSprites;
  Events::GameEvent* destroyed = data.onGroundBlockDestroyed;
  return LevelObject<BlockData>(std::move(name), "Ground", "Ground", std::move(sprite),
                                [config, sprites, destroyed](BlockData& block) {
                                  block.blockData = config;
                                  block.gameObject().AddComponent<BlockSpriteSwapper>().groundBlockSprites = sprites;
                                  block.gameObject().AddComponent<BlockDamager>().onGroundBlockDestroyed = destroyed;
                                });
}

engine::Template MineralOf(std::string name, engine::SpritePtr sprite, Data::MineralData* mineralData) {
  return LevelObject<Mineral>(std::move(name), "Mineral", "Mineral", std::move(sprite),
                              [mineralData](Mineral& mineral) { mineral.mineralData = mineralData; });
}

}  // namespace

LevelObjectTemplates MakeLevelObjectTemplates(const LevelObjectLooks& looks, const LevelObjectData& data) {
  // Bounds check for lists of unequal length: with two configs, families 0 and 1 get theirs and
  // family 2 gets nullptr.
  const auto configOf = [&data](std::size_t family) {
    return family < data.groundBlockConfigs.size() ? data.groundBlockConfigs[family] : nullptr;
  };
  LevelObjectTemplates templates;
  // The loop below does not run without sprites, so this keeps groundBlocks from ending up empty.
  if (looks.groundBlocks.empty()) {
    templates.groundBlocks.push_back(GroundBlock("GroundBlock", nullptr, configOf(0), data));
  }
  for (std::size_t family = 0; family < looks.groundBlocks.size(); ++family) {
    // The index becomes a letter: family 0 is "GroundBlockA", family 3 is "GroundBlockD".
    const std::string name = "GroundBlock" + std::string(1, static_cast<char>('A' + family));
    templates.groundBlocks.push_back(GroundBlock(name, looks.groundBlocks[family], configOf(family), data));
  }
  templates.trap = LevelObject<Mine>("Mine", "Trap", "Trap", looks.trap);
  templates.lowIncomeMineral = MineralOf("LowIncomeMineral", looks.lowIncomeMineral, data.lowIncomeMineral);
  templates.mediumIncomeMineral =
      MineralOf("MediumIncomeMineral", looks.mediumIncomeMineral, data.mediumIncomeMineral);
  templates.highIncomeMineral = MineralOf("HighIncomeMineral", looks.highIncomeMineral, data.highIncomeMineral);
  // Copied to a local so that the heat zone's closure holds the number itself and does not refer
  // to data after this function returns.
  const float heat = data.heatZoneDamage;
  templates.heatZone =
      LevelObject<EffectZone>("HeatZone", "EffectZone", "Untagged", looks.heatZone, [heat](EffectZone& zone) {
        zone.SetZoneType(EffectZoneType::Heat);
        zone.gameObject().AddComponent<HeatZoneDamageData>().SetDamage(heat);
      });
  templates.slowZone = LevelObject<EffectZone>("SlowZone", "EffectZone", "Untagged", looks.slowZone,
                                               [](EffectZone& zone) { zone.SetZoneType(EffectZoneType::Slow); });
  return templates;
}

}  // namespace Corvane
