#pragma once
// OfflineIncomeUpgradeDataEntry: one offline income level, the currency earned
// per minute of absence at that level and the price of reaching it from the level
// below. A plain record, and the record type of the offline income table: one
// table line is one entry (OfflineIncomeUpgradeCSVParser). The entries of the
// OfflineIncomeUpgradeConfig are stored in its content file
// (content/hangar/upgrades/), where authors see them read-only.
//
// The cost of level 0 is never paid.

#include "engine/json/JsonRecord.h"

namespace Corvane {

struct OfflineIncomeUpgradeDataEntry {
  /// Currency earned per minute of absence at this level.
  int IncomePerMinute = 0;
  /// The price of reaching this level from the level before it.
  int Cost = 0;

  friend bool operator==(const OfflineIncomeUpgradeDataEntry&,
                         const OfflineIncomeUpgradeDataEntry&) = default;
};
DEEPBORE_JSON_RECORD(OfflineIncomeUpgradeDataEntry, IncomePerMinute, Cost)

}  // namespace Corvane
