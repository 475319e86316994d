#pragma once
// EffectZoneGenerator: phase 7 (EffectZones) of the generation chain. Generate
// (bound to onMineralsGenerated) places between minNumberOfZones and
// maxNumberOfZones heat or slow zones (the effect-zone rules in force; their
// zoneType picks the pool) and publishes the section with phase EffectZones,
// which raises onEffectZonesGenerated. With no effect-zone rules in force (the
// biome has none) it raises onEffectZonesGenerated at once and places nothing.
//
// Per zone, a width w and a height h in cells are drawn once, then at most
// numberOfAttempts candidate centres: column x in [w/2, columns − w/2), row y in
// [h/2, rows − h/2) (integer halves), centre (P.x + x, P.y − y). A candidate is
// refused when CheckIfOtherZonesAreWithinRestrictedRange finds a zone too close;
// an accepted one gets a zone from the pool scaled to (w, h, 1). Zones do not use
// or occupy cells. A zone whose attempts all fail is dropped, and so is one for
// which the pool has nothing left.

#include "engine/math/Vector.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/physics/Layers.h"
#include "src/generation/LevelObjectGenerator.h"

#include <array>

namespace engine {
class Collider2D;
}
namespace Corvane::Data {
class ObjectPool;
}

namespace Corvane {

class EffectZoneGenerator : public LevelObjectGenerator {
 public:
  /// World bounds of the spacing test: the level's walls and the band of rows
  /// around a new section.
  static constexpr float MinX = -3.0f;
  static constexpr float MaxX = 3.0f;
  static constexpr float MaxY = -7.8f;
  static constexpr float MinY = -19.8f;

  // -- Authored fields --
  Data::ObjectPool* heatZonePool = nullptr;
  Data::ObjectPool* slowZonePool = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    LevelObjectGenerator::ValidateReferences(check);
    check.Require("heatZonePool", heatZonePool);
    check.Require("slowZonePool", slowZonePool);
  }
  /// Layers searched for zones around a new zone.
  engine::LayerMask effectZoneLayerMask;
  /// Attempts per zone before it is dropped.
  int numberOfAttempts = 10;

  void Generate() override;

  /// The zone spacing test for a zone of width × height centred at targetPosition:
  /// true when another zone (a collider on effectZoneLayerMask) is too close.
  /// With a = height/2, e = width/2 and m = mindDistanceToOtherZones/2, four
  /// axis-aligned boxes are queried in turn, stopping at the first that finds
  /// anything: above, centred (x, y + m + a), sized (width + 2, height − 0.01);
  /// below, centred (x, y − (m + a)), same size; right, centred (x + e + m, y),
  /// sized (width − 0.01, height + 2); left, centred (x − (e + m), y), same size.
  /// A side is skipped when the zone's edge lies on that side's bound (MaxY, MinY,
  /// MaxX, MinX, compared with engine::Approximately), so a zone touching a wall
  /// does not look beyond it. The 0.01 keeps Box2D's polygon skin from reaching
  /// a neighbour that only touches. Public for tools and tests.
  bool CheckIfOtherZonesAreWithinRestrictedRange(engine::Vector2 targetPosition, int mindDistanceToOtherZones,
                                                 float width, float height);

 private:
  std::array<engine::Collider2D*, 1> hitColliders{};  // result buffer of the spacing queries
};

}  // namespace Corvane
