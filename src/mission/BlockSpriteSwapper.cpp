/*
 * Picks a block's four stage pictures once, from the name of the sprite its renderer starts with,
 * and later switches between them on request. family_ ties the two halves together: it is set only
 * after every check has passed, and while it is negative a swap does nothing.
 */
#include "src/mission/BlockSpriteSwapper.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/MissingReference.h"
#include "src/mission/GroundBlockSprites.h"

#include <array>

namespace Corvane {

int BlockSpriteSwapper::FamilyOfSpriteName(std::string_view spriteName) {
  static constexpr std::array<std::string_view, Data::GroundBlockSprites::FamilyCount> names{
      "block_1", "block_2", "block_3", "block_4"};
  // The position in the list is the family number, so the order of the names matters. The whole
  // name must match: "block_3" gives 2, while "block_30" gives -1.
  for (std::size_t family = 0; family < names.size(); ++family) {
    if (spriteName == names[family]) return static_cast<int>(family);
  }
  return -1;
}

void BlockSpriteSwapper::Awake() {
  // The renderer has to be held before the stage sprites are taken, since their family comes from
  // the sprite it shows.
  blockRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  TakeStageSprites();
}

void BlockSpriteSwapper::TakeStageSprites() {
  if (groundBlockSprites == nullptr) return;  // a block without pictures
  const engine::SpriteRenderer* renderer = blockRenderer.Get();
  if (renderer == nullptr) {
    engine::log::Error("BlockSpriteSwapper on \"{0}\": no sprite renderer; its damage stages are not shown",
                       gameObject().Name());
    return;
  }
  // The name must be read before the first swap, because SwapSprite replaces the sprite it comes
  // from.
  const std::string_view spriteName = renderer->Sprite() ? std::string_view(renderer->Sprite()->name) : "";
  const int family = FamilyOfSpriteName(spriteName);
  if (family < 0) {
    engine::log::Error(
        "BlockSpriteSwapper on \"{0}\": sprite \"{1}\" names no block family (block_1 to block_4); its damage "
        "stages are not shown",
        gameObject().Name(), spriteName);
    return;
  }
  const auto& families = groundBlockSprites->Data();
  const auto index = static_cast<std::size_t>(family);
  // The number of families is tested first, so families[index] is reached only when that entry
  // exists. The error message repeats the guard for the same reason.
  if (families.size() < Data::GroundBlockSprites::FamilyCount ||
      families[index].Sprites().size() < Data::GroundBlockSprites::StageCount) {
    engine::log::Error(
        "BlockSpriteSwapper on \"{0}\": {1} holds {2} families and {3} sprites for \"{4}\" (4 of each are "
        "needed); its damage stages are not shown",
        gameObject().Name(), groundBlockSprites->Name(), families.size(),
        index < families.size() ? families[index].Sprites().size() : 0, spriteName);
    return;
  }
  const auto& sprites = families[index].Sprites();
  // The position in the family equals the stage's number in BlockDamageAmount, so reordering the
  // asset's sprites changes which stage each one stands for.
  noDamageSprite = sprites[0];
  lowDamageSprite = sprites[1];
  mediumDamageSprite = sprites[2];
  highDamageSprite = sprites[3];
  family_ = family;
}

// The result refers to a member of this swapper, so it must not be kept longer than the swapper
// lives. None leaves the switch and gets the undamaged sprite.
const engine::SpritePtr& BlockSpriteSwapper::StageSprite(BlockDamageAmount damageAmount) const {
  switch (damageAmount) {
    case BlockDamageAmount::Low: return lowDamageSprite;
    case BlockDamageAmount::Medium: return mediumDamageSprite;
    case BlockDamageAmount::High: return highDamageSprite;
    case BlockDamageAmount::None: break;
  }
  return noDamageSprite;
}

void BlockSpriteSwapper::SwapSprite(BlockDamageAmount damageAmount) {
  if (family_ < 0) return;  // no stages (reported on creation, or a block without pictures)
  engine::SpriteRenderer* renderer = blockRenderer.Get();
  if (!ReferencePresent(*this, renderer, "blockRenderer", "showing the damage stage")) return;
  renderer->SetSprite(StageSprite(damageAmount));
}

}  // namespace Corvane
