// Any bytes as an upgrade table (the first byte picks a drill's table or the
// offline income table; the rest is the file's text) read as ladders or give one
// short error naming the file, never a crash. Every level read knows the record
// line and cells it came from. A table that passes the conversion's check is
// turned into its config file the way `deepbore-tool tables --convert` does, and
// the game's loader takes that file back with the same ladders: nothing the
// authoring step lets through is refused by the game.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "UpgradeReload.h"

#include "src/hangar/DrillUpgradeCSVParser.h"
#include "src/hangar/OfflineIncomeUpgradeCSVParser.h"
#include "src/hangar/UpgradeLimits.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using Corvane::Utility::DrillUpgradeCSVParser;
using Corvane::Utility::OfflineIncomeUpgradeCSVParser;

constexpr std::string_view kDrillTable = "hangar/tables/drill_0.csv";
constexpr std::string_view kOfflineIncomeTable = "hangar/tables/offline_income.csv";

/// A level's source: a record line (the header is line 1) and cells in it.
bool IsRecordCell(int line, int column) { return line >= 2 && column >= 1; }

template <class Sources>
void RequireSources(const Sources& sources, std::size_t levels) {
  fuzz::Require(sources.size() == levels);
  int previous = 1;
  for (const auto& source : sources) {
    fuzz::Require(IsRecordCell(source.line, source.valueColumn) && source.costColumn > source.valueColumn &&
                  source.line > previous);
    previous = source.line;
  }
}

void CheckDrillTable(const fuzz::ScratchDirectory& scratch, std::string_view text) {
  const DrillUpgradeCSVParser parser{std::string(kDrillTable)};
  const auto table = parser.ReadTableFromText(text);
  if (!table) return fuzz::RequireShortError(table.Error(), kDrillTable);
  RequireSources(table->shieldSources, table->entries.shield.size());
  RequireSources(table->coolantSources, table->entries.coolant.size());
  RequireSources(table->steerSources, table->entries.steer.size());
  const auto checked = parser.Check(*table);
  if (!checked) return fuzz::RequireShortError(checked.Error(), kDrillTable);
  fuzz::Require(checked->shield == table->entries.shield && checked->coolant == table->entries.coolant &&
                checked->steer == table->entries.steer);
  fuzz::RequireDrillReloads(scratch, kDrillTable, *checked);
}

void CheckOfflineIncomeTable(const fuzz::ScratchDirectory& scratch, std::string_view text) {
  const OfflineIncomeUpgradeCSVParser parser{std::string(kOfflineIncomeTable)};
  const auto table = parser.ReadTableFromText(text);
  if (!table) return fuzz::RequireShortError(table.Error(), kOfflineIncomeTable);
  const std::size_t levels = table->entries.size();
  fuzz::Require(table->lines.size() == levels && table->incomeColumns.size() == levels &&
                table->costColumns.size() == levels);
  for (std::size_t i = 0; i < levels; ++i) {
    fuzz::Require(IsRecordCell(table->lines[i], table->incomeColumns[i]) &&
                  table->costColumns[i] > table->incomeColumns[i] && (i == 0 || table->lines[i] > table->lines[i - 1]));
  }
  const auto checked = parser.Check(*table);
  if (!checked) return fuzz::RequireShortError(checked.Error(), kOfflineIncomeTable);
  fuzz::Require(*checked == table->entries);
  fuzz::RequireOfflineIncomeReloads(scratch, kOfflineIncomeTable, *checked);
}

}  // namespace

DEEPBORE_FUZZ_TARGET(upgrade_table) {
  static const fuzz::ScratchDirectory scratch("upgrade-table");
  if (size == 0) return 0;
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  if (fuzz::IsDrillFile(data[0])) {
    CheckDrillTable(scratch, text);
  } else {
    CheckOfflineIncomeTable(scratch, text);
  }
  return 0;
}

// The shipped tables' shapes and their edges: empty cells in the lower lines,
// blank lines and "\r\n", numbers at and beyond an int and a float, exponents,
// a ladder of more levels than the game takes, a huge cell, a file of only a header.
DEEPBORE_FUZZ_SEEDS(upgrade_table) {
  const std::string drill(fuzz::kDrillFile);
  const std::string offline(fuzz::kOfflineIncomeFile);
  const std::string drillHeader = "ShieldValue,ShieldCost,CoolantValue,CoolantCost,SteerValue,SteerCost\n";
  const std::string offlineHeader = "IncomePerMinute,Cost\n";
  std::string longLadder = offlineHeader;
  for (int level = 0; level <= Corvane::UpgradeLimits::MaxLevels; ++level) {
    longLadder += std::to_string(level) + "," + std::to_string(level * 10) + "\n";
  }
  return {
      drill + drillHeader + "1,0,6,0,4,0\n3,150,8,150,4.5,120\n5,250,10,250,5,200\n",
      drill + drillHeader + "1,0,6,,4,0\r\n\r\n 3 , 150 ,8,150,,\n,,10,250,,\n  \t\n",
      drill + drillHeader + "1e2,0,6.5e-1,0,1000,-1\n1000.0001,2147483647,0,-2147483648,4,1000000000\n",
      drill + drillHeader + "1,0,6,0,4,0\n2,1,3e38,1,5,1\n1e39,2147483648,nan,1,inf,+2\n",
      drill + drillHeader + "1,0,6,0,4\n",
      drill + drillHeader + "1,0,6,0,4,0,\n1 5,0,6,0,4,0\n1\r2,0,6,0,4,0\n",
      drill + drillHeader,
      drill + drillHeader + "1,0,6,0,4,0\n" + std::string(100000, '9') + ",0,6,0,4,0\n",
      offline + offlineHeader + "1,0\n2,300\n3,600\n5,1000\n",
      offline + offlineHeader + "0,-1\n1000000,1000000000\n1000001,-1\n",
      offline + offlineHeader + "1,\n",
      offline + longLadder,
      offline + "1,0\n",
  };
}
