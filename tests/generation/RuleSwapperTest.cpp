// Rule progression: the swappers step through their lists, hold the last rule,
// reset to the first, and the effect-zone swapper follows the active biome.
#include "GenerationTestSupport.h"

#include "src/core/GameEvent.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/EffectZoneGenerationRuleSwapper.h"
#include "src/generation/EffectZoneGenerationRules.h"
#include "src/generation/GroundGenerationRuleSwapper.h"
#include "src/generation/GroundGenerationRules.h"
#include "src/generation/MineralGenerationRuleSwapper.h"
#include "src/generation/MineralGenerationRules.h"
#include "src/generation/TrapGenerationRuleSwapper.h"
#include "src/generation/TrapGenerationRules.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace {

// Steps a swapper with three rules through four thresholds, then resets it.
template <class Rule, class Swapper, class ListOf, class InForce>
void StepsThroughThreeRules(const char* kind, ListOf listOf, InForce inForce) {
  engine::Engine engine;
  LevelGenerationRig rig{engine, generation_test::StillSections()};
  // The swapper is looked up by its type on the rig's own object, so the instance under test is
  // the one already connected to the threshold event.
  Swapper& swapper = *rig.levelGeneration->GetComponent<Swapper>();
  std::vector<Rule*> rules;
  for (int i = 1; i <= 3; ++i) rules.push_back(&engine.assets().Create<Rule>(std::string(kind) + std::to_string(i)));
  // listOf has to return a reference to the swapper's member; with a copy, this assignment would
  // be lost. It must also happen before Start, since the reset in the first frame is what puts
  // rules[0] in force.
  listOf(swapper) = rules;

  rig.Start();  // the first frame resets every swapper
  EXPECT_EQ(inForce(*rig.currentGenerationRules), rules[0]) << kind;
  std::vector<Rule*> seen;
  for (int threshold = 0; threshold < 4; ++threshold) {
    rig.onMissionTimerThresholdReached->Raise();
    seen.push_back(inForce(*rig.currentGenerationRules));
  }
  // Index 1 gives rules[1] and index 2 gives rules[2]. The third threshold moves the index to 3,
  // past the end, so the rule in force is left alone and the swapper disables itself. The fourth
  // changes nothing but the index, which ends at 4.
  EXPECT_EQ(seen, (std::vector<Rule*>{rules[1], rules[2], rules[2], rules[2]})) << kind;
  EXPECT_FALSE(swapper.Enabled()) << kind << ": past the end the swapper switches itself off";
  EXPECT_EQ(swapper.CurrentRuleIndex(), 4) << kind << ": still counting while disabled";

  swapper.Reset();
  EXPECT_EQ(inForce(*rig.currentGenerationRules), rules[0]) << kind;
  EXPECT_EQ(swapper.CurrentRuleIndex(), 0);
  // One step after the reset must lead to rules[1]; an index left at 4 would have kept the swapper
  // past the end of its list.
  rig.onMissionTimerThresholdReached->Raise();
  EXPECT_EQ(inForce(*rig.currentGenerationRules), rules[1]) << kind << ": a disabled swapper still answers";
}

// The three swappers share no common test interface, so each call passes one lambda for the rule
// list and one for the rule in force. The explicit auto& return type matters: a plain lambda would
// return a copy of the list. Each call builds its own engine, so no state carries over.
TEST(RuleSwapperTest, GroundTrapAndMineralSwappersStepHoldTheLastRuleAndReset) {
  StepsThroughThreeRules<Data::GroundGenerationRules, GroundGenerationRuleSwapper>(
      "Ground", [](GroundGenerationRuleSwapper& s) -> auto& { return s.groundGenerationRules; },
      [](const Data::CurrentGenerationRules& r) { return r.GroundRules(); });
  StepsThroughThreeRules<Data::TrapGenerationRules, TrapGenerationRuleSwapper>(
      "Trap", [](TrapGenerationRuleSwapper& s) -> auto& { return s.trapGenerationRules; },
      [](const Data::CurrentGenerationRules& r) { return r.TrapRules(); });
  StepsThroughThreeRules<Data::MineralGenerationRules, MineralGenerationRuleSwapper>(
      "Mineral", [](MineralGenerationRuleSwapper& s) -> auto& { return s.mineralGenerationRules; },
      [](const Data::CurrentGenerationRules& r) { return r.MineralRules(); });
}

// Here the rule list comes from the active biome and not from the swapper's own setup. Each
// SetBiomeConfig call takes effect at once, without a frame in between: it loads the new list,
// returns to index 0 and puts the first rule in force, or null if the list is empty.
TEST(RuleSwapperTest, TheEffectZoneSwapperFollowsTheActiveBiome) {
  engine::Engine engine;
  LevelGenerationRig rig{engine, generation_test::StillSections()};
  auto& assets = engine.assets();
  auto& calm = assets.Create<Data::EffectZoneGenerationRules>("Calm");
  auto& hot = assets.Create<Data::EffectZoneGenerationRules>("Hot");
  auto& other = assets.Create<Data::EffectZoneGenerationRules>("Other");
  auto& lava = assets.Create<Data::BiomeConfig>("Lava", [&](Data::BiomeConfig& b) {
    b.effectZoneGenerationRules = {&calm, &hot};
  });
  auto& ice = assets.Create<Data::BiomeConfig>("Ice", [&](Data::BiomeConfig& b) { b.effectZoneGenerationRules = {&other}; });
  auto& barren = assets.Create<Data::BiomeConfig>("Barren");
  rig.Start();

  rig.activeBiome->SetBiomeConfig(&lava);
  EXPECT_EQ(rig.currentGenerationRules->EffectZoneRules(), &calm);
  // Without the copy, the second threshold below would find a third entry and switch to other
  // instead of staying on hot.
  lava.effectZoneGenerationRules.push_back(&other);  // the swapper works on its own copy
  rig.onMissionTimerThresholdReached->Raise();
  EXPECT_EQ(rig.currentGenerationRules->EffectZoneRules(), &hot);
  rig.onMissionTimerThresholdReached->Raise();
  EXPECT_EQ(rig.currentGenerationRules->EffectZoneRules(), &hot) << "the last rule stays";
  EXPECT_FALSE(rig.effectZoneRuleSwapper->Enabled());

  // The swapper has just run past the end of the lava list and disabled itself, so this also shows
  // that a new biome is picked up in that state.
  rig.activeBiome->SetBiomeConfig(&ice);  // a new pick in the hangar
  EXPECT_EQ(rig.currentGenerationRules->EffectZoneRules(), &other);
  EXPECT_EQ(rig.effectZoneRuleSwapper->CurrentRuleIndex(), 0);

  rig.activeBiome->SetBiomeConfig(&barren);
  EXPECT_EQ(rig.currentGenerationRules->EffectZoneRules(), nullptr) << "no rules: no zones";
  // With an empty list the index must not move, unlike a list that has run out, where thresholds
  // go on being counted.
  rig.onMissionTimerThresholdReached->Raise();
  EXPECT_EQ(rig.currentGenerationRules->EffectZoneRules(), nullptr);
  EXPECT_EQ(rig.effectZoneRuleSwapper->CurrentRuleIndex(), 0) << "steps are ignored without rules";
}

}  // namespace
