/*
 * Splits a table's text into records while the reader is being constructed, and converts cells to
 * numbers later, when the caller asks. Both constructors fill one owned string, and the cells are
 * views into it, so it must not change once parsing has begun. The error string carries the state:
 * while it is empty reads work, and the first failure, from loading, splitting or converting,
 * makes later reads come back empty. Callers can therefore read cell after cell without checking
 * and ask once at the end through Finish().
 */
#include "src/core/content/CsvFileReader.h"

#include "engine/file/ContentFile.h"
#include "engine/json/JsonLimits.h"
#include "engine/log/Log.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace Corvane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Quote(std::string_view text) { return "\"" + engine::TextExcerpt(text) + "\""; }

}  // namespace

CsvFileReader::CsvFileReader(std::filesystem::path path, std::vector<std::string> columnNames)
    : path_(std::move(path)), columnNames_(std::move(columnNames)) {
  std::string error;
  if (!engine::ReadContentFile(path_, MaxFileBytes, text_, error)) {
    // A failed read skips the parse, so there are no records and a caller's loop over them does
    // nothing before Finish() reports the error.
    error_ = path_.string() + ": " + error;
    text_.clear();
    return;
  }
  Parse();
}

CsvFileReader::CsvFileReader(std::filesystem::path path, std::vector<std::string> columnNames, std::string_view text)
    : path_(std::move(path)), columnNames_(std::move(columnNames)), text_(text) {
  // Given text obeys the same limit as a file: exactly 1048576 bytes pass, one more is refused.
  if (text_.size() > MaxFileBytes) {
    error_ = path_.string() + ": " + engine::ContentFileTooLarge(text_.size(), MaxFileBytes);
    text_.clear();
    return;
  }
  Parse();
}

void CsvFileReader::Parse() {
  const std::string_view text = text_;
  std::size_t start = 0;
  int line = 0;
  while (start < text.size()) {
    ++line;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    start = end + 1;
    // Has to happen before the cells are split: IsBlank does not count "\r", so it would stay in
    // the last cell and make its number fail.
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    if (line == 1) continue;  // the header
    if (content.find_first_not_of(" \t") == std::string_view::npos) continue;

    Record record;
    record.line = line;
    std::size_t cellStart = 0;
    // A trailing comma still leaves one empty field to read, so "5," gives two cells.
    while (true) {
      std::size_t cellEnd = content.find(',', cellStart);
      const bool last = cellEnd == std::string_view::npos;
      if (last) cellEnd = content.size();
      std::size_t first = cellStart;
      while (first < cellEnd && IsBlank(content[first])) ++first;
      std::size_t stop = cellEnd;
      while (stop > first && IsBlank(content[stop - 1])) --stop;
      Cell cell;
      cell.text = content.substr(first, stop - first);
      // In "5,  7" the second field starts at offset 2 but its text at offset 4, so the column is
      // 5. A blank cell has no first byte to point at and uses cellStart.
      cell.column = static_cast<int>((first < cellEnd ? first : cellStart) + 1);
      // Tested before the cell is added, so the message points at the surplus field: with two
      // column names, "1,2,3" fails at column 5.
      if (record.cells.size() == columnNames_.size()) {
        Fail(line, static_cast<int>(cellStart + 1),
             "the line has more than the " + std::to_string(columnNames_.size()) + " fields of a record");
        // Records already read are dropped too, so a malformed table yields nothing rather than
        // its first part.
        records_.clear();
        return;
      }
      record.cells.push_back(cell);
      if (last) break;
      cellStart = cellEnd + 1;
    }
    if (record.cells.size() != columnNames_.size()) {
      std::string names;
      for (std::size_t i = record.cells.size(); i < columnNames_.size(); ++i)
        names += (names.empty() ? "" : ", ") + columnNames_[i];
      // The column is just past the line's end. With the names IncomePerMinute and Cost, the line
      // "7" gives column 2 and "Cost missing".
      Fail(line, static_cast<int>(content.size() + 1),
           "the line has " + std::to_string(record.cells.size()) + " of the " + std::to_string(columnNames_.size()) +
               " fields of a record (" + names + " missing)");
      records_.clear();
      return;
    }
    records_.push_back(std::move(record));
  }
}

const CsvFileReader::Cell* CsvFileReader::CellAt(const Record& record, std::size_t index) const {
  if (!Ok() || index >= record.cells.size()) return nullptr;
  return &record.cells[index];
}

// An index past the record gives nullopt without an error, just as an empty cell does, so a caller
// that needs the value must call Fail itself. A conversion error leaves records_ alone, so a loop
// over Records() can carry on.
template <class T>
std::optional<T> CsvFileReader::Number(const Record& record, std::size_t index) {
  const Cell* cell = CellAt(record, index);
  if (cell == nullptr || cell->text.empty()) return std::nullopt;
  constexpr bool integer = std::is_integral_v<T>;
  const std::string_view text = cell->text;
  T value{};
  std::from_chars_result result{};
  if constexpr (integer) {
    result = std::from_chars(text.data(), text.data() + text.size(), value);
  } else {
    result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  }
  if (result.ec == std::errc::result_out_of_range) {
    Fail(record, index, Quote(text) + (integer ? " does not fit an int" : " does not fit a float"));
    return std::nullopt;
  }
  // from_chars succeeds even if it stops early, so the end pointer must be compared: "1.5" read as
  // an int stops at the ".".
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    Fail(record, index, Quote(text) + (integer ? " is not an integer" : " is not a number"));
    return std::nullopt;
  }
  if constexpr (!integer) {
    // from_chars accepts "inf" and "nan" as floats, so they get this far without an error.
    if (!std::isfinite(value)) {
      Fail(record, index, Quote(text) + " is not a finite number");
      return std::nullopt;
    }
  }
  return value;
}

std::optional<int> CsvFileReader::Int(const Record& record, std::size_t index) { return Number<int>(record, index); }

std::optional<float> CsvFileReader::Float(const Record& record, std::size_t index) {
  return Number<float>(record, index);
}

void CsvFileReader::Fail(int line, int column, std::string_view message) {
  if (!error_.empty()) return;
  error_ = path_.string() + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + std::string(message);
}

void CsvFileReader::Fail(const Record& record, std::size_t index, std::string_view message) {
  // A record without a cell at index has no position to report, so the message points at the start
  // of the line.
  const int column = index < record.cells.size() ? record.cells[index].column : 1;
  if (index < columnNames_.size()) {
    Fail(record.line, column, columnNames_[index] + ": " + std::string(message));
  } else {
    Fail(record.line, column, message);
  }
}

bool CsvFileReader::Finish() {
  // Setting finished_ below is what keeps a second call from logging the same error again.
  if (!finished_ && !error_.empty()) engine::log::Error(error_);
  finished_ = true;
  return Ok();
}

}  // namespace Corvane
