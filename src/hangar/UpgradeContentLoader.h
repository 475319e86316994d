#pragma once
// UpgradeContentLoader: makes the hangar's upgrade configs from their converted
// data files in content/hangar/upgrades/ (content/hangar/README.md):
//
//   upgrades/drill_<ID>.json     a DrillUpgradeConfig per drill of the roster
//                                (drills.json: its drillIDs say which files there are)
//   upgrades/offline_income.json the OfflineIncomeUpgradeConfig
//
// The files are written by `deepbore-tool tables --convert` from the tables in
// content/hangar/tables/ (UpgradeConfigText); the game reads only them, never a
// table. A test keeps the two from drifting apart.
//
// Every file is read through AssetFileLoader, so a missing file, a syntax error
// (line and column), a mistyped, missing or unknown field is reported with the
// file's path and the field, logged once, and returned; nothing is created from a
// file with an error. Beyond the types, the ladders are held to UpgradeLimits,
// as the conversion holds the tables: 1..100 levels, drill values 0..1000,
// incomes 0..1000000 per minute, prices of the levels above the base level
// 0..1000000000 (the base level's may be -1: it is never paid); configFile is
// 1..256 bytes.
//
// Asset names: "Drill <ID> Upgrade Config" and "Offline Income Upgrade Config";
// loading a file twice into one registry is refused.

#include "engine/json/JsonRecord.h"
#include "src/hangar/UpgradeContent.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetRegistry;
}

namespace Corvane::Data {
class IntVariable;
}

namespace Corvane {

/// Where the hangar's tables and configs are, relative to content/hangar/.
struct UpgradeFiles {
  /// The roster, whose drills are the ones with a table and a config.
  static constexpr std::string_view RosterFile = "drills.json";
  /// The drillID of each drill of hangarDirectory's roster, in roster order; the
  /// rest of the roster is DrillRosterLoader's to check. A file that cannot be
  /// read, or a drill without an ID, gives the message with file and field.
  static engine::JsonResult<std::vector<int>> DrillIDs(const std::filesystem::path& hangarDirectory);
  static constexpr std::string_view OfflineIncomeTable = "tables/offline_income.csv";
  static constexpr std::string_view OfflineIncomeConfig = "upgrades/offline_income.json";
  /// "tables/drill_<id>.csv".
  static std::string DrillTable(int id);
  /// "upgrades/drill_<id>.json".
  static std::string DrillConfig(int id);
  /// A configFile value: the table's path relative to the content directory
  /// ("hangar/tables/drill_0.csv").
  static std::string ContentPath(std::string_view pathInHangar);
};

class UpgradeContentLoader {
 public:
  /// Assets are created in assets.
  explicit UpgradeContentLoader(engine::AssetRegistry& assets) : assets_(assets) {}

  /// Reads one drill's config file and creates the config asset named name.
  engine::JsonResult<Data::DrillUpgradeConfig*> LoadDrillUpgradeConfig(const std::filesystem::path& file,
                                                                       const std::string& name) const;
  /// Reads the offline income config file and creates its asset; the level
  /// asset (may be null, set later) becomes its currentOfflineIncomeUpgradeIndex.
  engine::JsonResult<Data::OfflineIncomeUpgradeConfig*> LoadOfflineIncomeUpgradeConfig(
      const std::filesystem::path& file, Data::IntVariable* level) const;
  /// Every config of hangarDirectory (content/hangar), drills first; stops at
  /// the first error. All files are read before any asset is made, so a faulty
  /// one leaves no config of the set behind.
  engine::JsonResult<UpgradeContent> LoadAll(const std::filesystem::path& hangarDirectory,
                                             Data::IntVariable* offlineIncomeLevel = nullptr) const;

 private:
  engine::AssetRegistry& assets_;
};

}  // namespace Corvane
