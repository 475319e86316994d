/*
 * Converts the tables one by one into a list held in memory, all or nothing: an ID gives a table
 * path and a config path, and the parser's checked entries are rendered to text. The first failure
 * returns its error at once and drops the tables finished before it.
 */
#include "src/hangar/UpgradeTableConversion.h"

#include "src/hangar/UpgradeConfigText.h"
#include "src/hangar/UpgradeContentLoader.h"

namespace Corvane {

engine::JsonResult<std::vector<ConvertedUpgradeTable>> ConvertUpgradeTables(const std::filesystem::path& contentDir) {
  using Result = engine::JsonResult<std::vector<ConvertedUpgradeTable>>;
  std::vector<ConvertedUpgradeTable> tables;
  const auto ids = UpgradeFiles::DrillIDs(contentDir / "hangar");
  if (!ids) return Result::Failure(ids.Error());
  for (const int id : *ids) {
    ConvertedUpgradeTable table;
    table.drillID = id;
    table.tableInContent = UpgradeFiles::ContentPath(UpgradeFiles::DrillTable(id));
    table.configInContent = UpgradeFiles::ContentPath(UpgradeFiles::DrillConfig(id));
    // Only the parser gets the path joined with contentDir, so its errors name the file as opened;
    // the config text gets the path relative to content.
    auto entries = Utility::DrillUpgradeCSVParser((contentDir / table.tableInContent).string()).Convert();
    if (!entries) return Result::Failure(entries.Error());
    table.drill = std::move(*entries);
    table.configText = DrillUpgradeConfigText(table.tableInContent, table.drill);
    tables.push_back(std::move(table));
  }
  // drillID stays empty here, which marks the offline income table; with an empty roster it is the
  // sole entry.
  ConvertedUpgradeTable table;
  table.tableInContent = UpgradeFiles::ContentPath(UpgradeFiles::OfflineIncomeTable);
  table.configInContent = UpgradeFiles::ContentPath(UpgradeFiles::OfflineIncomeConfig);
  auto entries = Utility::OfflineIncomeUpgradeCSVParser((contentDir / table.tableInContent).string()).Convert();
  if (!entries) return Result::Failure(entries.Error());
  table.offlineIncome = std::move(*entries);
  table.configText = OfflineIncomeUpgradeConfigText(table.tableInContent, table.offlineIncome);
  tables.push_back(std::move(table));
  return Result::Success(std::move(tables));
}

}  // namespace Corvane
