/*
 * Checks the conversion of plain structs to JSON text and back. A struct is made known to the
 * converter through DEEPBORE_JSON_RECORD; ToJson then writes it, FromJson builds a new one from
 * its defaults, and FromJsonOverwrite updates one that already exists. Both readers report the
 * same messages, and a failed overwrite must leave its target as it was. The tests go from the
 * written text through number precision and missing members to the exact errors for bad, deeply
 * nested and very long input.
 */
#include "engine/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

struct DrillSaveData {
  int ID = 0;
  bool IsUnlocked = false;
  int CurrentShieldUpgradeIndex = 0;
  int CurrentCoolantUpgradeIndex = 0;
  int CurrentSteerUpgradeIndex = 0;
  // Comparison by member lets the tests check a whole record at once, including the members a case
  // does not mention.
  bool operator==(const DrillSaveData&) const = default;
};
// The names given here become the JSON keys, and the order given here is the order in which they
// are written. Reading goes by name, so the order in the text is free.
DEEPBORE_JSON_RECORD(DrillSaveData, ID, IsUnlocked, CurrentShieldUpgradeIndex,
                     CurrentCoolantUpgradeIndex, CurrentSteerUpgradeIndex)

// Every supported kind of member, with defaults that differ from zero so that
// "kept its default" is visible.
struct Loadout {
  int ID = 7;
  bool IsUnlocked = true;
  std::string Name = "starter";
  float Speed = 1.5f;
  double Depth = -2.25;
  std::int64_t Big = 1;
  std::uint32_t Seed = 9;
  // Not empty by default, so reading an empty array has to clear the vector rather than leave the
  // two numbers in place.
  std::vector<int> Scores{1, 2};
  std::vector<bool> Flags;
  std::vector<std::string> Tags;
  // These values differ from DrillSaveData's own defaults, which shows whether a partly given
  // nested record falls back to the values of its owner or to those of its type.
  DrillSaveData Drill{3, true, 1, 2, 3};
  std::vector<DrillSaveData> Drills;
  bool operator==(const Loadout&) const = default;
};
DEEPBORE_JSON_RECORD(Loadout, ID, IsUnlocked, Name, Speed, Depth, Big, Seed, Scores, Flags, Tags,
                     Drill, Drills)

struct Reading {
  // A float and a double side by side, so that the same value can be sent through both number
  // paths in one text. There is no comparison operator, and the tests compare the members
  // themselves because NaN is not equal to itself.
  float f = 0.0f;
  double d = 0.0;
};
DEEPBORE_JSON_RECORD(Reading, f, d)

TEST(JsonRecordTest, WritesCompactTextInDeclaredOrder) {
  DrillSaveData drill;
  drill.ID = 2;
  EXPECT_EQ(engine::ToJson(drill),
            R"({"ID":2,"IsUnlocked":false,"CurrentShieldUpgradeIndex":0,)"
            R"("CurrentCoolantUpgradeIndex":0,"CurrentSteerUpgradeIndex":0})");

  Loadout loadout;
  // The tab and the quotes have to be escaped in the output, while é goes through as plain UTF-8.
  loadout.Name = "tab\t\"quote\" é";
  loadout.Flags = {true, false};
  loadout.Drills = {{1, false, 0, 0, 0}};
  EXPECT_EQ(engine::ToJson(loadout),
            R"({"ID":7,"IsUnlocked":true,"Name":"tab\t\"quote\" é","Speed":1.5,"Depth":-2.25,)"
            R"("Big":1,"Seed":9,"Scores":[1,2],"Flags":[true,false],"Tags":[],)"
            R"("Drill":{"ID":3,"IsUnlocked":true,"CurrentShieldUpgradeIndex":1,)"
            R"("CurrentCoolantUpgradeIndex":2,"CurrentSteerUpgradeIndex":3},)"
            R"("Drills":[{"ID":1,"IsUnlocked":false,"CurrentShieldUpgradeIndex":0,)"
            R"("CurrentCoolantUpgradeIndex":0,"CurrentSteerUpgradeIndex":0}]})");
}

