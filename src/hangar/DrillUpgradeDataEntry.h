#pragma once
// DrillUpgradeDataEntry: one level of one drill stat's upgrade ladder, the stat's
// value at that level and the price of reaching it from the level below. A plain
// record: the ladders of a DrillUpgradeConfig are arrays of it, converted from
// the drill's upgrade table (DrillUpgradeCSVParser) and stored in the config's
// content file (content/hangar/upgrades/), where authors see it read-only.
//
// The cost of level 0 (the level every drill starts at) is never paid.

#include "engine/json/JsonRecord.h"

namespace Corvane {

struct DrillUpgradeDataEntry {
  /// The stat's value at this level.
  float value = 0.0f;
  /// The price, in currency, of reaching this level from the level before it.
  int cost = 0;

  DrillUpgradeDataEntry() = default;
  DrillUpgradeDataEntry(float value, int cost) : value(value), cost(cost) {}

  float Value() const { return value; }
  void SetValue(float v) { value = v; }
  int Cost() const { return cost; }
  void SetCost(int c) { cost = c; }

  friend bool operator==(const DrillUpgradeDataEntry&, const DrillUpgradeDataEntry&) = default;
};
DEEPBORE_JSON_RECORD(DrillUpgradeDataEntry, value, cost)

}  // namespace Corvane
