// The content file reader: strict types, colours, comments and unknown members,
// the first error winning, and the messages that name file, field or position;
// ranges, and the limits on the file itself (kind, size, nesting).
#include "engine/log/Log.h"
#include "src/core/content/AssetFileLoader.h"
#include "support/TempDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>

using Corvane::AssetFileLoader;

namespace {

// Runs the reader end to end, mostly on text held in memory under a made-up file name, otherwise
// on real paths. Constructing a loader already checks and parses its input, so Ok() and Error()
// can be asked at once. Root() then hands out nodes, and their typed reads return a value or, on a
// fault, a fallback, while the loader they came from keeps the message. Finish() has to come after
// the reads: it gives the verdict, and by then a member that no read asked for counts as a fault.
// The tables below feed one faulty text per row through the same reads and compare a fragment of
// the message.
TEST(AssetFileLoaderTest, ReadsTypedMembersColoursAndNestedObjects) {
  AssetFileLoader file("test.json", R"({
    "_comment": "ignored",
    "count": 3, "speed": 2, "on": true, "name": "Infernus",
    "tint": "#FF800040", "plain": "#336699",
    "position": {"x": -2.5, "y": 7, "_note": "ignored too"},
    "list": [1, 2, 3],
    "kind": "Slow"
  })");
  AssetFileLoader::Node root = file.Root();
  EXPECT_EQ(root.Int("count"), 3);
  EXPECT_FLOAT_EQ(root.Float("speed"), 2.0f);  // an integer is a number too
  EXPECT_TRUE(root.Bool("on"));
  EXPECT_EQ(root.String("name"), "Infernus");
  const engine::Color tint = root.Color("tint");
  EXPECT_FLOAT_EQ(tint.r, 1.0f);
  // The digits are read in the order red, green, blue, alpha: 80 is 128 and 40 is 64, each divided
  // by 255.
  EXPECT_NEAR(tint.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(tint.b, 0.0f);
  EXPECT_NEAR(tint.a, 64.0f / 255.0f, 1e-6f);
  // Six digits carry no alpha, which then reads as opaque.
  EXPECT_FLOAT_EQ(root.Color("plain").a, 1.0f);
  EXPECT_EQ(root.Vector2("position"), (engine::Vector2{-2.5f, 7.0f}));
  int sum = 0;
  for (AssetFileLoader::Node element : root.Array("list")) sum += element.AsInt();
  EXPECT_EQ(sum, 6);
  enum class Kind { Heat, Slow };
  // The table passed in maps the names allowed in the file to enum values, so the reader needs no
  // knowledge of the enum itself.
  EXPECT_EQ(root.Enum<Kind>("kind", {{"Heat", Kind::Heat}, {"Slow", Kind::Slow}}), Kind::Slow);
  // This holds only because each member without a leading underscore was read above; one left out
  // would be reported as unknown. The underscore rule also applies inside "position".
  EXPECT_TRUE(file.Finish()) << file.Error();
}

TEST(AssetFileLoaderTest, EachFaultIsReportedWithItsFieldPath) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Paths count array elements from 0. The integer rows are strict on purpose: 2.0 is refused
  // although it is whole, and 4294967296 is 2 to the power 32, which would become 0 if it were cut
  // down to 32 bits. The last row fails at the root, so its message has no field part.
  const Case cases[] = {
      {R"({"rules": [{"count": 1}, {"count": "3"}]})",
       R"(test.json: field "rules[1].count": expected an integer, got string "3")"},
      {R"({"rules": [{"count": 2.0}]})", R"(field "rules[0].count": expected an integer, got number 2.0)"},
      {R"({"rules": [{"count": 4294967296}]})", R"(field "rules[0].count": integer 4294967296 is out of range)"},
      {R"({"rules": [{}]})", R"(field "rules[0].count": missing)"},
      {R"({"rules": [{"count": 1, "cuont": 2}]})", R"(field "rules[0].cuont": unknown field)"},
      {R"({"rules": [{"count": 1}], "extra": {"a": 1}})", R"(field "extra": unknown field)"},
      {R"({"rules": {"count": 1}})", R"(field "rules": expected an array, got an object)"},
      {R"([1, 2])", R"(test.json: expected an object, got an array)"},
  };
  for (const Case& c : cases) {
    AssetFileLoader file("test.json", c.text);
    AssetFileLoader::Node root = file.Root();
    // Only "rules" and "count" are ever asked for, which is what makes "cuont" and "extra"
    // unknown. Where "rules" is no array, the loop simply runs zero times.
    for (AssetFileLoader::Node rule : root.Array("rules")) rule.Int("count");
    // The capture starts after the reads and just before Finish(), so the single message expected
    // below has to be logged by Finish() itself.
    engine::LogCapture log;
    EXPECT_FALSE(file.Finish()) << c.text;
    EXPECT_NE(file.Error().find(c.expected), std::string::npos) << file.Error();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{file.Error()}) << "logged once";
  }
}

