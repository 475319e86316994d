#pragma once
// MineralGenerationRules: how many minerals a new level section tries to get, how
// far apart they stay and which income tier each one is. A data asset authored in
// the "Level Generation" group; lives for the whole run.
// MineralGenerationRuleSwapper writes the one in force into CurrentGenerationRules;
// MineralGenerator reads it for every new section.
//
// The tier is one roll t in [0, 100]: high when t < chanceToGenerateHighIncomeMineral,
// else medium when t < chanceToGenerateMediumIncomeMineral, else low. So the two
// chances are thresholds (high 10, medium 40: 10 % high, 30 % medium, 60 % low).

#include "engine/asset/Asset.h"

namespace Corvane::Data {

class MineralGenerationRules : public engine::Asset {
 public:
  // -- Authored fields --
  /// Minimum number of minerals per section; kept for the designers, the
  /// generator does not read it.
  int minNumberOfMinerals = 0;
  /// Number of minerals the generator tries to place per section.
  int maxNumberOfMinerals = 0;
  /// Radius of the free-space test around a new mineral, in world units.
  float minDistanceBetweenMinerals = 0.0f;
  /// Chance of a low income mineral; not read (low is what the roll leaves).
  float chanceToGenerateLowIncomeMineral = 0.0f;
  /// Upper threshold of the medium tier on the 0..100 roll.
  float chanceToGenerateMediumIncomeMineral = 0.0f;
  /// Upper threshold of the high tier on the 0..100 roll (tested first).
  float chanceToGenerateHighIncomeMineral = 0.0f;

  int MinNumberOfMinerals() const { return minNumberOfMinerals; }
  int MaxNumberOfMinerals() const { return maxNumberOfMinerals; }
  float MinDistanceBetweenMinerals() const { return minDistanceBetweenMinerals; }
  float ChanceToGenerateLowIncomeMineral() const { return chanceToGenerateLowIncomeMineral; }
  float ChanceToGenerateMediumIncomeMineral() const { return chanceToGenerateMediumIncomeMineral; }
  float ChanceToGenerateHighIncomeMineral() const { return chanceToGenerateHighIncomeMineral; }
};

}  // namespace Corvane::Data