TEST(JsonRecordTest, RoundTripsEveryMemberType) {
  Loadout original;
  // Written as a subtraction because 2147483648 does not fit an int, so its negation could not be
  // written as an int literal.
  original.ID = -2147483647 - 1;
  original.IsUnlocked = false;
  // Mixes characters of several bytes, a backslash, quotes, a newline and a control character, all
  // of which must survive escaping and reading.
  original.Name = "Ünïcödé \\ \"drill\"\n\u0001";
  original.Speed = 0.1f;
  original.Depth = 1.0 / 3.0;
  original.Big = std::numeric_limits<std::int64_t>::min();
  original.Seed = std::numeric_limits<std::uint32_t>::max();
  original.Scores = {};
  original.Flags = {false, true, true};
  original.Tags = {"", "a", "b c"};
  original.Drill = {11, false, 4, 5, 6};
  original.Drills = {{1, true, 2, 3, 4}, {5, false, 6, 7, 8}};

  const std::string text = engine::ToJson(original);
  const auto read = engine::FromJson<Loadout>(text);
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(read.Value(), original);
  // Writing the result again must give the same text, so saving a loaded record does not alter it.
  EXPECT_EQ(engine::ToJson(read.Value()), text);
}

TEST(JsonRecordTest, FloatsUseTheShortestTextThatReadsBack) {
  struct Case {
    float f;
    double d;
    const char* text;
  };
  // 0.1f must come out as 0.1 and not as the longer digits of its double value. Whole numbers keep
  // a ".0", negative zero keeps its sign, and 0.30000000000000004 needs all 17 digits to be told
  // apart from 0.3.
  const Case cases[] = {
      {0.1f, 0.1, R"({"f":0.1,"d":0.1})"},
      {1.0f, 1.0, R"({"f":1.0,"d":1.0})"},
      {-0.0f, -0.0, R"({"f":-0.0,"d":-0.0})"},
      {1e30f, 1e300, R"({"f":1e+30,"d":1e+300})"},
      {16777216.0f, 0.30000000000000004, R"({"f":16777216.0,"d":0.30000000000000004})"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ToJson(Reading{c.f, c.d}), c.text);

  // Numbers read into a float round to the nearest float, up to just short of
  // halfway between FLT_MAX and 2^128 (beyond it they are out of range).
  constexpr float max = std::numeric_limits<float>::max();
  // 16777217 is 2^24 + 1, halfway between two floats, and goes to the even one, 16777216. 1e-50 is
  // too small for any float and becomes zero without an error. The last number lies slightly
  // beyond -FLT_MAX but is still nearer to it than to the next step, so it is accepted.
  const std::pair<const char*, float> reads[] = {
      {R"({"f":0.1})", 0.1f},
      {R"({"f":16777217})", 16777216.0f},
      {R"({"f":1e-50})", 0.0f},
      {R"({"f":3.4028235e38})", max},
      {R"({"f":-3.40282356779733e38})", -max},
  };
  for (const auto& [text, value] : reads) {
    const auto read = engine::FromJson<Reading>(text);
    ASSERT_TRUE(read.Ok()) << text << ": " << read.Error();
    EXPECT_EQ(read->f, value) << text;
  }

  // Bit-exact round trips over a spread of float patterns, including the one
  // float whose shortest decimal reads back as its neighbour through a double.
  std::vector<std::uint32_t> patterns = {0x15ae43fdu, 0x95ae43fdu, 0x00000001u,
                                         0x7f7fffffu, 0x00800000u, 0x3f7fffffu};
  // A fixed start value gives the same patterns on every run, so a failure can be repeated. The
  // multiplication wraps at 32 bits, which is well defined for unsigned integers.
  std::uint32_t lcg = 12345;
  for (int i = 0; i < 20000; ++i) patterns.push_back(lcg = lcg * 1664525u + 1013904223u);
  for (const std::uint32_t bits : patterns) {
    const float value = std::bit_cast<float>(bits);
    // Bit patterns that stand for infinity or NaN are left out, since those are written as null
    // and cannot come back bit for bit.
    if (!std::isfinite(value)) continue;
    const auto read = engine::FromJson<Reading>(engine::ToJson(Reading{value, value}));
    ASSERT_TRUE(read.Ok()) << read.Error();
    // Bits are compared instead of values because 0.0 == -0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read->f), bits) << engine::ToJson(Reading{value, value});
    // The double holds the widened float, which is exact, so it must return with the same 64 bits
    // too.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read->d), std::bit_cast<std::uint64_t>(double{value}));
  }
}

TEST(JsonRecordTest, NonFiniteNumbersAreWrittenAsNullAndReadAsNaN) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // JSON has no notation for infinity or NaN, so null takes their place. Which of them it was is
  // lost: an infinity that is written comes back as NaN.
  EXPECT_EQ(engine::ToJson(Reading{std::nanf(""), -std::numeric_limits<double>::infinity()}),
            R"({"f":null,"d":null})");
  EXPECT_EQ(engine::ToJson(Reading{inf, std::nan("")}), R"({"f":null,"d":null})");

  const auto read = engine::FromJson<Reading>(R"({"f":null,"d":null})");
  ASSERT_TRUE(read.Ok()) << read.Error();
  // Tested with isnan because comparing NaN with anything, itself included, is false.
  EXPECT_TRUE(std::isnan(read->f));
  EXPECT_TRUE(std::isnan(read->d));
}

