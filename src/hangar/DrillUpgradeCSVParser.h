#pragma once
// DrillUpgradeCSVParser: turns one drill's upgrade table, as the designers write
// it, into the drill's three upgrade ladders (shield, coolant, steer).
//
// The table (content/hangar/tables/drill_<ID>.csv; content/hangar/README.md):
//
//   ShieldValue,ShieldCost,CoolantValue,CoolantCost,SteerValue,SteerCost
//   0,0,6,0,4,0
//   2,150,8,150,4.5,120
//   4,250,,,5,200
//
// The first line is a header and is skipped; every further line is a record of
// six cells: a value (decimal, "." as the point) and an integer price per stat.
// Blank lines, spaces around cells and "\r\n" line ends are handled as
// CsvFileReader says. A cell may be empty: an empty value reads as -1.0 and an
// empty price as -1, exactly like those numbers written out.
//
// Each stat's ladder is made of the lines that carry a level of it, top down:
// the first such line is level 0 (the base level), the next level 1, and so on;
// a line whose cells for the stat are empty is passed over, so a stat with fewer
// levels leaves its cells empty in the lower lines. A line carries a level of
//   - shield, when neither ShieldValue is -1.0 nor ShieldCost is -1;
//   - coolant, when CoolantValue is not -1.0: the price is not looked at, so a
//     coolant level with an empty price cell is kept, at price -1;
//   - steer, when neither SteerValue is -1.0 nor SteerCost is -1.
// A line that cannot be read (a cell that is not a number of its kind, a wrong
// number of cells) fails the whole table: no ladder is given, only the message
// with the file, line, column and column name:
//
//   content/hangar/tables/drill_1.csv:5:13: CoolantValue: "1.5x" is not a number
//
// GetEntries gives the ladders exactly as these rules make them. Convert also
// checks them against UpgradeLimits (every ladder non-empty, prices of the levels
// above the base level not negative, values in range), naming the cell at fault;
// it is what `deepbore-tool tables --convert` and the game's content check use.
//
// The parser is made, used once and dropped; it reads the file when asked.

#include "src/hangar/DrillUpgradeDataEntry.h"
#include "src/hangar/UpgradeTableParser.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Utility {

/// A drill's three ladders, each indexed by level.
struct DrillUpgradeEntries {
  std::vector<DrillUpgradeDataEntry> shield;
  std::vector<DrillUpgradeDataEntry> coolant;
  std::vector<DrillUpgradeDataEntry> steer;
};

/// Where a level came from: its table line and the columns of its two cells.
struct DrillUpgradeSource {
  int line = 0;
  int valueColumn = 1;
  int costColumn = 1;
};

/// The ladders together with the source of every level (same indices).
struct DrillUpgradeTable {
  DrillUpgradeEntries entries;
  std::vector<DrillUpgradeSource> shieldSources;
  std::vector<DrillUpgradeSource> coolantSources;
  std::vector<DrillUpgradeSource> steerSources;
};

class DrillUpgradeCSVParser
    : public UpgradeTableParser<DrillUpgradeCSVParser, DrillUpgradeEntries, DrillUpgradeTable> {
 public:
  /// One line of the table; an empty cell holds -1.0 or -1.
  struct DrillUpgradeCSVEntry {
    float ShieldValue = -1.0f;
    int ShieldCost = -1;
    float CoolantValue = -1.0f;
    int CoolantCost = -1;
    float SteerValue = -1.0f;
    int SteerCost = -1;
  };
  using Source = DrillUpgradeSource;

  /// The header's column names, in record order.
  static constexpr std::array<std::string_view, 6> ColumnNames = {
      "ShieldValue", "ShieldCost", "CoolantValue", "CoolantCost", "SteerValue", "SteerCost"};

  /// Made with the path of the table file (filePath).
  using UpgradeTableParser::UpgradeTableParser;

  // GetEntries, ReadTable, ReadTableFromText and Convert: UpgradeTableParser.

  /// The records of reader by the rules above.
  static engine::JsonResult<Table> Read(CsvFileReader& reader);
  /// The check of Convert on a table already read.
  engine::JsonResult<Entries> Check(const Table& table) const;
};

}  // namespace Corvane::Utility
