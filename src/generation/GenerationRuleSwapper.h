#pragma once
// GenerationRuleSwapper: the base of the four rule swappers (ground, traps,
// minerals, effect zones). A swapper holds an ordered list of rule assets, easiest
// first, and writes the one in force into CurrentGenerationRules; the generators
// read it for every new section, so a switch applies from the next section.
//
// Lives in the main scene. On its first frame (Start) it calls Reset. SetNextRule
// is the response to onMissionTimerThresholdReached; Reset the response to the
// start of a mission. Past the end of its list a swapper disables itself and keeps
// the last rule; a disabled swapper still answers both calls.
//
// The base versions only count: SetNextRule adds 1 to currentRuleIndex, Reset
// sets it to 0. Each derived swapper replaces both.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <cstddef>
#include <vector>

namespace Corvane::Data {
class CurrentGenerationRules;
}

namespace Corvane {

class GenerationRuleSwapper : public engine::Component {
 public:
  /// Authored: the record that receives the rules in force.
  Data::CurrentGenerationRules* currentGenerationRules = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("currentGenerationRules", currentGenerationRules);
  }

  /// Steps to the next rule of the list.
  virtual void SetNextRule() { ++currentRuleIndex; }
  /// Goes back to the first rule.
  virtual void Reset() { currentRuleIndex = 0; }

  /// Index of the rule in force in the swapper's list.
  int CurrentRuleIndex() const { return currentRuleIndex; }

 protected:
  GenerationRuleSwapper() = default;  // only the derived swappers are components

  void Start() override { Reset(); }

  /// Writes the list's rule at currentRuleIndex + 1 with write, or, at or past the
  /// end, disables the swapper and writes nothing. Adds 1 to the index either way.
  template <class Rule, class Write>
  void StepThrough(const std::vector<Rule*>& list, Write&& write) {
    ++currentRuleIndex;
    if (currentRuleIndex < 0 || static_cast<std::size_t>(currentRuleIndex) >= list.size()) {
      SetEnabled(false);
      return;
    }
    write(list[static_cast<std::size_t>(currentRuleIndex)]);
  }

  int currentRuleIndex = 0;
};

}  // namespace Corvane