TEST(JsonRecordTest, ReadsByNameKeepingDefaultsAndIgnoringUnknownMembers) {
  // Reordered, partial, with unknown members of every shape.
  const auto read = engine::FromJson<Loadout>(
      R"( {"Drill":{"CurrentSteerUpgradeIndex":9,"Extra":1},"Unknown":{"a":[1,{}]},)"
      R"("Speed":3,"ID":-4,"Later":"x"} )");
  ASSERT_TRUE(read.Ok()) << read.Error();
  Loadout expected;
  expected.ID = -4;
  // The text gives Speed as the integer 3. A floating-point member takes it, whereas an integer
  // member refuses even 2.0, as the error table shows.
  expected.Speed = 3.0f;
  // The nested result is {3, true, 1, 2, 9}: one member from the text and four from the
  // initializer in Loadout.
  expected.Drill.CurrentSteerUpgradeIndex = 9;  // the rest keeps Loadout's defaults
  EXPECT_EQ(read.Value(), expected);

  const auto empty = engine::FromJson<Loadout>("{}");
  ASSERT_TRUE(empty.Ok()) << empty.Error();
  // An empty object is valid input and yields a record made of defaults alone.
  EXPECT_EQ(empty.Value(), Loadout{});
}

TEST(JsonRecordTest, OverwriteKeepsCurrentValuesOfMissingMembers) {
  Loadout current;
  current.Name = "custom";
  // None of these values is what the text would produce by itself, so it is visible which members
  // were kept and which were replaced.
  current.Drill = {1, false, 2, 2, 2};
  current.Drills = {{1, false, 0, 0, 0}, {2, false, 0, 0, 0}};

  std::string error;
  ASSERT_TRUE(engine::FromJsonOverwrite(
      R"({"Drill":{"IsUnlocked":true},"Drills":[{"CurrentShieldUpgradeIndex":4}],"Seed":0})",
      current, &error))
      << error;
  EXPECT_EQ(current.Name, "custom");
  // Nested records are merged, unlike vectors: IsUnlocked turns true while the ID of 1 and the
  // three indexes of 2 stay.
  EXPECT_EQ(current.Drill, (DrillSaveData{1, true, 2, 2, 2}));
  // Vectors are replaced as a whole; their record elements start from defaults.
  EXPECT_EQ(current.Drills, (std::vector<DrillSaveData>{{0, false, 4, 0, 0}}));
  // A zero in the text is a value like any other and replaces the default of 9. Only a missing
  // member is skipped.
  EXPECT_EQ(current.Seed, 0u);
}

TEST(JsonRecordTest, AcceptsIntegersAtTheEdgesOfTheirRange) {
  struct Case {
    const char* text;
    int id;
    std::int64_t big;
    std::uint32_t seed;
  };
  // The first two rows sit on the limits of the signed types and of the unsigned one; one step
  // further is an error in the malformed cases. The last row checks that -0 reads as a plain
  // integer zero.
  const Case cases[] = {
      {R"({"ID":2147483647,"Big":9223372036854775807,"Seed":4294967295})", 2147483647,
       std::numeric_limits<std::int64_t>::max(), 4294967295u},
      {R"({"ID":-2147483648,"Big":-9223372036854775808,"Seed":0})", -2147483647 - 1,
       std::numeric_limits<std::int64_t>::min(), 0u},
      {R"({"ID":-0,"Big":-1,"Seed":1})", 0, -1, 1u},
  };
  for (const Case& c : cases) {
    const auto read = engine::FromJson<Loadout>(c.text);
    ASSERT_TRUE(read.Ok()) << c.text << ": " << read.Error();
    EXPECT_EQ(read->ID, c.id) << c.text;
    EXPECT_EQ(read->Big, c.big) << c.text;
    EXPECT_EQ(read->Seed, c.seed) << c.text;
  }
}

