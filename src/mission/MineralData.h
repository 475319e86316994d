#pragma once
// MineralData: one kind of mineral (a data asset, one per income tier, alive for
// the whole run). Its value is what collecting one adds to the mission bounty.

#include "engine/asset/Asset.h"
#include "engine/render/Sprite.h"

namespace Corvane::Data {

class MineralData : public engine::Asset {
 public:
  // -- Authored fields --
  int value = 0;
  /// The mineral's picture (for tools; nothing in the game reads it).
  engine::SpritePtr sprite;

  int Value() const { return value; }
  void SetValue(int v) { value = v; }
  const engine::SpritePtr& Sprite() const { return sprite; }
  void SetSprite(engine::SpritePtr s) { sprite = std::move(s); }
};

}  // namespace Corvane::Data
