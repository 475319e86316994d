#pragma once
// Mine: the component on every trap. A pooled object (created at start-up, never
// destroyed); while retired it rests under the "TrapHolder" object, to which it
// returns 0.001 s after each deactivation (PooledLevelObject). It is the
// ICollidable the drill's collision resolver finds on trap objects (tagged "Trap").

#include "src/core/ICollidable.h"
#include "src/core/PooledLevelObject.h"

namespace Corvane {

class Mine : public PooledLevelObject, public ICollidable {
 public:
  /// Tag of the object traps rest under.
  static constexpr std::string_view HolderTagName = "TrapHolder";

  std::string_view HolderTag() const override { return HolderTagName; }

 protected:
  engine::GameObject& CollidableObject() const override { return gameObject(); }
};

}  // namespace Corvane
