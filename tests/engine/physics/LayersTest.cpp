// The layer table (built-in names, the authored file, malformed and refused files) and layer masks.
#include "engine/log/Log.h"
#include "engine/physics/Layers.h"

#include <gtest/gtest.h>

#include "tests/support/TempDirectory.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::LayerMask;
using engine::LayerTable;

// The shipped table, found from this file's place in the repository.
std::filesystem::path ContentLayersFile() {
  // Three steps up from tests/engine/physics is the repository root. Moving this source file to
  // another depth breaks the path, and a relative __FILE__ makes it depend on the working
  // directory.
  return std::filesystem::path(__FILE__).parent_path() / "../../../content/physics/layers.json";
}

TEST(LayerTable, BuiltInNamesAndLookups) {
  const LayerTable table;
  // Slot 3 is missing here on purpose, since it has no name, as the checks on LayerToName(3) below
  // expect.
  const std::vector<std::pair<int, std::string>> named = {
      {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"},   {5, "UI"},
      {6, "Ground"},  {7, "Trap"},          {8, "Mineral"},        {9, "EffectZone"}, {10, "Drill"},
      {11, "DrillSelector"}};
  for (const auto& [index, name] : named) {
    EXPECT_EQ(table.LayerToName(index), name);
    EXPECT_EQ(table.NameToLayer(name), index);
  }
  EXPECT_EQ(table.LayerToName(3), "") << "unnamed slot";
  EXPECT_EQ(table.LayerToName(31), "");
  EXPECT_EQ(table.LayerToName(-1), "");
  EXPECT_EQ(table.LayerToName(32), "");
  EXPECT_EQ(table.NameToLayer("Lava"), -1);
  EXPECT_EQ(table.NameToLayer("ground"), -1) << "names are case-sensitive";
  // Unnamed slots read back as "", so a plain comparison of names would answer 3 here, the first
  // slot without one.
  EXPECT_EQ(table.NameToLayer(""), -1) << "an unnamed slot is not found by the empty name";
  // This holds only while nothing run earlier in the same process has replaced the shared table.
  // The tests in this file load into local tables, which leaves it alone.
  EXPECT_EQ(engine::Layers(), LayerTable::BuiltIn()) << "the process table starts as the built-in one";
}

TEST(LayerTable, ShippedFileMatchesTheBuiltInTable) {
  engine::LogCapture log;
  LayerTable table;
  ASSERT_TRUE(table.Load(ContentLayersFile())) << ContentLayersFile();
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  // Comparing whole tables catches a difference on either side: a name added, dropped or
  // renumbered in only the file or only the code fails here.
  EXPECT_EQ(table, LayerTable::BuiltIn());
}

TEST(LayerTable, LoadReplacesTheNames) {
  LayerTable table;
  // Index 31 is the last valid slot, so this also covers the upper end of the range.
  ASSERT_TRUE(table.LoadFromText(R"({"layers": {"3": "Lava", "31": "Last"}})", "test"));
  EXPECT_EQ(table.NameToLayer("Lava"), 3);
  EXPECT_EQ(table.LayerToName(31), "Last");
  EXPECT_EQ(table.NameToLayer("Ground"), -1) << "slots the file does not list are unnamed";
}

TEST(LayerTable, BadFilesAreReportedAndFallBackToBuiltIn) {
  struct Case {
    const char* text;
    const char* expectedFragment;  // besides the origin, which every message names
  };
  // The cases go from text that does not parse, through a wrong overall shape, to single bad
  // entries. 1E999 is well-formed as a number but too large for a double, so it counts as invalid
  // JSON even though the layers beside it are fine. "6" and "06" are different JSON keys that give
  // the same index, so the clash shows only after the keys are turned into numbers.
  const std::vector<Case> cases = {
      {R"({"layers": {"0": "Default",)", "invalid JSON"},
      {R"([1, 2])", "\"layers\""},
      {R"({"names": {}})", "\"layers\""},
      {R"({"layers": {"6": "Ground"}, "scale": 1E999})", "invalid JSON"},
      {R"({"layers": ["Default"]})", "\"layers\" must be an object"},
      {R"({"layers": {"32": "Far"}})", "entry \"32\""},
      {R"({"layers": {"-1": "Below"}})", "entry \"-1\""},
      {R"({"layers": {"six": "Ground"}})", "entry \"six\""},
      {R"({"layers": {"6": 6}})", "entry \"6\": the name must be a string"},
      {R"({"layers": {"6": ""}})", "entry \"6\": the name is empty"},
      {R"({"layers": {"6": "Ground", "7": "Ground"}})", "entry \"7\": the name \"Ground\" is already layer 6"},
      {R"({"layers": {"6": "Ground", "06": "Rock"}})", "slot 6 is named twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::LogCapture log;
    LayerTable table;
    // A new table already holds the built-in names, so a failed load that changed nothing would go
    // unnoticed. With Lava in slot 3 first, the final comparison passes only if the failure really
    // resets the table.
    ASSERT_TRUE(table.LoadFromText(R"({"layers": {"3": "Lava"}})", "setup"));
    EXPECT_FALSE(table.LoadFromText(c.text, "layers-under-test.json"));
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "layers-under-test.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.expectedFragment)) << log.Texts(engine::LogLevel::Error)[0];
    EXPECT_EQ(table, LayerTable::BuiltIn()) << "never half-loaded, never the previous names";
  }
}

TEST(LayerTable, MessagesQuoteTheFileAsAShortExcerptNeverAsItIs) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
    std::string message;  // between "Layer table FILE: " and "; using the built-in layers"
  };
  const std::string longName(900'000, 'a');
  // Long quotes keep their first 60 bytes, followed by the full length in bytes.
  const std::string cut = std::string(60, 'a') + "... (900000 bytes)";
  const std::vector<Case> cases = {
      {"an unterminated 900 KB string", R"({"layers": {"3": ")" + longName,
       "invalid JSON at line 1, column 900019: syntax error while parsing value - invalid string: missing closing "
       "quote, at the end of the text"},
      {"a bad literal on the third line", "{\n  \"layers\": {\n    \"3\": tru }}",
       "invalid JSON at line 3, column 13: syntax error while parsing value - invalid literal, at \" }}\""},
      {"a NUL inside a string", "{\"layers\": {\"3\": \"La\0va\"}}"s,
       "invalid JSON at line 1, column 21: syntax error while parsing value - invalid string: control character "
       "U+0000 (NUL) must be escaped to \\u0000, at \"\\0va\"}}\""},
      {"a number beyond a double", R"({"layers": {}, "scale": 1E999})", "invalid JSON: number overflow parsing"},
      {"a 900 KB index", R"({"layers": {")" + longName + R"(": "Lava"}})",
       "entry \"" + cut + "\": the index must be a whole number 0..31"},
      {"a 900 KB name given twice", R"({"layers": {"3": ")" + longName + R"(", "4": ")" + longName + R"("}})",
       "entry \"4\": the name \"" + cut + "\" is already layer 3"},
      {"a NUL in an index", "{\"layers\": {\"3\\u0000\": \"Lava\"}}",
       "entry \"3\\0\": the index must be a whole number 0..31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    LayerTable table;
    EXPECT_FALSE(table.LoadFromText(c.text, "layers.json"));
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The whole line is compared, so a change to the wording, the position or the excerpt format
    // has to be made here too.
    EXPECT_EQ(errors[0], "Layer table layers.json: " + c.message + "; using the built-in layers");
    EXPECT_LT(errors[0].size(), 300u);
  }
}

TEST(LayerTable, MissingFileIsReportedWithItsPath) {
  engine::LogCapture log;
  LayerTable table;
  ASSERT_TRUE(table.LoadFromText(R"({"layers": {"3": "Lava"}})", "setup"));
  EXPECT_FALSE(table.Load("/nonexistent/deepbore/layers.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/deepbore/layers.json"));
  EXPECT_EQ(table, LayerTable::BuiltIn());
}

TEST(LayerTable, FilesThatAreNotContentAreRefusedUnreadWithTheReason) {
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"a directory", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
       "is a directory, not a file"},
      // Opening a FIFO would wait for a writer: the game would hang at start-up.
      {"a FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       "is not a regular file"},
      {"a file over the limit",
       [](const std::filesystem::path& at) {
         // Spaces after the closing brace are legal JSON, so size is the only ground for refusal:
         // the file is 25 bytes over the limit. The temporary stream closes at the end of this
         // statement, so all bytes are written before Load runs.
         std::ofstream(at) << R"({"layers": {"3": "Lava"}})" << std::string(LayerTable::kMaxFileBytes, ' ');
       },
       "more than the 1 MiB a content file may have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own directory, because create_directory and mkfifo need the name
    // layers.json to be free.
    const testing_support::TempDirectory dir;
    const std::filesystem::path file = dir / "layers.json";
    // An ASSERT inside one of these lambdas leaves only the lambda, so the rest of the loop body
    // still runs after it fails.
    c.make(file);
    engine::LogCapture log;
    LayerTable table;
    ASSERT_TRUE(table.LoadFromText(R"({"layers": {"3": "Lava"}})", "setup"));
    EXPECT_FALSE(table.Load(file));
    EXPECT_EQ(table, LayerTable::BuiltIn());
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(errors[0].rfind("Layer table " + file.string() + ": ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
  }
}

TEST(LayerMask, FromNamesContainsAndOperators) {
  const LayerMask groundAndTrap = LayerMask::FromNames({"Ground", "Trap"});
  // Bit n stands for layer n: 64 + 128 = 192.
  EXPECT_EQ(groundAndTrap.Bits(), (1u << 6) | (1u << 7));
  EXPECT_TRUE(groundAndTrap.Contains(6));
  EXPECT_TRUE(groundAndTrap.Contains(7));
  EXPECT_FALSE(groundAndTrap.Contains(8));
  EXPECT_FALSE(groundAndTrap.Contains(-1));
  // Shifting a 32-bit value by 32 or by a negative count is undefined in C++, so the range has to
  // be checked before any shift.
  EXPECT_FALSE(LayerMask::Everything().Contains(32)) << "out of range is never contained";
  EXPECT_TRUE(LayerMask::Everything().Contains(31));
  EXPECT_FALSE(LayerMask::None().Contains(0));
  EXPECT_EQ(LayerMask(), LayerMask::None());
  EXPECT_EQ(LayerMask::Of(6) | LayerMask::Of(7), groundAndTrap);
  EXPECT_EQ(~groundAndTrap & LayerMask::Of(7), LayerMask::None());
  // A shift count wrapped to 32 bits would turn 40 into 8 and select Mineral; the result must be
  // empty instead.
  EXPECT_EQ(LayerMask::Of(40), LayerMask::None());
  const std::vector<std::string> authored = {"Mineral", "Drill"};
  // Names held in a vector work like the braced list above: bits 8 and 10 give 256 + 1024 = 1280.
  EXPECT_EQ(LayerMask::FromNames(authored), LayerMask::Of(8) | LayerMask::Of(10));
  // No table is passed to these calls, so the expected values hold only while the built-in names
  // are in effect.
  EXPECT_EQ(LayerMask::NameToLayer("EffectZone"), 9);
  EXPECT_EQ(LayerMask::LayerToName(11), "DrillSelector");
}

TEST(LayerMask, UnknownNameIsLoggedAndAddsNothing) {
  engine::LogCapture log;
  // The unknown name stands between two known ones, which shows that the names after it still
  // count.
  const LayerMask mask = LayerMask::FromNames({"Ground", "Lava", "Trap"});
  EXPECT_EQ(mask, LayerMask::FromNames({"Ground", "Trap"}));
  // The comparison above also calls FromNames while the log is captured, but both its names are
  // known, so the single error belongs to Lava.
  ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Lava\""));
}

}  // namespace
