#pragma once
// The templates of the pooled level objects a section is filled with: ground
// blocks (one per block family), traps, minerals of three tiers and heat and slow
// zones. Each is a 1 x 1 box collider on its kind's layer ("Ground", "Trap",
// "Mineral", "EffectZone"), a sprite renderer, the kind's pooled component
// (BlockData, Mine, Mineral, EffectZone) and a LevelObjectDisabler, so that every
// kind retires at the top of the play area.
//
// The look is an argument: the game passes the art library's sprites; tests pass
// nothing and get the same objects without pictures.

#include "engine/render/Sprite.h"
#include "src/generation/GenerationInstaller.h"

#include <vector>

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

/// The level object templates with these looks.
LevelObjectTemplates MakeLevelObjectTemplates(const LevelObjectLooks& looks = {});

}  // namespace Corvane
