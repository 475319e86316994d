/*
 * Keeps the level, value and next price of each stat in step with the ladders of the drill's
 * config. Level changes go through SetUpgradeIndex, which brings the level into range before
 * reading the ladder, so the stored index can be used without another check while the ladder keeps
 * its length. Nothing here writes to the saved record.
 */
#include "src/hangar/DrillUpgradeData.h"

#include "engine/log/Log.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/hangar/DrillUpgradeDataEntry.h"

#include <algorithm>

namespace Corvane {
namespace {

const char* StatName(DrillStat stat) {
  switch (stat) {
    case DrillStat::Shield:
      return "shield";
    case DrillStat::Coolant:
      return "coolant";
    case DrillStat::Steer:
      return "steer";
  }
  return "unknown";
}

}  // namespace

void DrillUpgradeData::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("drillUpgradeConfig", drillUpgradeConfig);
  if (gameObject().GetComponent<DrillData>() == nullptr) check.Fail("ID", "has no DrillData on its object to take it from");
}

// Without a DrillData or its config, the ID keeps its earlier value, 0 unless SetID was called.
void DrillUpgradeData::Awake() {
  const DrillData* drill = gameObject().GetComponent<DrillData>();
  if (drill != nullptr && drill->drillConfig != nullptr) id_ = drill->ID();
}

// The pointer leads into the config's own list, which stays the owner; null means there is no
// config or the stat is unknown.
const std::vector<DrillUpgradeDataEntry>* DrillUpgradeData::Ladder(DrillStat stat) const {
  if (drillUpgradeConfig == nullptr) return nullptr;
  switch (stat) {
    case DrillStat::Shield:
      return &drillUpgradeConfig->shieldUpgrades;
    case DrillStat::Coolant:
      return &drillUpgradeConfig->coolantUpgrades;
    case DrillStat::Steer:
      return &drillUpgradeConfig->steerUpgrades;
  }
  return nullptr;
}

int DrillUpgradeData::NumberOfLevels(DrillStat stat) const {
  const auto* ladder = Ladder(stat);
  return ladder == nullptr ? 0 : static_cast<int>(ladder->size());
}

// With three levels the last index is 2, so level 2 gives true. An empty ladder compares index 0
// with -1 and also gives true, so no next level is looked for.
bool DrillUpgradeData::ReachedMaximumUpgradeLevel(DrillStat stat) const {
  return StatOf(stat).index >= NumberOfLevels(stat) - 1;
}

// With the entries (0, 0), (2, 150) and (4, 250), level 1 gives the value 2 and the price 250,
// taken from entry 2.
void DrillUpgradeData::SetUpgradeIndex(DrillStat stat, int index) {
  // The enumerator serves as the array index, so the three stats must keep the numbers 0 to 2.
  Stat& s = stats_[static_cast<std::size_t>(stat)];
  const auto* ladder = Ladder(stat);
  if (ladder == nullptr || ladder->empty()) {
    engine::log::Error("DrillUpgradeData of drill {0}: the {1} ladder is empty; the stat stays at 0", id_,
                       StatName(stat));
    // Clears all three fields, so no value or price from an earlier ladder remains.
    s = Stat{};
    return;
  }
  const int last = static_cast<int>(ladder->size()) - 1;
  if (index < 0 || index > last) {
    engine::log::Error("DrillUpgradeData of drill {0}: {1} level {2} is outside its ladder (0..{3}); level {4} is used",
                       id_, StatName(stat), index, last, std::clamp(index, 0, last));
    index = std::clamp(index, 0, last);
  }
  s.index = index;
  s.value = (*ladder)[static_cast<std::size_t>(index)].Value();
  // The last level has no entry after it, and reading one would run past the end of the list.
  if (index != last) s.cost = (*ladder)[static_cast<std::size_t>(index) + 1].Cost();
}

void DrillUpgradeData::Initialize(int shieldUpgradeIndex, int coolantUpgradeIndex, int steerUpgradeIndex) {
  SetUpgradeIndex(DrillStat::Shield, shieldUpgradeIndex);
  SetUpgradeIndex(DrillStat::Coolant, coolantUpgradeIndex);
  SetUpgradeIndex(DrillStat::Steer, steerUpgradeIndex);
}

}  // namespace Corvane
