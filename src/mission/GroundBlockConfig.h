#pragma once
// GroundBlockConfig: one type of ground block (a data asset, one per block
// family, alive for the whole run). Its heat is what drilling a block of this type
// adds to the drill per second, before the shield takes its part.

#include "engine/asset/Asset.h"
#include "engine/render/Sprite.h"

namespace Corvane::Data {

class GroundBlockConfig : public engine::Asset {
 public:
  // -- Authored fields --
  float heatPerSecond = 0.0f;
  /// The block's picture (for tools; nothing in the game reads it).
  engine::SpritePtr sprite;

  float HeatPerSecond() const { return heatPerSecond; }
  const engine::SpritePtr& Sprite() const { return sprite; }
};

}  // namespace Corvane::Data
