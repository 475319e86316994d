#pragma once
// GenerationRuleLists: the rule assets of content/generation/rules.json, in the
// order the rule swappers step through them (easiest first), and the mission-time
// thresholds that step them. The assets live in the engine's asset registry; this
// value only points at them, ready to be handed to the swappers.

#include <vector>

namespace Corvane::Data {
class GroundGenerationRules;
class TrapGenerationRules;
class MineralGenerationRules;
class MissionTimerThresholds;
}  // namespace Corvane::Data

namespace Corvane {

struct GenerationRuleLists {
  /// For GroundGenerationRuleSwapper::groundGenerationRules.
  std::vector<Data::GroundGenerationRules*> ground;
  /// For TrapGenerationRuleSwapper::trapGenerationRules.
  std::vector<Data::TrapGenerationRules*> traps;
  /// For MineralGenerationRuleSwapper::mineralGenerationRules.
  std::vector<Data::MineralGenerationRules*> minerals;
  /// Seconds of mission time at which every swapper steps, ascending.
  Data::MissionTimerThresholds* thresholds = nullptr;
};

}  // namespace Corvane