TEST(AssetFileLoaderTest, BadValuesOfColoursAndNamesSayWhatIsAllowed) {
  // Five digits fit neither of the two accepted lengths.
  AssetFileLoader colour("c.json", R"({"tint": "#12345"})");
  // The returned colour is of no interest; the read is made for the error it leaves in the loader.
  colour.Root().Color("tint");
  EXPECT_FALSE(colour.Finish());
  EXPECT_NE(colour.Error().find(R"(field "tint": expected a colour "#RRGGBB" or "#RRGGBBAA", got string "#12345")"),
            std::string::npos)
      << colour.Error();

  enum class Stat { Shield, Coolant };
  AssetFileLoader name("n.json", R"({"stats": ["Shield", "Colant"]})");
  // The first element is valid and the second misspelt, so the index in the message shows that the
  // fault is pinned to the element and not to the whole array. The allowed names are listed in the
  // order of the table.
  for (AssetFileLoader::Node stat : name.Root().Array("stats")) {
    stat.AsEnum<Stat>({{"Shield", Stat::Shield}, {"Coolant", Stat::Coolant}});
  }
  EXPECT_FALSE(name.Finish());
  EXPECT_NE(name.Error().find(R"(field "stats[1]": "Colant" is not one of "Shield", "Coolant")"), std::string::npos)
      << name.Error();
}

TEST(AssetFileLoaderTest, SyntaxErrorsGiveLineAndColumnAndMissingFilesThePath) {
  // Lines and columns count from 1. The third line starts with two spaces, "b" in quotes, a colon
  // and a space, seven characters in all, so the stray comma stands in column 8.
  AssetFileLoader broken("broken.json", "{\n  \"a\": 1,\n  \"b\": ,\n}");
  EXPECT_FALSE(broken.Ok());
  EXPECT_NE(broken.Error().find("broken.json: invalid JSON at line 3, column 8"), std::string::npos)
      << broken.Error();
  // Reads after an error give defaults and keep the first message.
  AssetFileLoader::Node root = broken.Root();
  // The text does give "a" the value 1 before the fault, yet 0 comes back: nothing of a text that
  // failed to parse is handed out.
  EXPECT_EQ(root.Int("a"), 0);
  EXPECT_TRUE(root.Array("b").empty());
  EXPECT_NE(broken.Error().find("line 3"), std::string::npos);

  // A number beyond a double is reported like a syntax error, not thrown (found by fuzzing).
  AssetFileLoader huge("huge.json", "{\"speed\": 7777E999}");
  EXPECT_FALSE(huge.Ok());
  EXPECT_NE(huge.Error().find("huge.json: invalid JSON"), std::string::npos) << huge.Error();

  // With a path alone the loader reads from disk. Finish() fails even though no member was read,
  // so a caller that checks only Finish() still learns of the missing file.
  AssetFileLoader missing("/no/such/dir/rules.json");
  EXPECT_FALSE(missing.Finish());
  EXPECT_NE(missing.Error().find("/no/such/dir/rules.json: the file cannot be read"), std::string::npos)
      << missing.Error();
}

TEST(AssetFileLoaderTest, ValuesOutsideTheirRangeNameTheFieldAndTheRange) {
  // Valid in all its fields, so each row below can spoil one field and be sure that the first
  // error is about that field.
  const std::string base = R"({"rows": 12, "speed": 3, "list": [1], "name": "a", "at": {"x": 0, "y": 0}})";
  // Returns a copy of the base text with the first match replaced. A fragment that is not found is
  // reported here with its text, because replace() would then throw without saying which row was
  // wrong.
  const auto with = [&base](const std::string& from, const std::string& to) {
    std::string text = base;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* expected;  // empty: read without an error
  };
  // The first four rows show that both ends of a range belong to it. The speeds 1e38 and 1e39 part
  // two faults: the first still fits a float and breaks the range of the field, the second exceeds
  // what a float can hold and gets its own message.
  const Case cases[] = {
      {base, ""},
      {with(R"("rows": 12, "speed": 3)", R"("rows": 72, "speed": 0.1)"), ""},
      {with(R"("rows": 12, "speed": 3)", R"("rows": 1, "speed": 100)"), ""},
      {with(R"([1], "name": "a", "at": {"x": 0, "y": 0})", R"([1, 2, 3], "name": "abcd", "at": {"x": -1, "y": 1})"), ""},
      {with(R"("rows": 12)", R"("rows": 65536)"), R"(field "rows": 65536 is out of range 1..72 (half the pool))"},
      {with(R"("rows": 12)", R"("rows": 0)"), R"(field "rows": 0 is out of range 1..72 (half the pool))"},
      {with(R"("speed": 3)", R"("speed": 1e38)"), R"(field "speed": 1e+38 is out of range 0.1..100 (units per second))"},
      {with(R"("speed": 3)", R"("speed": 0.05)"), R"(field "speed": 0.05 is out of range 0.1..100)"},
      // Beyond a float: refused, not read as infinity.
      {with(R"("speed": 3)", R"("speed": 1e39)"), R"(field "speed": number 1e+39 is out of range (beyond a float))"},
      {with(R"("speed": 3)", R"("speed": -1e39)"), R"(field "speed": number -1e+39 is out of range (beyond a float))"},
      {with("[1]", "[]"), R"(field "list": has 0 elements, out of range 1..3)"},
      {with("[1]", "[1, 2, 3, 4]"), R"(field "list": has 4 elements, out of range 1..3)"},
      {with("[1]", "[1, 9]"), R"(field "list[1]": 9 is out of range 0..5)"},
      {with(R"("a")", R"("")"), R"(field "name": "" is 0 bytes long, out of range 1..4)"},
      {with(R"("a")", R"("abcde")"), R"(field "name": "abcde" is 5 bytes long, out of range 1..4)"},
      {with(R"("y": 0)", R"("y": 1.5)"), R"(field "at.y": 1.5 is out of range -1..1)"},
  };
  for (const Case& c : cases) {
    AssetFileLoader file("test.json", c.text);
    AssetFileLoader::Node root = file.Root();
    // The third value is a note that the message repeats in brackets after the range; the reads
    // that leave it out get the bare range.
    root.Int("rows", {1, 72, "half the pool"});
    // The text 0.1 has to pass as the lower end. As a float, 0.1 is slightly larger than the same
    // number as a double, so a comparison in double precision would refuse it.
    root.Float("speed", {0.1f, 100.0f, "units per second"});
    // The first range limits the number of elements, the second the value of each one.
    for (AssetFileLoader::Node element : root.Array("list", {1, 3})) element.AsInt({0, 5});
    // The length is counted in bytes, so a character outside ASCII takes up more than one of the
    // four.
    root.String("name", {1, 4});
    // One range serves both components, and the message names the one that broke it, as in "at.y".
    root.Vector2("at", {-1.0f, 1.0f});
    engine::LogCapture log;
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(file.Finish()) << c.text << ": " << file.Error();
    } else {
      EXPECT_FALSE(file.Finish()) << c.text;
      EXPECT_NE(file.Error().find(std::string("test.json: ") + c.expected), std::string::npos) << file.Error();
    }
  }

  // A value out of range reads as the nearest end, so that what a reader works
  // out from it before Finish() stays within bounds.
  AssetFileLoader file("test.json", R"({"rows": 2147483647})");
  EXPECT_EQ(file.Root().Int("rows", {1, 72}), 72);
}

TEST(AssetFileLoaderTest, OnlyRegularFilesAreReadAndNeverAFifo) {
  const testing_support::TempDirectory directory;
  engine::LogCapture log;
  AssetFileLoader folder(directory.Path());
  // The error is there straight after construction, with no read and no Finish().
  EXPECT_EQ(folder.Error(), directory.Path().string() + ": is a directory, not a file");

  // Opening a FIFO would wait for a writer: the load must come back at once.
  const std::filesystem::path fifo = directory / "section.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The load runs on its own thread so that a blocked open can be noticed after five seconds
  // instead of hanging the whole test run.
  auto load = std::async(std::launch::async, [&fifo] { return AssetFileLoader(fifo).Error(); });
  if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the loader opened the FIFO and waits for a writer";
    // Opening the other end releases a blocked reader, and closing it gives that reader an end of
    // file. Without this, get() below would wait forever.
    const int writer = ::open(fifo.c_str(), O_WRONLY);  // lets it go on
    if (writer >= 0) ::close(writer);
  }
  EXPECT_EQ(load.get(), fifo.string() + ": is not a regular file");
}

