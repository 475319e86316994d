#pragma once
// GroundBlockSprites: the damage-stage pictures of every ground block family (a
// data asset, one for the game, alive for the whole run). Each block's
// BlockSpriteSwapper takes its four stage sprites from it when the block is
// created, choosing the family by the name of the sprite the block was authored
// with:
//
//   family 0: "block_1"   family 1: "block_2"   family 2: "block_3"   family 3: "block_4"
//
// and inside a family, entries 0..3 are the None, Low, Medium and High stages
// (in the game's art "block_N", "block_N_damage_1", "_damage_2", "_damage_3").
// Only the first four families and the first four sprites of each are read.

#include "engine/asset/Asset.h"
#include "engine/render/Sprite.h"

#include <cstddef>
#include <vector>

namespace Corvane::Data {

class GroundBlockSprites : public engine::Asset {
 public:
  /// Families read, and sprites read per family.
  static constexpr std::size_t FamilyCount = 4;
  static constexpr std::size_t StageCount = 4;

  /// The stage sprites of one block family, undamaged first.
  struct SpriteData {
    std::vector<engine::SpritePtr> sprites;

    const std::vector<engine::SpritePtr>& Sprites() const { return sprites; }
  };

  // -- Authored fields --
  /// One entry per family, in the order above.
  std::vector<SpriteData> spriteData;

  const std::vector<SpriteData>& Data() const { return spriteData; }
};

}  // namespace Corvane::Data
