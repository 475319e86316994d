#pragma once
// OfflineIncomeUpgradeConfig: the offline income levels of the game. A data
// asset authored in the "Upgrades" group, one in the game, loaded from
// content/hangar/upgrades/ by LoadHangarUpgradeContent; lives for the whole run
// in the asset registry.
//
// entries is indexed by level: entry 0 is the base level, entry k the k-th
// upgrade with its income per minute and the price of reaching it from level
// k-1. A shipped config has at least one entry and the loader refuses an empty
// one. The entries are converted from the offline income table named by
// configFile (OfflineIncomeUpgradeCSVParser, `deepbore-tool tables --convert`);
// the running game never reads the table. Authors see the entries read-only,
// under the header "VALUES BELOW FOR DEBUG - DO NOT CHANGE".
//
// The config also points at the current level (the same IntVariable as the
// OfflineIncomeManager's) so that it can answer for that level.

#include "engine/asset/Asset.h"
#include "src/hangar/OfflineIncomeUpgradeDataEntry.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Data {

class IntVariable;

class OfflineIncomeUpgradeConfig : public engine::Asset {
 public:
  /// An entry and the entry of the next level; the second is empty at the last
  /// level.
  using EntryAndNext =
      std::pair<OfflineIncomeUpgradeDataEntry, std::optional<OfflineIncomeUpgradeDataEntry>>;

  // -- Authored fields --
  /// The offline income table the entries are converted from, relative to the
  /// content directory (for example "hangar/tables/offline_income.csv").
  std::string configFile;
  /// The current level; the same asset as the OfflineIncomeManager's.
  IntVariable* currentOfflineIncomeUpgradeIndex = nullptr;
  // VALUES BELOW FOR DEBUG - DO NOT CHANGE
  /// The levels; index = level.
  std::vector<OfflineIncomeUpgradeDataEntry> entries;

  /// (income per minute of entry [level], cost of entry [level + 1]) at the
  /// current level, which is clamped to the entries. At the last level there is
  /// no next entry and the cost reads -1; ask MaxLevelReached first.
  std::pair<int, int> UpgradeData() const;
  /// The number of entries.
  int NumberOfUpgrades() const { return static_cast<int>(entries.size()); }
  /// True when the current level is at or beyond the last entry.
  bool MaxLevelReached() const;
  /// (entry [index], entry [index + 1]); the second is empty when index + 1 is
  /// not below the number of entries. `index` belongs in [0, count); an index
  /// outside is one error line and is clamped into the entries; no entries at
  /// all (only a config built in code) give a zero entry.
  EntryAndNext GetEntryAtCurrentAndNextIndex(int index) const;
  /// The current level clamped to [0, count - 1] (0 without a level asset).
  int CurrentLevel() const;
};

}  // namespace Corvane::Data
