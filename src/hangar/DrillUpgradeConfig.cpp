/*
 * Answers level lookups on the three ladders by passing the stat's own list, the index and a label
 * to shared helpers, which hold the range handling. The label names the ladder in error lines, so
 * it must change together with the list it stands beside.
 */
#include "src/hangar/DrillUpgradeConfig.h"

#include "src/hangar/LadderLookup.h"

namespace Corvane::Data {

const DrillUpgradeDataEntry& DrillUpgradeConfig::GetShieldEntryAtIndex(int index) const {
  return detail::LadderEntry(shieldUpgrades, index, "DrillUpgradeConfig shieldUpgrades");
}
const DrillUpgradeDataEntry& DrillUpgradeConfig::GetCoolantEntryAtIndex(int index) const {
  return detail::LadderEntry(coolantUpgrades, index, "DrillUpgradeConfig coolantUpgrades");
}
const DrillUpgradeDataEntry& DrillUpgradeConfig::GetSteerEntryAtIndex(int index) const {
  return detail::LadderEntry(steerUpgrades, index, "DrillUpgradeConfig steerUpgrades");
}

// The pair holds its entries by value, so it stays usable if the ladder changes later, unlike a
// reference into the list.
DrillUpgradeConfig::EntryAndNext DrillUpgradeConfig::GetShieldEntryAtCurrentAndNextIndex(int index) const {
  return detail::LadderEntryAndNext(shieldUpgrades, index, "DrillUpgradeConfig shieldUpgrades");
}
DrillUpgradeConfig::EntryAndNext DrillUpgradeConfig::GetCoolantEntryAtCurrentAndNextIndex(int index) const {
  return detail::LadderEntryAndNext(coolantUpgrades, index, "DrillUpgradeConfig coolantUpgrades");
}
DrillUpgradeConfig::EntryAndNext DrillUpgradeConfig::GetSteerEntryAtCurrentAndNextIndex(int index) const {
  return detail::LadderEntryAndNext(steerUpgrades, index, "DrillUpgradeConfig steerUpgrades");
}

}  // namespace Corvane::Data