TEST(JsonRecordTest, MalformedTextIsAnErrorAndChangesNothing) {
  struct Case {
    const char* text;
    const char* error;  // the message, or its start for parser messages
  };
  // Byte positions count from 1, and text that breaks off is reported one past its end, so "{"
  // fails at byte 2. Member paths name nested places, as in Drills[1].ID. For Big,
  // 9223372036854775808 still parses as an integer and is out of range, while
  // 100000000000000000000 is too large for any 64-bit integer, arrives as the floating-point
  // number 1e+20 and is refused for its type.
  const Case cases[] = {
      {"", "invalid JSON at byte 1: "},
      {"  \n ", "invalid JSON at byte 5: "},
      {"{", "invalid JSON at byte 2: "},
      {R"({"ID":1} x)", "invalid JSON at byte 10: "},
      {R"({"ID":1}{})", "invalid JSON at byte 9: "},
      {R"({"ID":1,})", "invalid JSON at byte 9: "},
      {"{'ID':1}", "invalid JSON at byte 2: "},
      {"{\"Name\":\"\xff\"}", "invalid JSON at byte 10: "},
      {R"({"ID":1e400})", "invalid JSON: number overflow parsing '1e400'"},
      {"[]", "expected a JSON object, got array"},
      {"null", "expected a JSON object, got null"},
      {"2", "expected a JSON object, got number 2"},
      {R"("{}")", "expected a JSON object, got string"},
      {R"({"ID":"2"})", R"(member "ID": expected an integer, got string)"},
      {R"({"ID":2.5})", R"(member "ID": expected an integer, got number 2.5)"},
      {R"({"ID":2.0})", R"(member "ID": expected an integer, got number 2.0)"},
      {R"({"ID":1e2})", R"(member "ID": expected an integer, got number 100.0)"},
      {R"({"ID":null})", R"(member "ID": expected an integer, got null)"},
      {R"({"ID":true})", R"(member "ID": expected an integer, got boolean)"},
      {R"({"ID":4294967296})",
       R"(member "ID": integer 4294967296 is out of range [-2147483648, 2147483647])"},
      {R"({"ID":2147483648})",
       R"(member "ID": integer 2147483648 is out of range [-2147483648, 2147483647])"},
      {R"({"ID":-2147483649})",
       R"(member "ID": integer -2147483649 is out of range [-2147483648, 2147483647])"},
      {R"({"Seed":-1})", R"(member "Seed": integer -1 is out of range [0, 4294967295])"},
      {R"({"Big":9223372036854775808})",
       R"(member "Big": integer 9223372036854775808 is out of range )"
       R"([-9223372036854775808, 9223372036854775807])"},
      {R"({"Big":100000000000000000000})",
       R"(member "Big": expected an integer, got number 1e+20)"},
      {R"({"IsUnlocked":1})", R"(member "IsUnlocked": expected a boolean, got number 1)"},
      {R"({"IsUnlocked":"true"})", R"(member "IsUnlocked": expected a boolean, got string)"},
      {R"({"Name":5})", R"(member "Name": expected a string, got number 5)"},
      {R"({"Name":null})", R"(member "Name": expected a string, got null)"},
      {R"({"Speed":"fast"})", R"(member "Speed": expected a number, got string)"},
      {R"({"Speed":1e39})", R"(member "Speed": number 1e+39 is out of range for float)"},
      {R"({"Speed":-3.4028236e38})",
       R"(member "Speed": number -3.4028236e+38 is out of range for float)"},
      {R"({"Depth":[1]})", R"(member "Depth": expected a number, got array)"},
      {R"({"Scores":{}})", R"(member "Scores": expected an array, got object)"},
      {R"({"Scores":[1,"x"]})", R"(member "Scores[1]": expected an integer, got string)"},
      {R"({"Flags":[true,0]})", R"(member "Flags[1]": expected a boolean, got number 0)"},
      {R"({"Drill":[]})", R"(member "Drill": expected an object, got array)"},
      {R"({"Drill":{"ID":true}})", R"(member "Drill.ID": expected an integer, got boolean)"},
      {R"({"Drills":[{"ID":1},{"ID":"x"}]})",
       R"(member "Drills[1].ID": expected an integer, got string)"},
      // The first members are fine; the error comes after them.
      {R"({"ID":5,"Name":"new","Drills":[{}],"Tags":["a",1]})",
       R"(member "Tags[1]": expected a string, got number 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string expected = c.error;
    // An expected text ending in ": " stands for a message whose rest comes from the parser. Its
    // wording is not pinned down, but some reason has to follow.
    const bool prefixOnly = expected.ends_with(": ");

    const auto read = engine::FromJson<Loadout>(c.text);
    ASSERT_FALSE(read.Ok());
    if (prefixOnly) {
      EXPECT_TRUE(read.Error().starts_with(expected)) << read.Error();
      EXPECT_GT(read.Error().size(), expected.size()) << "the parser's reason is missing";
    } else {
      EXPECT_EQ(read.Error(), expected);
    }

    // The name is changed from its default so that a failed read that reset the record would be
    // noticed, as well as one that wrote into it.
    Loadout record;
    record.Name = "untouched";
    const Loadout before = record;
    std::string error;
    EXPECT_FALSE(engine::FromJsonOverwrite(c.text, record, &error));
    EXPECT_EQ(error, read.Error());
    // The last case is the telling one: ID and Name are valid and come before the bad Tags[1]. If
    // members were stored as they were read, the record would be left with ID 5 and the name
    // "new".
    EXPECT_EQ(record, before);
    EXPECT_FALSE(engine::FromJsonOverwrite(c.text, record));  // no error out-parameter
  }
}

TEST(JsonRecordTest, TextNestedTooDeeplyIsRefusedEvenWhereNothingReadsIt) {
  // The record's own braces count: 64 levels in all are read.
  const auto inUnknown = [](std::size_t depth) {
    // The outer brace is the first level, so depth - 1 brackets make up the rest: 64 means one
    // brace and 63 arrays. depth must be at least 1, since the unsigned subtraction would wrap at
    // 0.
    return R"({"ID":3,"Unknown":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  // DrillSaveData has no member called Unknown. The limit covers the whole text, including parts
  // that are skipped.
  const auto deepest = engine::FromJson<DrillSaveData>(inUnknown(64));
  ASSERT_TRUE(deepest.Ok()) << deepest.Error();
  EXPECT_EQ(deepest->ID, 3);

  const std::string fault = "nested deeper than 64 levels of arrays and objects";
  // The text before the first bracket is 18 bytes long and the brace already counts as a level.
  // Level 65 is thus the 64th bracket, at byte 18 + 64 = 82. More depth beyond that point does not
  // change the message.
  EXPECT_EQ(engine::FromJson<DrillSaveData>(inUnknown(65)).Error(), "invalid JSON at byte 82: " + fault);
  // 100,000 levels (a crafted save): the same error, with nothing walked.
  EXPECT_EQ(engine::FromJson<DrillSaveData>(inUnknown(100000)).Error(), "invalid JSON at byte 82: " + fault);
  // Here each byte opens a level, so the first one past the limit is byte 65.
  EXPECT_EQ(engine::FromJson<DrillSaveData>(std::string(100000, '{')).Error(), "invalid JSON at byte 65: " + fault);
  DrillSaveData record{1, true, 2, 3, 4};
  EXPECT_FALSE(engine::FromJsonOverwrite(inUnknown(100000), record));
  // The valid ID of 3 at the start of the text must not reach the record, because the refusal
  // applies to the text as a whole.
  EXPECT_EQ(record, (DrillSaveData{1, true, 2, 3, 4}));
}

TEST(JsonRecordTest, ParserMessagesQuoteTheTextInShortExcerpts) {
  // Long enough that any message quoting it in full would break the size limit below.
  const std::string huge(100000, '7');
  const std::string cases[] = {
      R"({"Name":")" + huge + "\x01\"}",  // a control character in a long string
      R"({"ID":)" + huge + "x}",            // a long number token that goes wrong
      R"({"Depth":)" + huge + "e999}",      // a long number beyond a double
      // A string that itself holds the parser's "'; expected " (found by fuzzing).
      R"({"Name":")" + std::string(80, '7') + "'; expected " + huge + "\x01\"}",
  };
  for (const std::string& text : cases) {
    const auto read = engine::FromJson<Loadout>(text);
    ASSERT_FALSE(read.Ok());
    EXPECT_TRUE(read.Error().starts_with("invalid JSON")) << read.Error().substr(0, 300);
    // The excerpt must still be of use: at least 20 characters of the offending text have to
    // remain in the message.
    EXPECT_NE(read.Error().find(std::string(20, '7')), std::string::npos) << read.Error().substr(0, 300);
    // The limit applies to the whole message, so a parser message that repeats its input cannot
    // carry the 100,000 digits along. The failure output is cut to 300 characters for the same
    // reason.
    EXPECT_LT(read.Error().size(), 250u) << read.Error().substr(0, 300);
  }
}

}  // namespace
