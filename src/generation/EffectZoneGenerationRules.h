#pragma once
// EffectZoneGenerationRules: how many heat or slow zones a new level section gets,
// their sizes in cells and their spacing. A data asset authored in the "Level
// Generation" group; lives for the whole run. The lists of these rules belong to
// the biomes (BiomeConfig); EffectZoneGenerationRuleSwapper writes the one in
// force into CurrentGenerationRules and EffectZoneGenerator reads it for every new
// section.

#include "engine/asset/Asset.h"
#include "engine/scene/Template.h"
#include "src/core/SharedEnums.h"

namespace Corvane::Data {

class EffectZoneGenerationRules : public engine::Asset {
 public:
  // -- Authored fields --
  /// Type of the zones these rules produce (chooses the heat or the slow pool).
  EffectZoneType zoneType = EffectZoneType::Heat;
  /// Number of zones per section, inclusive range.
  int minNumberOfZones = 0;
  int maxNumberOfZones = 0;
  /// Zone width in cells, inclusive range.
  int minWidth = 0;
  int maxWidth = 0;
  /// Zone height in cells, inclusive range.
  int minHeight = 0;
  int maxHeight = 0;
  /// Minimum distance between zones, in cells.
  int minDistanceBetweenZones = 0;
  /// Template of the zone; kept for the designers, the generator takes its zones
  /// from the heat and slow pools.
  engine::Template zonePrefab;

  EffectZoneType ZoneType() const { return zoneType; }
  int MinNumberOfZones() const { return minNumberOfZones; }
  int MaxNumberOfZones() const { return maxNumberOfZones; }
  int MinWidth() const { return minWidth; }
  int MaxWidth() const { return maxWidth; }
  int MinHeight() const { return minHeight; }
  int MaxHeight() const { return maxHeight; }
  int MinDistanceBetweenZones() const { return minDistanceBetweenZones; }
  const engine::Template& ZonePrefab() const { return zonePrefab; }
};

}  // namespace Corvane::Data
