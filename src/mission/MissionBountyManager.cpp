/*
 * Keeps the running bounty in a shared IntVariable, which both responses leave untouched when a
 * reference is missing.
 */
#include "src/mission/MissionBountyManager.h"

#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"
#include "src/hangar/SaturatingInt.h"

namespace Corvane {

void MissionBountyManager::ResetIncome() {
  if (!ReferencePresent(*this, missionBounty, "missionBounty", "resetting the bounty")) return;
  missionBounty->SetValue(0);
}

void MissionBountyManager::UpdateMissionIncome() {
  if (!ReferencePresent(*this, missionBounty, "missionBounty", "adding the mineral to the bounty") ||
      !ReferencePresent(*this, collectedMineralValue, "collectedMineralValue", "adding the mineral to the bounty"))
    return;
  // With 10 in the bounty, a mineral worth 15 makes it 25; near the int maximum the sum stops
  // there.
  missionBounty->SetValue(Utility::SaturatingAdd(missionBounty->Value(), collectedMineralValue->Value()));
}

}  // namespace Corvane
