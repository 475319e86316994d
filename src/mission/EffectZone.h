#pragma once
// EffectZone: the component on every heat or slow zone. A pooled object (created
// at start-up, never destroyed); while retired it rests under the
// "EffectZoneHolder" object, to which it returns 0.001 s after each deactivation
// (PooledLevelObject). The zone's type is authored on its template; the effect-zone
// detector reads it to decide what the zone does to the drill.

#include "src/core/PooledLevelObject.h"
#include "src/core/SharedEnums.h"

namespace Corvane {

class EffectZone : public PooledLevelObject {
 public:
  /// Tag of the object effect zones rest under.
  static constexpr std::string_view HolderTagName = "EffectZoneHolder";

  /// Authored: what the zone does (heat or slow).
  EffectZoneType zoneType = EffectZoneType::Heat;

  EffectZoneType ZoneType() const { return zoneType; }
  void SetZoneType(EffectZoneType type) { zoneType = type; }

  std::string_view HolderTag() const override { return HolderTagName; }
};

}  // namespace Corvane
