/*
 * Selects the trap rules in force by writing one entry of an authored list into a shared record.
 */
#include "src/generation/TrapGenerationRuleSwapper.h"

#include "src/core/Records.h"

namespace Corvane {

void TrapGenerationRuleSwapper::Reset() {
  currentRuleIndex = 0;
  // With no entries, the record keeps its current trap rules.
  if (!trapGenerationRules.empty()) currentGenerationRules->SetTrapRules(trapGenerationRules.front());
}

void TrapGenerationRuleSwapper::SetNextRule() {
  StepThrough(trapGenerationRules, [this](Data::TrapGenerationRules* rule) { currentGenerationRules->SetTrapRules(rule); });
}

}  // namespace Corvane
