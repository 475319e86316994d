/*
 * Turns the records of an upgrade table into three ladders and can then check them level by level.
 * Read appends a level and its source position together, so both lists of a stat share their
 * indices, and Check relies on that to point an error at the right cells. A reading error discards
 * the whole table, while a ladder error stops Check at the first faulty stat.
 */
#include "src/hangar/DrillUpgradeCSVParser.h"

#include "src/core/content/CsvFileReader.h"
#include "src/hangar/UpgradeLadderCheck.h"

#include <optional>

namespace Corvane::Utility {

engine::JsonResult<DrillUpgradeCSVParser::Table> DrillUpgradeCSVParser::Read(CsvFileReader& reader) {
  Table table;
  for (const CsvFileReader::Record& record : reader.Records()) {
    DrillUpgradeCSVParser::DrillUpgradeCSVEntry line;
    // An empty cell becomes -1 here, so the tests below treat it like a written -1. Unreadable
    // cells are told apart through the reader's own state, checked after all six cells.
    line.ShieldValue = reader.Float(record, 0).value_or(-1.0f);
    line.ShieldCost = reader.Int(record, 1).value_or(-1);
    line.CoolantValue = reader.Float(record, 2).value_or(-1.0f);
    line.CoolantCost = reader.Int(record, 3).value_or(-1);
    line.SteerValue = reader.Float(record, 4).value_or(-1.0f);
    line.SteerCost = reader.Int(record, 5).value_or(-1);
    if (!reader.Ok()) break;
    // A stat's price cell directly follows its value cell, so the index of the value is enough to
    // find both columns.
    const auto source = [&record](std::size_t valueIndex) {
      return Source{record.line, record.cells[valueIndex].column, record.cells[valueIndex + 1].column};
    };
    // Each stat is decided separately: the line "4,250,,,5,200" adds a shield level (4, 250) and a
    // steer level (5, 200) but no coolant level. Comparing floats exactly works because -1 has an
    // exact float form.
    if (line.ShieldValue != -1.0f && line.ShieldCost != -1) {
      table.entries.shield.emplace_back(line.ShieldValue, line.ShieldCost);
      table.shieldSources.push_back(source(0));
    }
    // The coolant's price is not looked at: a level without one costs -1.
    if (line.CoolantValue != -1.0f) {
      table.entries.coolant.emplace_back(line.CoolantValue, line.CoolantCost);
      table.coolantSources.push_back(source(2));
    }
    if (line.SteerValue != -1.0f && line.SteerCost != -1) {
      table.entries.steer.emplace_back(line.SteerValue, line.SteerCost);
      table.steerSources.push_back(source(4));
    }
  }
  // Also reached after the break above, so levels gathered before the bad line are never returned.
  if (!reader.Finish()) return engine::JsonResult<Table>::Failure(reader.Error());
  return engine::JsonResult<Table>::Success(std::move(table));
}

engine::JsonResult<DrillUpgradeCSVParser::Entries> DrillUpgradeCSVParser::Check(const Table& table) const {
  struct Ladder {
    std::string_view stat;
    std::size_t valueIndex;
    const std::vector<DrillUpgradeDataEntry>& entries;
    const std::vector<Source>& sources;
  };
  // The number is the stat's value column in ColumnNames, with its price column one further: 2
  // gives CoolantValue and CoolantCost. The rows hold references into the table, so nothing is
  // copied until the levels are built.
  const Ladder ladders[] = {{"shield", 0, table.entries.shield, table.shieldSources},
                            {"coolant", 2, table.entries.coolant, table.coolantSources},
                            {"steer", 4, table.entries.steer, table.steerSources}};
  for (const Ladder& ladder : ladders) {
    std::vector<LadderLevel> levels;
    levels.reserve(ladder.entries.size());
    for (std::size_t i = 0; i < ladder.entries.size(); ++i) {
      const Source& source = ladder.sources[i];
      levels.push_back({ladder.entries[i].Value(), ladder.entries[i].Cost(), source.line, source.valueColumn,
                        source.costColumn});
    }
    const LadderColumns columns{ladder.stat, ColumnNames[ladder.valueIndex], ColumnNames[ladder.valueIndex + 1]};
    std::string error = CheckLadder(filePath, columns, levels, UpgradeLimits::StatValue);
    if (!error.empty()) return engine::JsonResult<Entries>::Failure(std::move(error));
  }
  return engine::JsonResult<Entries>::Success(table.entries);
}

}  // namespace Corvane::Utility
