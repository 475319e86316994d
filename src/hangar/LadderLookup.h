#pragma once
// LadderLookup: the shared lookups of the upgrade configs over one ladder (an
// array of entries indexed by level): the entry at a level and the pair
// (entry at a level, entry of the next level). An index outside the ladder is
// one error line naming the ladder and is clamped into it; an empty ladder gives
// a default entry. Used by DrillUpgradeConfig and OfflineIncomeUpgradeConfig.

#include "engine/log/Log.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Data::detail {

template <class Entry>
const Entry& LadderEntry(const std::vector<Entry>& ladder, int index, std::string_view ladderName) {
  static const Entry kEmpty{};
  if (ladder.empty()) {
    engine::log::Error("{0}: level {1} asked of an empty ladder; a zero entry is used", ladderName, index);
    return kEmpty;
  }
  const int last = static_cast<int>(ladder.size()) - 1;
  if (index < 0 || index > last) {
    const int clamped = std::clamp(index, 0, last);
    engine::log::Error("{0}: level {1} is outside the ladder [0, {2}]; level {3} is used", ladderName,
                       index, last, clamped);
    index = clamped;
  }
  return ladder[static_cast<std::size_t>(index)];
}

template <class Entry>
std::pair<Entry, std::optional<Entry>> LadderEntryAndNext(const std::vector<Entry>& ladder, int index,
                                                          std::string_view ladderName) {
  const Entry& current = LadderEntry(ladder, index, ladderName);
  std::optional<Entry> next;
  if (ladder.empty()) return {current, next};
  // The level actually used (clamped above) decides whether there is a next one.
  const auto position = static_cast<std::size_t>(&current - ladder.data());
  if (position + 1 < ladder.size()) next = ladder[position + 1];
  return {current, next};
}

}  // namespace Corvane::Data::detail
