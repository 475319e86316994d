/*
 * Puts the list's first rule in force on Reset and leaves advancing, end check included, to
 * StepThrough; an empty list leaves the record untouched.
 */
#include "src/generation/GroundGenerationRuleSwapper.h"

#include "src/core/Records.h"

namespace Corvane {

void GroundGenerationRuleSwapper::Reset() {
  currentRuleIndex = 0;
  if (!groundGenerationRules.empty()) currentGenerationRules->SetGroundRules(groundGenerationRules.front());
}

void GroundGenerationRuleSwapper::SetNextRule() {
  StepThrough(groundGenerationRules, [this](Data::GroundGenerationRules* rule) { currentGenerationRules->SetGroundRules(rule); });
}

}  // namespace Corvane
