#pragma once
// DrillUpgradeConfig: the three upgrade ladders (shield, coolant, steer) of one
// kind of drill. A data asset authored in the "Upgrades" group, one per drill,
// loaded from content/hangar/upgrades/ by LoadHangarUpgradeContent; lives for
// the whole run in the asset registry.
//
// Each ladder is indexed by level: entry 0 is the base level every drill starts
// at, entry k the k-th upgrade, with its value and the price of reaching it from
// level k-1 (entry 0's price is never paid). A shipped ladder has at least one
// entry and the loader refuses an empty one.
//
// The ladders are converted from the drill's upgrade table named by configFile
// (DrillUpgradeCSVParser, `deepbore-tool tables --convert`); the running game
// reads only the converted entries, never the table. Authors see the entries
// read-only, under the header "VALUES BELOW FOR DEBUG - DO NOT CHANGE".

#include "engine/asset/Asset.h"
#include "src/hangar/DrillUpgradeDataEntry.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Data {

class DrillUpgradeConfig : public engine::Asset {
 public:
  /// An entry and the entry of the next level; the second is empty at the last
  /// level.
  using EntryAndNext = std::pair<DrillUpgradeDataEntry, std::optional<DrillUpgradeDataEntry>>;

  // -- Authored fields --
  /// The drill upgrade table the ladders are converted from, relative to the
  /// content directory (for example "hangar/tables/drill0.csv").
  std::string configFile;
  // VALUES BELOW FOR DEBUG - DO NOT CHANGE
  /// The shield ladder; index = level.
  std::vector<DrillUpgradeDataEntry> shieldUpgrades;
  /// The coolant ladder.
  std::vector<DrillUpgradeDataEntry> coolantUpgrades;
  /// The steer ladder.
  std::vector<DrillUpgradeDataEntry> steerUpgrades;

  /// The lengths of the three ladders (the coolant one keeps its authored
  /// spelling).
  int NumberOfShieldUpgrades() const { return static_cast<int>(shieldUpgrades.size()); }
  int NumberOfCoolantdUpgrades() const { return static_cast<int>(coolantUpgrades.size()); }
  int NumberOfSteerUpgrades() const { return static_cast<int>(steerUpgrades.size()); }

  /// The entry at `index` of a ladder. `index` belongs in [0, length); callers
  /// clamp stored levels to the ladder before asking. An index outside is one
  /// error line naming the ladder and is clamped into it; an empty ladder (only
  /// a config built in code can have one) gives a zero entry.
  const DrillUpgradeDataEntry& GetShieldEntryAtIndex(int index) const;
  const DrillUpgradeDataEntry& GetCoolantEntryAtIndex(int index) const;
  const DrillUpgradeDataEntry& GetSteerEntryAtIndex(int index) const;

  /// (entry [index], entry [index + 1]); the second is empty when index + 1 is
  /// not below the ladder's length. `index` is treated as by Get...EntryAtIndex.
  EntryAndNext GetShieldEntryAtCurrentAndNextIndex(int index) const;
  EntryAndNext GetCoolantEntryAtCurrentAndNextIndex(int index) const;
  EntryAndNext GetSteerEntryAtCurrentAndNextIndex(int index) const;
};

}  // namespace Corvane::Data
