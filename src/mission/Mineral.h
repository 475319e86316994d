#pragma once
// Mineral: the component on every mineral (all three income tiers). A pooled
// object (created at start-up, never destroyed); while retired it rests under the
// "MineralHolder" object, to which it returns 0.001 s after each deactivation
// (PooledLevelObject). Without a holder it logs "Null reference while trying to
// reparent <name>" and stays where it is. It is the ICollidable the drill's
// collision resolver finds on mineral objects (tagged "Mineral"); its
// MineralData (authored on the tier's template) says what collecting it is worth.

#include "src/core/ICollidable.h"
#include "src/core/PooledLevelObject.h"
#include "src/mission/MineralData.h"

namespace Corvane {

class Mineral : public PooledLevelObject, public ICollidable {
 public:
  /// Tag of the object minerals rest under.
  static constexpr std::string_view HolderTagName = "MineralHolder";

  // -- Authored fields (on the tier's template) --
  Data::MineralData* mineralData = nullptr;

  Data::MineralData* MineralData() const { return mineralData; }

  std::string_view HolderTag() const override { return HolderTagName; }

 protected:
  engine::GameObject& CollidableObject() const override { return gameObject(); }
  void OnHolderMissing() override;
};

}  // namespace Corvane
