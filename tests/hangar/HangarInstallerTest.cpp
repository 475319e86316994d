// The installer sets every authored reference of the hangar, and a roster entry
// without its upgrade config is refused by the reference check, naming the field.
#include "HangarTestSupport.h"

#include "engine/object/ReferenceCheck.h"

using namespace Corvane;
using hangar_testing::HangarTest;

namespace {

std::vector<engine::ReferenceFault> FaultsOf(engine::World& world) {
  const std::vector<engine::GameObject*> roots = world.RootObjects(nullptr);
  return engine::ValidateTrees(roots);
}

TEST_F(HangarTest, TheInstallerLeavesNoAuthoredReferenceUnset) {
  Install();
  for (const auto& fault : FaultsOf(engine->world())) ADD_FAILURE() << fault.Describe();
}

TEST_F(HangarTest, ADrillWithoutItsUpgradeConfigIsAnAuthoringFault) {
  Install();
  hangar.drillUpgrades[1]->drillUpgradeConfig = nullptr;
  const auto faults = FaultsOf(engine->world());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].Describe(),
            "object \"DrillHolder/Drill1\", component DrillUpgradeData: field \"drillUpgradeConfig\" is not set");
}

}  // namespace
