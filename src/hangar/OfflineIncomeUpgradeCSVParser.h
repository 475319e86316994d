#pragma once
// OfflineIncomeUpgradeCSVParser: turns the offline income table, as the
// designers write it, into the offline income levels.
//
// The table (content/hangar/tables/offline_income.csv; content/hangar/README.md):
//
//   IncomePerMinute,Cost
//   1,0
//   2,300
//
// The first line is a header and is skipped; every further line is one level,
// top down from level 0: two integers, the income per minute of absence and the
// price of reaching the level. Both cells are required: an empty one is an
// error. Blank lines, spaces around cells and "\r\n" line ends are handled as
// CsvFileReader says. A line that cannot be read fails the whole table, with the
// file, line, column and column name:
//
//   content/hangar/tables/offline_income.csv:3:3: Cost: the cell is empty; every level needs both numbers
//
// GetEntries gives the levels exactly as read, unfiltered. Convert also checks
// them against UpgradeLimits (at least one level, prices above the base level not
// negative, incomes in range), naming the cell at fault.

#include "src/hangar/OfflineIncomeUpgradeDataEntry.h"
#include "src/hangar/UpgradeTableParser.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Utility {

/// The offline income levels with where each came from (same indices).
struct OfflineIncomeUpgradeTable {
  std::vector<OfflineIncomeUpgradeDataEntry> entries;
  std::vector<int> lines;
  std::vector<int> incomeColumns;
  std::vector<int> costColumns;
};

class OfflineIncomeUpgradeCSVParser
    : public UpgradeTableParser<OfflineIncomeUpgradeCSVParser, std::vector<OfflineIncomeUpgradeDataEntry>,
                                OfflineIncomeUpgradeTable> {
 public:
  static constexpr std::array<std::string_view, 2> ColumnNames = {"IncomePerMinute", "Cost"};

  /// Made with the path of the table file (filePath).
  using UpgradeTableParser::UpgradeTableParser;

  // GetEntries (one entry per record line, in file order), ReadTable,
  // ReadTableFromText and Convert: UpgradeTableParser.

  /// The records of reader by the rules above.
  static engine::JsonResult<Table> Read(CsvFileReader& reader);
  /// The check of Convert on a table already read.
  engine::JsonResult<Entries> Check(const Table& table) const;
};

}  // namespace Corvane::Utility
