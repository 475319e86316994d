#pragma once
// UpgradeTableConversion: the authoring step from the hangar's upgrade tables to
// the configs the game reads. Every table of content/hangar/tables/ (the table of
// each drill of the roster, hangar/drills.json, in roster order, then the offline
// income table) is read and checked by its
// parser's Convert, and turned into the text of its config file in
// content/hangar/upgrades/ (UpgradeConfigText). `deepbore-tool tables` prints
// and writes the result; a test compares it with the shipped configs.

#include "engine/json/JsonRecord.h"
#include "src/hangar/DrillUpgradeCSVParser.h"
#include "src/hangar/OfflineIncomeUpgradeCSVParser.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Corvane {

/// One table and what it converts to.
struct ConvertedUpgradeTable {
  /// "hangar/tables/drill_0.csv": the configFile the config names.
  std::string tableInContent;
  /// "hangar/upgrades/drill_0.json".
  std::string configInContent;
  /// The drill's ID, or empty for the offline income table.
  std::optional<int> drillID;
  /// The ladders read (the drill's, or the offline income levels).
  Utility::DrillUpgradeCSVParser::Entries drill;
  Utility::OfflineIncomeUpgradeCSVParser::Entries offlineIncome;
  /// The config file's text.
  std::string configText;
};

/// Every table under contentDir converted, in the order above, or the first
/// error (file:line:column: ...).
engine::JsonResult<std::vector<ConvertedUpgradeTable>> ConvertUpgradeTables(const std::filesystem::path& contentDir);

}  // namespace Corvane
