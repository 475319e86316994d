/*
 * Answers for the current level or a given index through one shared ladder lookup. CurrentLevel
 * clamps the shared level first, so UpgradeData asks for an existing entry whenever there are
 * entries.
 */
#include "src/hangar/OfflineIncomeUpgradeConfig.h"

#include "src/core/IntVariable.h"
#include "src/hangar/LadderLookup.h"

#include <algorithm>

namespace Corvane::Data {

namespace {
constexpr const char* kLadderName = "OfflineIncomeUpgradeConfig entries";
}

int OfflineIncomeUpgradeConfig::CurrentLevel() const {
  // The empty test must come first: with no entries the upper bound would be -1, below the lower
  // bound 0, which std::clamp does not allow.
  if (currentOfflineIncomeUpgradeIndex == nullptr || entries.empty()) return 0;
  return std::clamp(currentOfflineIncomeUpgradeIndex->Value(), 0, NumberOfUpgrades() - 1);
}

std::pair<int, int> OfflineIncomeUpgradeConfig::UpgradeData() const {
  const auto [current, next] = detail::LadderEntryAndNext(entries, CurrentLevel(), kLadderName);
  return {current.IncomePerMinute, next ? next->Cost : -1};
}

bool OfflineIncomeUpgradeConfig::MaxLevelReached() const {
  // Compared unclamped: with three entries a level of 7 counts as the last (7 >= 2).
  const int level = currentOfflineIncomeUpgradeIndex != nullptr ? currentOfflineIncomeUpgradeIndex->Value() : 0;
  return level >= NumberOfUpgrades() - 1;
}

OfflineIncomeUpgradeConfig::EntryAndNext OfflineIncomeUpgradeConfig::GetEntryAtCurrentAndNextIndex(int index) const {
  return detail::LadderEntryAndNext(entries, index, kLadderName);
}

}  // namespace Corvane::Data
