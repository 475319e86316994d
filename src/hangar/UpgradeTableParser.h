#pragma once
// UpgradeTableParser: what the two upgrade table parsers share, the ways to ask
// for a table (the entries as read, the table with its sources, the checked
// conversion) around each parser's own reading and checking:
//
//   static engine::JsonResult<Table> Read(CsvFileReader& reader);   // the records
//   engine::JsonResult<Entries> Check(const Table& table) const;     // UpgradeLimits
//   static constexpr std::array<std::string_view, N> ColumnNames;
//
// A base of DrillUpgradeCSVParser and OfflineIncomeUpgradeCSVParser; the file is
// read when asked, never kept.

#include "engine/json/JsonRecord.h"
#include "src/core/content/CsvFileReader.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Utility {

template <class Parser, class EntriesType, class TableType>
class UpgradeTableParser {
 public:
  using Entries = EntriesType;
  using Table = TableType;

  /// The path of the table file.
  std::string filePath;

  explicit UpgradeTableParser(std::string path) : filePath(std::move(path)) {}

  /// The entries of the file, by the parser's rules, or the first error.
  engine::JsonResult<Entries> GetEntries() const { return EntriesOf(ReadTable()); }
  /// The entries with where each came from, or the first error.
  engine::JsonResult<Table> ReadTable() const {
    CsvFileReader reader(filePath, Columns());
    return Parser::Read(reader);
  }
  /// The same for text given as the file's contents (tools and tests).
  engine::JsonResult<Table> ReadTableFromText(std::string_view text) const {
    CsvFileReader reader(filePath, Columns(), text);
    return Parser::Read(reader);
  }
  /// The entries checked against UpgradeLimits, or the first fault with its
  /// file, line and column.
  engine::JsonResult<Entries> Convert() const {
    auto table = ReadTable();
    if (!table) return engine::JsonResult<Entries>::Failure(table.Error());
    return static_cast<const Parser&>(*this).Check(*table);
  }

 private:
  static std::vector<std::string> Columns() { return {Parser::ColumnNames.begin(), Parser::ColumnNames.end()}; }
  static engine::JsonResult<Entries> EntriesOf(engine::JsonResult<Table> table) {
    if (!table) return engine::JsonResult<Entries>::Failure(table.Error());
    return engine::JsonResult<Entries>::Success(std::move(table->entries));
  }
};

}  // namespace Corvane::Utility
