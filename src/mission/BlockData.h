#pragma once
// BlockData: the component on every ground block. A pooled object (one of the
// ground block pool, created at start-up, never destroyed); while retired it rests
// under the "GroundBlockHolder" object, to which it returns 0.001 s after each
// deactivation (PooledLevelObject). The block's type and its drilling behaviour
// belong here as they are built.

#include "src/core/PooledLevelObject.h"

namespace Corvane {

class BlockData : public PooledLevelObject {
 public:
  /// Tag of the object ground blocks rest under.
  static constexpr std::string_view HolderTagName = "GroundBlockHolder";

  std::string_view HolderTag() const override { return HolderTagName; }
};

}  // namespace Corvane
