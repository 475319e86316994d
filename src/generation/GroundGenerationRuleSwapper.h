#pragma once
// GroundGenerationRuleSwapper: steps the ground rules in force
// (CurrentGenerationRules::GroundRules) through its authored list, easiest first.
// Reset: index 0 and the first rule (the list must hold at least one). SetNextRule:
// index + 1; at or past the end the swapper disables itself and the last rule
// stays in force. See GenerationRuleSwapper for when they are called.

#include "engine/object/ReferenceCheck.h"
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

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    GenerationRuleSwapper::ValidateReferences(check);
    check.RequireEach("groundGenerationRules", groundGenerationRules);
  }

  void SetNextRule() override;
  void Reset() override;
};

}  // namespace Corvane
