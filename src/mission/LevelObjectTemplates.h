#pragma once
// The templates of the pooled level objects a section is filled with: ground
// blocks (one per block family), traps, minerals of three tiers and heat and slow
// zones. Each is a 1 x 1 box collider on its kind's layer ("Ground", "Trap",
// "Mineral", "EffectZone"), a sprite renderer, the kind's pooled component
// (BlockData, Mine, Mineral, EffectZone) and a LevelObjectDisabler, so that every
// kind retires at the top of the play area. Every ground block also carries a
// BlockSpriteSwapper and a BlockDamager (its damage stages and its breaking), and
// the heat zone a HeatZoneDamageData (the heat it adds; the slow zone has none).
//
// The look and the data are arguments: the game passes the art library's sprites
// and its data assets; tests pass nothing and get the same objects without
// pictures or data (blocks and zones of no heat, minerals worth 0, blocks that
// break announcing nothing).

#include "engine/render/Sprite.h"
#include "src/generation/GenerationInstaller.h"

#include <vector>

namespace Corvane::Data {
class GroundBlockConfig;
class GroundBlockSprites;
class MineralData;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

struct LevelObjectLooks {
  /// One ground block template per sprite, a family each ("GroundBlockA",
  /// "GroundBlockB", ...; the pool numbers its copies "GroundBlockA17"); none: one
  /// family without a picture ("GroundBlock").
  std::vector<engine::SpritePtr> groundBlocks;
  engine::SpritePtr trap;
  engine::SpritePtr lowIncomeMineral;
  engine::SpritePtr mediumIncomeMineral;
  engine::SpritePtr highIncomeMineral;
  engine::SpritePtr heatZone;
  engine::SpritePtr slowZone;
};

struct LevelObjectData {
  /// The type of each ground block family, in the order of
  /// LevelObjectLooks::groundBlocks (the one family without a picture takes the
  /// first); a family without an entry has none.
  std::vector<Data::GroundBlockConfig*> groundBlockConfigs;
  /// The damage stage sprites, on every block's BlockSpriteSwapper.
  Data::GroundBlockSprites* groundBlockSprites = nullptr;
  /// Raised by every block's BlockDamager when the block breaks.
  Events::GameEvent* onGroundBlockDestroyed = nullptr;
  Data::MineralData* lowIncomeMineral = nullptr;
  Data::MineralData* mediumIncomeMineral = nullptr;
  Data::MineralData* highIncomeMineral = nullptr;
  /// Heat per second of the heat zone (its HeatZoneDamageData).
  float heatZoneDamage = 0.0f;
};

/// The level object templates with these looks and data.
LevelObjectTemplates MakeLevelObjectTemplates(const LevelObjectLooks& looks = {}, const LevelObjectData& data = {});

}  // namespace Corvane
