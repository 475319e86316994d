#pragma once
// BlockSpriteSwapper: the pictures of one ground block's damage stages. On every
// ground block, next to its BlockData and BlockDamager (which calls SwapSprite as
// the block's health falls, and with None each time the block is lent again).
//
// On creation (Awake) it takes the sprite renderer of its object and reads the
// name of the sprite the renderer shows, the one authored on the block's
// template: "block_1" to "block_4" choose family 0 to 3 of groundBlockSprites,
// and that family's entries 0..3 become the None, Low, Medium and High sprites.
// The family is kept for the block's whole life, across every reuse from its pool.
//
// Faults, each one error line at creation, after which SwapSprite leaves the
// renderer alone (the block keeps the picture it has):
//   - a sprite name other than "block_1".."block_4" (or no sprite);
//   - an asset with fewer than four families, or fewer than four sprites in the
//     family chosen;
//   - no sprite renderer on the object.
// A swapper without groundBlockSprites has no stages to show and stays quiet:
// level objects made without pictures (tools, tests of the generation) use it so.

#include "engine/object/Component.h"
#include "engine/object/Weak.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <string_view>

namespace engine {
class SpriteRenderer;
}

namespace Corvane::Data {
class GroundBlockSprites;
}

namespace Corvane {

/// How damaged a block looks; the number is its stage in a sprite family.
enum class BlockDamageAmount : std::int32_t { None = 0, Low = 1, Medium = 2, High = 3 };

class BlockSpriteSwapper : public engine::Component {
 public:
  // -- Authored fields --
  /// The stage sprites of every block family.
  Data::GroundBlockSprites* groundBlockSprites = nullptr;

  /// Shows the sprite of that stage on the block's renderer.
  void SwapSprite(BlockDamageAmount damageAmount);

  /// The family chosen on creation (0..3), or -1 when none could be.
  int Family() const { return family_; }
  /// The sprite shown for a stage; empty when no family was chosen.
  const engine::SpritePtr& StageSprite(BlockDamageAmount damageAmount) const;

  /// "block_1".."block_4" -> 0..3; any other name -> -1.
  static int FamilyOfSpriteName(std::string_view spriteName);

 protected:
  void Awake() override;

 private:
  /// The stage sprites of the family named by the renderer's sprite, or a fault line.
  void TakeStageSprites();

  engine::Weak<engine::SpriteRenderer> blockRenderer;
  engine::SpritePtr noDamageSprite;
  engine::SpritePtr lowDamageSprite;
  engine::SpritePtr mediumDamageSprite;
  engine::SpritePtr highDamageSprite;
  int family_ = -1;
};

}  // namespace Corvane
