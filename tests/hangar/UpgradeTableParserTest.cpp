// The upgrade tables as the designers write them: which lines make which levels
// (empty cells, the coolant's price rule, the header), how blank lines, spaces
// and CRLF are read, and that a faulty line fails the whole table with its file,
// line, column and column name. Then the conversion's ladder rules.
#include "engine/log/Log.h"
#include "src/hangar/DrillUpgradeCSVParser.h"
#include "src/hangar/OfflineIncomeUpgradeCSVParser.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using Corvane::DrillUpgradeDataEntry;
using Corvane::OfflineIncomeUpgradeDataEntry;
using Corvane::Utility::DrillUpgradeCSVParser;
using Corvane::Utility::OfflineIncomeUpgradeCSVParser;

namespace {

constexpr const char* kHeader = "ShieldValue,ShieldCost,CoolantValue,CoolantCost,SteerValue,SteerCost\n";

// Silences the console for a scope, also when an ASSERT leaves the test early. The destructor
// turns the console on without looking at its earlier state, so an inner QuietLog would end the
// silence of an outer one.
class QuietLog {
 public:
  QuietLog() { engine::log::SetConsoleEnabled(false); }
  ~QuietLog() { engine::log::SetConsoleEnabled(true); }
};

// Parses text in memory; "drill.csv" serves only as the name in messages. On a parse error the
// test is marked as failed and empty ladders come back, since a failed result has no table to
// read.
DrillUpgradeCSVParser::Entries DrillEntries(const std::string& text) {
  auto table = DrillUpgradeCSVParser("drill.csv").ReadTableFromText(text);
  EXPECT_TRUE(table.Ok()) << table.Error();
  return table ? table->entries : DrillUpgradeCSVParser::Entries{};
}

// The counterpart of DrillEntries for tables that must fail; it returns the whole message so that
// callers can compare file, line, column and wording at once.
std::string DrillError(const std::string& text) {
  QuietLog quiet;
  auto table = DrillUpgradeCSVParser("drill.csv").ReadTableFromText(text);
  EXPECT_FALSE(table.Ok()) << "read without an error:\n" << text;
  return table.Error();
}

TEST(DrillUpgradeCSVParserTest, EachStatTakesTheLinesThatCarryItsLevel) {
  // The third line leaves steer empty: three shield and coolant levels, two steer.
  const auto entries = DrillEntries(std::string(kHeader) +
                                    "1.0,0,0.5,0,3,0\n"
                                    "1.5,100,1,80,3.5,60\n"
                                    "2.0,250,1.5,160,,\n");
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(entries.shield, (std::vector<DrillUpgradeDataEntry>{{1.0f, 0}, {1.5f, 100}, {2.0f, 250}}));
  EXPECT_EQ(entries.coolant, (std::vector<DrillUpgradeDataEntry>{{0.5f, 0}, {1.0f, 80}, {1.5f, 160}}));
  EXPECT_EQ(entries.steer, (std::vector<DrillUpgradeDataEntry>{{3.0f, 0}, {3.5f, 60}}));
}

TEST(DrillUpgradeCSVParserTest, EmptyCellsDropALevelExceptTheCoolantsPrice) {
  const auto entries = DrillEntries(std::string(kHeader) +
                                    "1,0,5,0,3,0\n"
                                    "2,,6,,4,\n"            // no shield or steer level; coolant at -1
                                    ",10,,20,,30\n"         // prices without values: nothing
                                    "-1,40,-1,50,-1,60\n"   // -1 is an empty cell written out
                                    "3,70,7,80,5,90\n");
  // Levels are numbered by their place in the ladder, not by their line: the dropped lines leave
  // no gap, so the 3,70 of the table's sixth line becomes shield level 1.
  EXPECT_EQ(entries.shield, (std::vector<DrillUpgradeDataEntry>{{1.0f, 0}, {3.0f, 70}}));
  EXPECT_EQ(entries.coolant, (std::vector<DrillUpgradeDataEntry>{{5.0f, 0}, {6.0f, -1}, {7.0f, 80}}));
  EXPECT_EQ(entries.steer, (std::vector<DrillUpgradeDataEntry>{{3.0f, 0}, {5.0f, 90}}));
}

TEST(DrillUpgradeCSVParserTest, TheFirstLineIsSkippedWhateverItHolds) {
  // The first line here is a valid record, yet only the second one makes a level.
  EXPECT_EQ(DrillEntries("1,0,1,0,1,0\n2,10,2,10,2,10\n").shield, (std::vector<DrillUpgradeDataEntry>{{2.0f, 10}}));
  const auto headerOnly = DrillEntries(kHeader);
  EXPECT_TRUE(headerOnly.shield.empty() && headerOnly.coolant.empty() && headerOnly.steer.empty());
  // Reading an empty text succeeds with three empty ladders; that a ladder needs a base level is a
  // rule of Check, not of reading.
  const auto nothing = DrillEntries("");
  EXPECT_TRUE(nothing.shield.empty() && nothing.coolant.empty() && nothing.steer.empty());
}

TEST(DrillUpgradeCSVParserTest, BlankLinesSpacesAndCrlfReadLikeTheCleanTable) {
  const std::string clean = std::string(kHeader) + "1,0,5,0,3,0\n2,100,,,4,50\n";
  // Covers CRLF ends, an empty line, a line of only spaces and a tab, padding around numbers, and
  // cells holding nothing but blanks, which must count as empty like the clean table's coolant
  // cells.
  const std::string messy = "ShieldValue,ShieldCost,CoolantValue,CoolantCost,SteerValue,SteerCost\r\n"
                            "\r\n"
                            " 1 ,\t0, 5,0 ,3, 0\r\n"
                            "   \t\r\n"
                            "2,100, , \t,4,50\r\n"
                            "\n";
  const auto expected = DrillEntries(clean);
  const auto read = DrillEntries(messy);
  EXPECT_EQ(read.shield, expected.shield);
  EXPECT_EQ(read.coolant, expected.coolant);
  EXPECT_EQ(read.steer, expected.steer);
  // The last line may end without a newline.
  EXPECT_EQ(DrillEntries(std::string(kHeader) + "1,0,5,0,3,0").steer.size(), 1u);
}

TEST(DrillUpgradeCSVParserTest, AFaultyLineFailsTheTableNamingLineColumnAndCell) {
  struct Case {
    std::string line;      // the table's third line (the second is good)
    std::string expected;  // the whole message
  };
  // Columns count from 1 and point at the start of the faulty cell: in 2,100,1.5x the third cell
  // starts at 7. With fields missing, the column is one past the line's end, so the 12 characters
  // of 2,100,6,80,4 give 13. With too many, it is where the extra cell would begin. Quotes have no
  // special meaning and stay part of the cell. A carriage return inside the line is not a line
  // end; it is kept and printed as a question mark.
  const Case cases[] = {
      {"2,100,1.5x,80,4,50", "drill.csv:3:7: CoolantValue: \"1.5x\" is not a number"},
      {"2,100.5,6,80,4,50", "drill.csv:3:3: ShieldCost: \"100.5\" is not an integer"},
      {"2,1 00,6,80,4,50", "drill.csv:3:3: ShieldCost: \"1 00\" is not an integer"},
      {"2,+100,6,80,4,50", "drill.csv:3:3: ShieldCost: \"+100\" is not an integer"},
      {"2,100,6,80,4,99999999999", "drill.csv:3:14: SteerCost: \"99999999999\" does not fit an int"},
      {"nan,100,6,80,4,50", "drill.csv:3:1: ShieldValue: \"nan\" is not a finite number"},
      {"2,100,6,80,-inf,50", "drill.csv:3:12: SteerValue: \"-inf\" is not a finite number"},
      {"2,100,1e39,80,4,50", "drill.csv:3:7: CoolantValue: \"1e39\" does not fit a float"},
      {"2,100,\"6\",80,4,50", "drill.csv:3:7: CoolantValue: \"\"6\"\" is not a number"},
      {"2,100,6,80,4", "drill.csv:3:13: the line has 5 of the 6 fields of a record (SteerCost missing)"},
      {"2;100;6;80;4;50", "drill.csv:3:16: the line has 1 of the 6 fields of a record (ShieldCost, CoolantValue, "
                          "CoolantCost, SteerValue, SteerCost missing)"},
      {"2,100,6,80,4,50,", "drill.csv:3:17: the line has more than the 6 fields of a record"},
      {"2,100,6\r,80,4,50", "drill.csv:3:7: CoolantValue: \"6?\" is not a number"},
  };
  for (const Case& c : cases) {
    // A good line before and after: the fault still fails the whole table.
    EXPECT_EQ(DrillError(std::string(kHeader) + "1,0,5,0,3,0\n" + c.line + "\n3,200,7,90,5,60\n"), c.expected)
        << c.line;
  }
}

TEST(DrillUpgradeCSVParserTest, AFileThatCannotBeReadIsNamed) {
  testing_support::TempDirectory dir;
  QuietLog quiet;
  // GetEntries opens the file itself, unlike ReadTableFromText. The directory exists and the file
  // does not, so the reason in the message is the system's own text.
  const auto missing = DrillUpgradeCSVParser((dir / "none.csv").string()).GetEntries();
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Error(), (dir / "none.csv").string() + ": the file cannot be read (No such file or directory)");
  // A directory gets its own message, apart from the one for a file that cannot be read.
  const auto directory = DrillUpgradeCSVParser(dir.Path().string()).GetEntries();
  EXPECT_EQ(directory.Error(), dir.Path().string() + ": is a directory, not a file");

