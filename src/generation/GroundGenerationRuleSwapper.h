#pragma once
// GroundGenerationRuleSwapper: steps the ground rules in force
// (CurrentGenerationRules::GroundRules) through its authored list, easiest first.
// Reset: index 0 and the first rule (the list must hold at least one). SetNextRule:
// index + 1; at or past the end the swapper disables itself and the last rule
// stays in force. See GenerationRuleSwapper for when they are called.

#include "src/generation/GenerationRuleSwapper.h"

#include <vector>

namespace Corvane::Data {
class GroundGenerationRules;
}

namespace Corvane {

class GroundGenerationRuleSwapper : public GenerationRuleSwapper {
 public:
  /// Authored: the rules, easiest first; at least one.
  std::vector<Data::GroundGenerationRules*> groundGenerationRules;

  void SetNextRule() override;
  void Reset() override;
};

}  // namespace Corvane
