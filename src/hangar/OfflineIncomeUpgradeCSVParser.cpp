/*
 * Turns the table's records into level entries and keeps, at the same index, the line and columns
 * each number came from. Read parses the cells and stops at a bad one; Check then hands values and
 * positions together to CheckLadder, so a range error can still name its cell.
 */
#include "src/hangar/OfflineIncomeUpgradeCSVParser.h"

#include "src/core/content/CsvFileReader.h"
#include "src/hangar/UpgradeLadderCheck.h"

namespace Corvane::Utility {
namespace {

/// A required integer cell: empty is an error.
int RequiredInt(CsvFileReader& reader, const CsvFileReader::Record& record, std::size_t index) {
  const std::optional<int> value = reader.Int(record, index);
  // No value while the reader is still Ok means an empty cell. If the reader has already failed,
  // its own error stays the one reported.
  if (!value && reader.Ok()) reader.Fail(record, index, "the cell is empty; every level needs both numbers");
  return value.value_or(0);
}

}  // namespace

engine::JsonResult<OfflineIncomeUpgradeCSVParser::Table> OfflineIncomeUpgradeCSVParser::Read(CsvFileReader& reader) {
  Table table;
  for (const CsvFileReader::Record& record : reader.Records()) {
    OfflineIncomeUpgradeDataEntry entry;
    entry.IncomePerMinute = RequiredInt(reader, record, 0);
    entry.Cost = RequiredInt(reader, record, 1);
    // Tested before the pushes, so the four vectors keep equal lengths and the cells' columns are
    // taken after both reads succeeded.
    if (!reader.Ok()) break;
    table.entries.push_back(entry);
    table.lines.push_back(record.line);
    table.incomeColumns.push_back(record.cells[0].column);
    table.costColumns.push_back(record.cells[1].column);
  }
  if (!reader.Finish()) return engine::JsonResult<Table>::Failure(reader.Error());
  return engine::JsonResult<Table>::Success(std::move(table));
}

engine::JsonResult<OfflineIncomeUpgradeCSVParser::Entries> OfflineIncomeUpgradeCSVParser::Check(
    const Table& table) const {
  std::vector<LadderLevel> levels;
  levels.reserve(table.entries.size());
  for (std::size_t i = 0; i < table.entries.size(); ++i) {
    // A double holds every 32-bit int exactly, so the cast loses nothing.
    levels.push_back({static_cast<double>(table.entries[i].IncomePerMinute), table.entries[i].Cost, table.lines[i],
                      table.incomeColumns[i], table.costColumns[i]});
  }
  std::string error = CheckLadder(filePath, {"offline income", ColumnNames[0], ColumnNames[1]}, levels,
                                  UpgradeLimits::IncomePerMinute);
  if (!error.empty()) return engine::JsonResult<Entries>::Failure(std::move(error));
  return engine::JsonResult<Entries>::Success(table.entries);
}

}  // namespace Corvane::Utility
