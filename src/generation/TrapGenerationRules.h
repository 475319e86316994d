#pragma once
// TrapGenerationRules: how many traps (mines) a new level section gets and how far
// apart they stay. A data asset authored in the "Level Generation" group; lives for
// the whole run. TrapGenerationRuleSwapper writes the one in force into
// CurrentGenerationRules; TrapGenerator reads it for every new section.

#include "engine/asset/Asset.h"

namespace Corvane::Data {

class TrapGenerationRules : public engine::Asset {
 public:
  // -- Authored fields --
  /// Minimum number of traps per section (inclusive).
  int minNumberOfTraps = 0;
  /// Maximum number of traps per section (inclusive).
  int maxNumberOfTraps = 0;
  /// Radius of the free-space test around a new trap, in world units.
  float minDistanceBetweenTraps = 0.0f;

  int MinNumberOfTraps() const { return minNumberOfTraps; }
  int MaxNumberOfTraps() const { return maxNumberOfTraps; }
  float MinDistanceBetweenTraps() const { return minDistanceBetweenTraps; }
};

}  // namespace Corvane::Data
