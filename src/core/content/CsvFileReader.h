#pragma once
// CsvFileReader: reads one authored comma-separated table (the hangar's upgrade
// tables) into records of cells, and reads the cells as numbers, so that a
// designer's typo ends up as one message naming the file, the line, the column
// and the column's name, as AssetFileLoader does for JSON files:
//
//   content/hangar/tables/drill_0.csv:4:9: CoolantValue: "1.5x" is not a number
//
//   CsvFileReader table(path, {"IncomePerMinute", "Cost"});
//   for (const CsvFileReader::Record& record : table.Records()) {
//     const std::optional<int> income = table.Int(record, 0);
//     ...
//   }
//   if (!table.Finish()) return;   // nothing half-made: build only now
//
// The format, as the tables are written:
//   - The first line is a header and is skipped, whatever it holds (numbers too).
//   - Every further line is one record of exactly as many fields as the table
//     has column names, separated by ","; there is no quoting and no other
//     delimiter. A line with fewer or more fields is an error.
//   - Line endings may be "\n" or "\r\n" (a "\r" before the "\n" is dropped; a
//     "\r" anywhere else is part of a cell, and so not a number).
//   - Blank lines (nothing, or only spaces and tabs) are not records and are
//     passed over, wherever they are, so a table may end with a newline or
//     group its lines with empty ones.
//   - Spaces and tabs around a cell are ignored; a cell of only spaces and tabs
//     is empty. A space inside a number ("1 5") is an error.
//   - Integers are decimal, optionally with a leading "-", and must fit an int;
//     decimal numbers use "." as the decimal point (an exponent is allowed) and
//     must be finite and fit a float: "nan", "inf", "1e39", "1,5" and "+2" are
//     errors.
//   - Columns in messages count bytes from 1, at the first non-blank byte of the
//     cell (its start when it is empty).
// Limits on the file itself: as for AssetFileLoader (a regular file of at most
// MaxFileBytes).
//
// Errors: the first one wins; later reads give nullopt. Finish() logs it
// (engine::log::Error) once and returns false; Error() gives the message.
//
// Records and cells point into the reader's copy of the text: they must not
// outlive it. Not thread-safe.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

class CsvFileReader {
 public:
  /// The largest file read, in bytes.
  static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;

  /// One cell: its text without surrounding blanks, and where it starts.
  struct Cell {
    std::string_view text;
    int column = 1;
  };
  /// One record line after the header.
  struct Record {
    int line = 0;  ///< From 1, counting the header.
    std::vector<Cell> cells;
  };

  /// Reads the file at path; its records must have one field per column name.
  CsvFileReader(std::filesystem::path path, std::vector<std::string> columnNames);
  /// Reads text as if it were the file at path (tools and tests).
  CsvFileReader(std::filesystem::path path, std::vector<std::string> columnNames, std::string_view text);
  CsvFileReader(const CsvFileReader&) = delete;
  CsvFileReader& operator=(const CsvFileReader&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  bool Ok() const { return error_.empty(); }
  /// The first error, with the file's path; empty while Ok().
  const std::string& Error() const { return error_; }

  /// The record lines, header and blank lines left out; empty after a format
  /// error (a line with the wrong number of fields).
  const std::vector<Record>& Records() const { return records_; }

  /// The cell at `index` of record as a number: nullopt for an empty cell and,
  /// with an error recorded, for one that is not a number of that kind.
  std::optional<int> Int(const Record& record, std::size_t index);
  std::optional<float> Float(const Record& record, std::size_t index);

  /// Records an error at a line and column; the message is prefixed with the
  /// column's name when `index` names a column. Only the first error is kept.
  void Fail(int line, int column, std::string_view message);
  void Fail(const Record& record, std::size_t index, std::string_view message);

  /// Logs the error, if any, once. Returns Ok().
  bool Finish();

 private:
  void Parse();
  template <class T>
  std::optional<T> Number(const Record& record, std::size_t index);
  /// The cell at index of record, after an error nullptr.
  const Cell* CellAt(const Record& record, std::size_t index) const;

  std::filesystem::path path_;
  std::vector<std::string> columnNames_;
  std::string text_;
  std::vector<Record> records_;
  std::string error_;
  bool finished_ = false;
};

}  // namespace Corvane
