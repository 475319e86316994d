/*
 * Puts one entry of an authored list of mineral rules in force by writing it into a shared record.
 */
#include "src/generation/MineralGenerationRuleSwapper.h"

#include "src/core/Records.h"

namespace Corvane {

void MineralGenerationRuleSwapper::Reset() {
  currentRuleIndex = 0;
  // An empty list leaves the rules already in the record untouched.
  if (!mineralGenerationRules.empty()) currentGenerationRules->SetMineralRules(mineralGenerationRules.front());
}

void MineralGenerationRuleSwapper::SetNextRule() {
  StepThrough(mineralGenerationRules, [this](Data::MineralGenerationRules* rule) { currentGenerationRules->SetMineralRules(rule); });
}

}  // namespace Corvane
