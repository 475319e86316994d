#pragma once
// BlockData: the component on every ground block. A pooled object (one of the
// ground block pool, created at start-up, never destroyed); while retired it rests
// under the "GroundBlockHolder" object, to which it returns 0.001 s after each
// deactivation (PooledLevelObject). It names the block's type (its
// GroundBlockConfig), whose heat the drill takes while drilling it; the damage and
// its pictures are BlockDamager's and BlockSpriteSwapper's, on the same object.

#include "src/core/PooledLevelObject.h"
#include "src/mission/GroundBlockConfig.h"

namespace Corvane {

class BlockData : public PooledLevelObject {
 public:
  /// Tag of the object ground blocks rest under.
  static constexpr std::string_view HolderTagName = "GroundBlockHolder";

  // -- Authored fields (on the block's template) --
  Data::GroundBlockConfig* blockData = nullptr;

  /// The type's heat per second; 0 for a block without a type.
  float HeatPerSecond() const { return blockData != nullptr ? blockData->HeatPerSecond() : 0.0f; }

  std::string_view HolderTag() const override { return HolderTagName; }
};

}  // namespace Corvane