  std::ofstream(dir / "drill.csv") << kHeader << "1,0,5,0,3,0\n";
  // GetEntries yields the ladders directly, whereas ReadTableFromText yields a table with the
  // ladders in its entries.
  const auto read = DrillUpgradeCSVParser((dir / "drill.csv").string()).GetEntries();
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(read->coolant, (std::vector<DrillUpgradeDataEntry>{{5.0f, 0}}));
}

TEST(DrillUpgradeCSVParserTest, TheConversionHoldsTheLaddersToWhatTheGameCanPlay) {
  QuietLog quiet;
  struct Case {
    std::string rows;
    std::string expected;  // empty: converts
  };
  const Case cases[] = {
      // A coolant level without a price is fine at the base level ...
      {"1,0,5,,3,0\n2,10,6,20,4,30\n", ""},
      // ... but above it the price -1 would pay the player.
      {"1,0,5,0,3,0\n2,10,6,,4,30\n",
       "drill.csv:3:8: CoolantCost: level 1 costs -1, outside 0..1000000000 (currency; only the base level may have "
       "a negative price)"},
      {"1,0,5,0,3,0\n2,-5,6,20,4,30\n", "drill.csv:3:3: ShieldCost: level 1 costs -5, outside 0..1000000000 "
                                        "(currency; only the base level may have a negative price)"},
      {"1,0,5,0,,\n", "drill.csv:1:1: the steer ladder has no level; every ladder needs at least its base level "
                      "(level 0)"},
      {"1,0,5,0,3,0\n2,10,6,20,-3,30\n",
       "drill.csv:3:11: SteerValue: level 1 has the value -3, outside 0..1000 (the stat at that level)"},
  };
  for (const Case& c : cases) {
    const DrillUpgradeCSVParser parser("drill.csv");
    auto table = parser.ReadTableFromText(std::string(kHeader) + c.rows);
    // Reading has to succeed for every case, which proves that the refusal comes from Check and
    // not from the parser.
    ASSERT_TRUE(table.Ok()) << table.Error();
    const auto converted = parser.Check(*table);
    // A result without a fault gives an empty Error(), so the case that converts needs no separate
    // branch.
    EXPECT_EQ(converted.Error(), c.expected) << c.rows;
  }
  // More than 100 levels.
  std::string rows = std::string(kHeader);
  for (int level = 0; level <= 100; ++level) rows += std::to_string(level) + "," + std::to_string(level) + ",1,0,1,0\n";
  const DrillUpgradeCSVParser parser("drill.csv");
  EXPECT_EQ(parser.Check(*parser.ReadTableFromText(rows)).Error(),
            "drill.csv:102:1: ShieldValue: the shield ladder has more than 100 levels");
}