TEST(AssetFileLoaderTest, TooLargeOrTooDeeplyNestedTextIsRefusedBeforeParsing) {
  const testing_support::TempDirectory directory;
  // The padding sits in an ignored member of otherwise valid JSON, so size is the only ground for
  // refusal. The ten characters before it and two after make the text 12 bytes longer than the
  // limit.
  const std::string large = "{\"_pad\": \"" + std::string(AssetFileLoader::MaxFileBytes, ' ') + "\"}";
  const std::string expected = " bytes, more than the 1 MiB a content file may have";
  EXPECT_EQ(AssetFileLoader("big.json", large).Error(), "big.json: is " + std::to_string(large.size()) + expected);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(directory / "big.json") << large;
  AssetFileLoader bigFile(directory / "big.json");
  EXPECT_NE(bigFile.Error().find(expected), std::string::npos) << bigFile.Error();

  // 64 levels are read; the 65th is refused where it opens. 100,000 levels give
  // the same error (no walk of the value, however deep, is ever started).
  const auto nested = [](std::size_t depth) {
    // The outer object is the first level, hence depth - 1 arrays: a depth of 3 gives {"a": [[]]}.
    // The depth must be at least 1, since the subtraction is unsigned.
    return "{\"a\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  AssetFileLoader deepest("deep.json", nested(64));
  EXPECT_TRUE(deepest.Ok()) << deepest.Error();
  // Six characters come before the first bracket, so the 64 brackets fill columns 7 to 70. The
  // last of them opens level 65.
  EXPECT_EQ(AssetFileLoader("deep.json", nested(65)).Error(),
            "deep.json: invalid JSON at line 1, column 70: nested deeper than 64 levels of arrays and objects");
  AssetFileLoader deep("deep.json", nested(100000));
  deep.Root().Int("a");
  engine::LogCapture log;
  EXPECT_FALSE(deep.Finish());
  EXPECT_NE(deep.Error().find("nested deeper than 64 levels"), std::string::npos) << deep.Error();
  // Brackets inside strings do not count.
  AssetFileLoader quoted("quoted.json", "{\"a\": \"" + std::string(100, '[') + "\\\"{\"}");
  // The 100 brackets would break the limit if they were counted. The escaped quote must not end
  // the string either, or the brace after it would look like a new level.
  EXPECT_EQ(quoted.Root().String("a"), std::string(100, '[') + "\"{");
  EXPECT_TRUE(quoted.Finish()) << quoted.Error();
}

TEST(AssetFileLoaderTest, MessagesQuoteTheFileOnlyInShortExcerpts) {
  const std::string huge(100000, 'x');
  struct Case {
    std::string text;
    const char* expected;
  };
  // The control byte is not allowed in a JSON string, so parsing fails only after the long run has
  // been taken in. Ten characters precede the 100000 letters, which puts the byte in column
  // 100011.
  const Case cases[] = {
      {R"({"kind": ")" + huge + R"("})", R"(field "kind": "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..." is not one of)"},
      {R"({"kind": "Heat", ")" + huge + R"(": 1})", R"(field "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...": unknown field)"},
      {R"({"kind": ")" + huge + "\x01\"}", "invalid JSON at line 1, column 100011: "},
      {R"({"kind": 1)" + std::string(100000, '0') + "}", "invalid JSON: number overflow parsing '1000000000"},
      // A string holding the parser's own "'; expected " (found by fuzzing).
      {R"({"kind": ")" + std::string(80, 'x') + "'; expected " + huge + "\x01\"}", "invalid JSON at line 1, column "},
  };
  for (const Case& c : cases) {
    AssetFileLoader file("test.json", c.text);
    enum class Kind { Heat };
    // In the second row this read succeeds, and the error comes from the overlong member name that
    // nobody asked for.
    file.Root().Enum<Kind>("kind", {{"Heat", Kind::Heat}});
    engine::LogCapture log;
    EXPECT_FALSE(file.Finish());
    EXPECT_NE(file.Error().find(c.expected), std::string::npos) << file.Error().substr(0, 300);
    // The bound covers the whole message, parser text included, for inputs of more than 100000
    // bytes.
    EXPECT_LT(file.Error().size(), 300u) << file.Error().substr(0, 300);
  }
}

}  // namespace
