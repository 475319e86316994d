#pragma once
// UpgradeLadderCheck: the check of one ladder read from an upgrade table against
// UpgradeLimits, shared by the two table parsers. A fault is one message naming
// the table's file, the line and column of the cell at fault and its column:
//
//   content/hangar/tables/drill_0.csv:4:9: CoolantCost: level 2 costs -1; a level above the base level costs 0..1000000000 (...)
//   content/hangar/tables/drill_0.csv:1:1: the steer ladder has no level; every ladder needs at least its base level (level 0)

#include "src/hangar/UpgradeLimits.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Utility {

/// One level as the check sees it: its numbers and where its two cells are.
struct LadderLevel {
  double value = 0.0;
  int cost = 0;
  int line = 0;
  int valueColumn = 1;
  int costColumn = 1;
};

/// How the ladder is named in messages: "shield", "ShieldValue", "ShieldCost".
struct LadderColumns {
  std::string_view ladder;
  std::string_view valueColumn;
  std::string_view costColumn;
};

/// The first fault of the ladder, or an empty string.
std::string CheckLadder(std::string_view file, const LadderColumns& names, const std::vector<LadderLevel>& levels,
                        UpgradeLimits::Limit<float> valueLimit);
std::string CheckLadder(std::string_view file, const LadderColumns& names, const std::vector<LadderLevel>& levels,
                        UpgradeLimits::Limit<int> valueLimit);

}  // namespace Corvane::Utility