TEST(OfflineIncomeUpgradeCSVParserTest, EveryLineIsALevelAndBothCellsAreRequired) {
  const OfflineIncomeUpgradeCSVParser parser("offline.csv");
  auto read = parser.ReadTableFromText("IncomePerMinute,Cost\r\n1,0\r\n\r\n 2 , 300 \r\n5,-1\r\n");
  ASSERT_TRUE(read.Ok()) << read.Error();
  // Unfiltered: the -1 price is read as written (the conversion refuses it).
  EXPECT_EQ(read->entries, (std::vector<OfflineIncomeUpgradeDataEntry>{{1, 0}, {2, 300}, {5, -1}}));
  EXPECT_EQ(parser.Check(*read).Error(), "offline.csv:5:3: Cost: level 2 costs -1, outside 0..1000000000 (currency; "
                                         "only the base level may have a negative price)");

  // Even a numeric first line is skipped as the header, so this table reads without an error and
  // has no level.
  auto headerOnly = parser.ReadTableFromText("7,7\n");
  ASSERT_TRUE(headerOnly.Ok());
  EXPECT_TRUE(headerOnly->entries.empty());
  EXPECT_EQ(parser.Check(*headerOnly).Error(),
            "offline.csv:1:1: the offline income ladder has no level; every ladder needs at least its base level "
            "(level 0)");

  QuietLog quiet;
  const std::pair<std::string, std::string> faults[] = {
      {"1,0\n2,\n3,600\n", "offline.csv:3:3: Cost: the cell is empty; every level needs both numbers"},
      {"1,0\n,300\n", "offline.csv:3:1: IncomePerMinute: the cell is empty; every level needs both numbers"},
      {"1,0\n2.5,300\n", "offline.csv:3:1: IncomePerMinute: \"2.5\" is not an integer"},
      {"1,0\n2,300,4\n", "offline.csv:3:7: the line has more than the 2 fields of a record"},
  };
  for (const auto& [rows, expected] : faults) {
    EXPECT_EQ(parser.ReadTableFromText("IncomePerMinute,Cost\n" + rows).Error(), expected) << rows;
  }
}

}  // namespace
