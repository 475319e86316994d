// Reading a script: each command with its values, names with spaces, comments
// and blank lines, line numbers in messages; a table of bad lines and the
// message each gets; orders the text alone shows wrong; key names; the header's
// seed and version (first, once, well formed) and the warnings they give; a held
// touch going beyond the view.
#include "engine/app/Script.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <variant>

namespace {

using namespace engine::script;

// A text that fails to parse is recorded as a test failure with its message, and the caller still
// gets an empty Script instead of a throw. Callers that index commands therefore assert the size
// first.
engine::Script Parse(std::string_view text) {
  std::string error;
  std::optional<engine::Script> script = engine::ParseScript(text, "run.txt", &error);
  EXPECT_TRUE(script.has_value()) << error;
  return script.value_or(engine::Script{});
}

// If the text parses after all, the failure prints the text and the error stays empty, so the
// caller's comparison with the expected message fails as well.
std::string ErrorOf(std::string_view text) {
  std::string error;
  EXPECT_FALSE(engine::ParseScript(text, "run.txt", &error).has_value()) << text;
  return error;
}

TEST(Script, EveryCommandWithItsValues) {
  const engine::Script script = Parse(
      "wait 0.5\n"
      "frames 12\n"
      "until onSelectedDrillChanged\n"
      "until onDrillUnlocked 2.5\n"
      "key Right tap\n"
      "key 1 down\n"
      "key Keypad Enter up\n"
      "touch down 10 20\n"
      "touch move 540 960\n"
      "touch up 0 0\n"
      "swipe 400 480 140 480 0.3\n"
      "press Hangar  Canvas\n"
      "drag Drill 0 -200 15.5 0\n"
      "screenshot out dir/shot 1.png\n"
      "pause\nresume\nquit\n");
  // Fourteen lines plus the three in the last literal make 17. This is an assertion that ends the
  // test, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(script.commands.size(), 17u);
  const auto& c = script.commands;
  // std::get throws when the variant holds another alternative, so each of these lines checks the
  // kind of command as well as its value.
  EXPECT_DOUBLE_EQ(std::get<Wait>(c[0].action).seconds, 0.5);
  EXPECT_EQ(std::get<Frames>(c[1].action).count, 12);
  EXPECT_EQ(std::get<Until>(c[2].action).event, "onSelectedDrillChanged");
  // With no SECONDS given the limit is the shared default; comparing with the constant keeps this
  // line right if the default changes.
  EXPECT_DOUBLE_EQ(std::get<Until>(c[2].action).limitSeconds, kDefaultUntilSeconds);
  EXPECT_DOUBLE_EQ(std::get<Until>(c[3].action).limitSeconds, 2.5);
  EXPECT_EQ(std::get<KeyPress>(c[4].action).key, engine::Key::Right);
  EXPECT_EQ(std::get<KeyPress>(c[4].action).action, KeyAction::Tap);
  EXPECT_EQ(std::get<KeyPress>(c[5].action).key, engine::Key::Alpha1);
  EXPECT_EQ(std::get<KeyPress>(c[5].action).action, KeyAction::Down);
  // The action is the last word and the name is all that stands before it, so "Keypad Enter" stays
  // whole. It gives the same key as Return.
  EXPECT_EQ(std::get<KeyPress>(c[6].action).key, engine::Key::Return);
  EXPECT_EQ(std::get<KeyPress>(c[6].action).action, KeyAction::Up);
  EXPECT_EQ(std::get<TouchAt>(c[7].action).action, TouchAction::Down);
  EXPECT_FLOAT_EQ(std::get<TouchAt>(c[7].action).position.y, 20.0f);
  EXPECT_EQ(std::get<TouchAt>(c[8].action).action, TouchAction::Move);
  EXPECT_FLOAT_EQ(std::get<TouchAt>(c[8].action).position.x, 540.0f);
  EXPECT_EQ(std::get<TouchAt>(c[9].action).action, TouchAction::Up);
  const auto& swipe = std::get<Swipe>(c[10].action);
  EXPECT_FLOAT_EQ(swipe.from.x, 400.0f);
  EXPECT_FLOAT_EQ(swipe.to.x, 140.0f);
  EXPECT_DOUBLE_EQ(swipe.seconds, 0.3);
  EXPECT_EQ(std::get<Press>(c[11].action).object, "Hangar  Canvas");  // inner blanks as written
  const auto& drag = std::get<Drag>(c[12].action);
  EXPECT_EQ(drag.object, "Drill 0");  // the last three words are the numbers
  EXPECT_FLOAT_EQ(drag.offset.x, -200.0f);
  EXPECT_FLOAT_EQ(drag.offset.y, 15.5f);
  // Zero seconds is a valid length for a drag, while "until" refuses a limit of 0 (see the table
  // of bad lines).
  EXPECT_DOUBLE_EQ(drag.seconds, 0.0);
  EXPECT_EQ(std::get<Screenshot>(c[13].action).path, "out dir/shot 1.png");
  EXPECT_TRUE(std::holds_alternative<Pause>(c[14].action));
  EXPECT_TRUE(std::holds_alternative<Resume>(c[15].action));
  EXPECT_TRUE(std::holds_alternative<Quit>(c[16].action));
}

TEST(Script, CommentsBlankLinesAndLineNumbers) {
  const engine::Script script = Parse(
      "# a scripted run\n"
      "\n"
      "   \t\n"
      "  wait 1   # settle\r\n"
      "key A tap#no blank needed\n"
      "crash");  // no newline at the end
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.file, "run.txt");
  EXPECT_EQ(script.commands[0].line, 4);
  // The stored text has lost its indent, the comment, the blanks before the comment and the
  // carriage return of the "\r\n" ending.
  EXPECT_EQ(script.commands[0].text, "wait 1");
  EXPECT_EQ(script.commands[1].line, 5);
  // A '#' begins a comment even directly after a word, so "tap#no" yields the action "tap".
  EXPECT_EQ(script.commands[1].text, "key A tap");
  EXPECT_EQ(script.commands[2].line, 6);
  EXPECT_TRUE(std::holds_alternative<Crash>(script.commands[2].action));
  // A script with no commands is a good script, not an error: Parse would report a failure if no
  // value came back.
  EXPECT_TRUE(Parse("").commands.empty());
  EXPECT_TRUE(Parse("# only a comment\n\n").commands.empty());
}

TEST(Script, SleepIsRealTimeUpToAMinute) {
  // Both ends of the range are accepted, 0 and 60; the table of bad lines holds the values just
  // outside, -0.5 and 61.
  const engine::Script script = Parse("sleep 0.5\nsleep 0\nsleep 60\n");
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_DOUBLE_EQ(std::get<Sleep>(script.commands[0].action).seconds, 0.5);
  EXPECT_DOUBLE_EQ(std::get<Sleep>(script.commands[1].action).seconds, 0.0);
  // Checked against the constant while the script says 60, so changing the limit alone makes this
  // test fail.
  EXPECT_DOUBLE_EQ(std::get<Sleep>(script.commands[2].action).seconds, kMostSleepSeconds);
}

TEST(Script, BadLinesAreNamedWithTheirFileAndLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Some rows fix the order of checks. "-inf" is called not finite rather than negative. "1e999"
  // overflows a double and is out of range, while "2e6" can be read but exceeds the limit. "1e39"
  // fits a double but not a float, and still gets the pixel limit's message. "drag Drill0 1 2" has
  // only three words after the command, which the numbers would use up, leaving no name.
  const Case cases[] = {
      {"jump", "unknown command \"jump\""},
      {"Wait 1", "unknown command \"Wait\""},
      {"wait", "expected \"wait SECONDS\""},
      {"wait 1s", "SECONDS \"1s\" is not a number"},
      {"wait +1", "SECONDS \"+1\" is not a number"},
      {"wait -0.1", "SECONDS -0.1 is negative"},
      {"wait NaN", "SECONDS NaN is not a finite number"},
      {"wait -inf", "SECONDS -inf is not a finite number"},
      {"wait 1e999", "SECONDS 1e999 is out of range"},
      {"wait 2e6", "SECONDS 2e6 is more than 1000000"},
      {"sleep", "expected \"sleep SECONDS\""},
      {"sleep -0.5", "SECONDS -0.5 is negative"},
      {"sleep 61", "SECONDS 61 is more than 60 (sleep is real time)"},
      {"frames -3", "N \"-3\" is not a whole number from 1 to 1000000000"},
      {"frames 1e3", "N \"1e3\" is not a whole number from 1 to 1000000000"},
      {"frames 10000000000", "N \"10000000000\" is not a whole number from 1 to 1000000000"},
      {"until", "expected \"until EVENT [SECONDS]\""},
      {"until onX 1 2", "expected \"until EVENT [SECONDS]\""},
      {"until onX 0", "SECONDS 0 leaves no time for the event"},
      {"until onX -1", "SECONDS -1 is negative"},
      {"key Right", "expected \"key NAME down|up|tap\""},
      {"key Q down", "\"Q\" is not a key the game reads"},
      {"key Keypad 1 down", "\"Keypad 1\" is not a key the game reads"},
      {"key Right hold", "key action \"hold\" is none of down, up, tap"},
      {"touch down 1", "expected \"touch down|move|up X Y\""},
      {"touch tap 1 1", "touch action \"tap\" is none of down, move, up"},
      {"touch down 540.5 1", "X 540.5 is outside the view (0 to 540)"},
      {"touch down 1 961", "Y 961 is outside the view (0 to 960)"},
      {"touch down inf 1", "X inf is not a finite number"},
      {"swipe 1 2 3 4", "expected \"swipe X1 Y1 X2 Y2 SECONDS\""},
      {"swipe -1 2 3 4 1", "X1 -1 is outside the view (0 to 540)"},
      {"swipe 1 2 3 4000 1", "Y2 4000 is outside the view (0 to 960)"},
      {"press", "expected \"press NAME\""},
      {"drag Drill0 1 2", "expected \"drag NAME DX DY SECONDS\""},
      {"drag Drill0 x 2 1", "DX \"x\" is not a number"},
      {"drag Drill0 1 2 -1", "SECONDS -1 is negative"},
      {"drag Drill0 1e39 0 1", "DX 1e39 is more than 1000000 pixels either way"},
      {"drag Drill0 0 -2e6 1", "DY -2e6 is more than 1000000 pixels either way"},
      {"screenshot", "expected \"screenshot FILE\""},
      {"quit now", "expected \"quit\""},
      {"crash 1", "expected \"crash\""},
  };
  for (const Case& c : cases) {
    // The good command and the blank line put the tested line third, so each row also checks that
    // parsing goes on past them and counts both. The table leaves out the common "run.txt:3: "
    // prefix.
    EXPECT_EQ(ErrorOf(std::string("wait 1\n\n") + c.line + "\n"), std::string("run.txt:3: ") + c.message) << c.line;
  }
}

// The parser follows the state of the touch from line to line, so these mistakes are found before
// anything runs. A touch still down at the end of the text is accepted, as the four-command script
// below shows.
TEST(Script, OrdersTheTextShowsWrong) {
  EXPECT_EQ(ErrorOf("touch move 1 1"), "run.txt:1: no touch is down (\"touch down X Y\" first)");
  EXPECT_EQ(ErrorOf("touch down 1 1\ntouch up 1 1\ntouch up 1 1"),
            "run.txt:3: no touch is down (\"touch down X Y\" first)");
  // Waiting does not release the touch. The message gives two lines: 3, where the error is, and 1,
  // where the touch went down.
  EXPECT_EQ(ErrorOf("touch down 1 1\nwait 1\ntouch down 2 2"), "run.txt:3: the touch is already down (line 1)");
  EXPECT_EQ(ErrorOf("quit\n# fine\n\nwait 1"), "run.txt:4: nothing runs after \"quit\" (line 1)");
  // "crash" ends a script just as "quit" does, so even a "quit" after it is refused.
  EXPECT_EQ(ErrorOf("wait 1\ncrash\nquit"), "run.txt:3: nothing runs after \"crash\" (line 2)");
  // A whole gesture, down to up, then another.
  EXPECT_EQ(Parse("touch down 1 1\ntouch move 2 2\ntouch up 2 2\ntouch down 3 3").commands.size(), 4u);
  // The first bad line is the one reported, wherever the next is.
  EXPECT_EQ(ErrorOf("wait 1\nfly\njump"), "run.txt:2: unknown command \"fly\"");
}

TEST(Script, KeysBySdlNameOrTheGamesOwn) {
  struct Case {
    const char* name;
    std::optional<engine::Key> key;
  };
  // Case does not matter ("right", "g"), and several names may give one key: "1" and "Alpha1", or
  // "Return" and "Keypad Enter". The rows with nullopt are names that must be refused.
  const Case cases[] = {
      {"Left", engine::Key::Left},     {"right", engine::Key::Right},     {"A", engine::Key::A},
      {"g", engine::Key::G},           {"1", engine::Key::Alpha1},        {"Alpha1", engine::Key::Alpha1},
      {"0", engine::Key::Alpha0},      {"Escape", engine::Key::Escape},   {"Return", engine::Key::Return},
      {"Keypad Enter", engine::Key::Return}, {"Space", engine::Key::Space}, {"F11", engine::Key::F11},
      {"Q", std::nullopt},             {"Keypad 1", std::nullopt},        {"Nokey", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ScriptKeyNamed(c.name), c.key) << c.name;
  // A name with a NUL inside is not the name before the NUL.
  using namespace std::string_view_literals;
  // The sv literal carries its full length, 3, NUL included. Code that treated the name as a C
  // string would stop after "A", a valid key, and accept it.
  EXPECT_EQ(engine::ScriptKeyNamed("A\0B"sv), std::nullopt);
  EXPECT_EQ(engine::ScriptKeyNamed("Left\0"sv), std::nullopt);
  EXPECT_EQ(engine::ScriptKeyNamed(""), std::nullopt);
}

TEST(Script, HeaderLinesNameTheSeedAndTheVersion) {
  struct Case {
    const char* text;
    // Optional because 0 is a seed like the others: "seed 0" must differ from a script that names
    // no seed. A missing version is simply the empty string.
    std::optional<std::uint32_t> seed;
    const char* version;
    std::size_t commands;
  };
  // The two header lines may come in either order, after comments and blank lines. The version
  // keeps its inner blanks but loses those around it and the trailing comment. 4294967295 is the
  // largest value 32 bits hold.
  const Case cases[] = {
      {"seed 5\nversion 0.1.0\nwait 1\n", 5u, "0.1.0", 1},
      {"# recorded\n\n  version  0.2.0 beta 3  # a comment\nseed 4294967295\n", 4294967295u, "0.2.0 beta 3", 0},
      {"seed 0\n", 0u, "", 0},
      {"version 1\nkey A tap\n", std::nullopt, "1", 1},
      {"wait 1\n", std::nullopt, "", 1},
  };
  for (const Case& c : cases) {
    const engine::Script script = Parse(c.text);
    EXPECT_EQ(script.seed, c.seed) << c.text;
    EXPECT_EQ(script.version, c.version) << c.text;
    EXPECT_EQ(script.commands.size(), c.commands) << c.text;
  }
  // Header lines are not commands: the first command keeps its line number.
  EXPECT_EQ(Parse("seed 1\nversion 2\nwait 1\n").commands.front().line, 3);
}

TEST(Script, HeaderLinesComeFirstOnceAndWellFormed) {
  struct Case {
    const char* text;
    // The whole message, prefix included, since here the faulty line differs from row to row.
    const char* message;
  };
  // Repeating a header line is refused even when the text is the same, as with "version a" twice.
  // 4294967296 is one more than 32 bits hold and must be refused, not wrapped to 0. In the last
  // row the comment is removed first, which leaves "version" with no text.
  const Case cases[] = {
      {"wait 1\nseed 5", "run.txt:2: \"seed\" belongs before every command (the first is on line 1)"},
      {"seed 5\n\nkey A tap\nversion 1", "run.txt:4: \"version\" belongs before every command (the first is on line 3)"},
      {"seed 1\nversion a\nseed 2", "run.txt:3: the seed is given twice (first on line 1)"},
      {"version a\nversion a", "run.txt:2: the version is given twice (first on line 1)"},
      {"seed", "run.txt:1: expected \"seed N\""},
      {"seed 1 2", "run.txt:1: expected \"seed N\""},
      {"seed -1", "run.txt:1: seed \"-1\" is not a whole number from 0 to 4294967295"},
      {"seed +1", "run.txt:1: seed \"+1\" is not a whole number from 0 to 4294967295"},
      {"seed 1.5", "run.txt:1: seed \"1.5\" is not a whole number from 0 to 4294967295"},
      {"seed 1e3", "run.txt:1: seed \"1e3\" is not a whole number from 0 to 4294967295"},
      {"seed 0x10", "run.txt:1: seed \"0x10\" is not a whole number from 0 to 4294967295"},
      {"seed 4294967296", "run.txt:1: seed \"4294967296\" is not a whole number from 0 to 4294967295"},
      {"version", "run.txt:1: expected \"version TEXT\""},
      {"version # no text, only a comment", "run.txt:1: expected \"version TEXT\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

TEST(Script, AHeldTouchMayLeaveTheViewAPressMayNot) {
  // The mouse reports beyond the window's edge while its button is held.
  const engine::Script script = Parse("touch down 0 960\ntouch move -40.5 1000\ntouch up 1e6 -2.5e-07\n");
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_FLOAT_EQ(std::get<TouchAt>(script.commands[1].action).position.x, -40.5f);
  EXPECT_FLOAT_EQ(std::get<TouchAt>(script.commands[1].action).position.y, 1000.0f);
  // The limit for a held touch is inclusive: exactly 1000000 pixels passes, while 2e6 below does
  // not.
  EXPECT_FLOAT_EQ(std::get<TouchAt>(script.commands[2].action).position.x, 1e6f);
  // Exponents are accepted for coordinates, so a tiny value written as "-2.5e-07" can be read
  // back.
  EXPECT_FLOAT_EQ(std::get<TouchAt>(script.commands[2].action).position.y, -2.5e-7f);
  // Starting a touch is held to the view, edges included: "0 960" above is good, half a pixel to
  // the left of 0 is not.
  EXPECT_EQ(ErrorOf("touch down -0.5 1"), "run.txt:1: X -0.5 is outside the view (0 to 540)");
  EXPECT_EQ(ErrorOf("touch down 1 1\ntouch move 1 -2e6"), "run.txt:2: Y -2e6 is more than 1000000 pixels either way");
  EXPECT_EQ(ErrorOf("touch down 1 1\ntouch up nan 1"), "run.txt:2: X nan is not a finite number");
}

TEST(Script, WarningsWhenTheRunDiffersFromTheRecording) {
  // Header lines alone make a good script, with no commands needed.
  const engine::Script both = Parse("seed 5\nversion 0.1.0\n");
  const engine::Script neither = Parse("wait 1\n");
  // An empty string means there is nothing to warn about, either because the values agree or
  // because the script names none.
  EXPECT_EQ(engine::ScriptSeedWarning(both, 5), "");
  EXPECT_EQ(engine::ScriptSeedWarning(both, 7), "run.txt: recorded with seed 5, replaying with seed 7: the game will differ");
  EXPECT_EQ(engine::ScriptSeedWarning(neither, 7), "");
  EXPECT_EQ(engine::ScriptVersionWarning(both, "0.1.0"), "");
  EXPECT_EQ(engine::ScriptVersionWarning(both, "0.2.0"),
            "run.txt: recorded with version 0.1.0, replaying with version 0.2.0: the game may differ");
  EXPECT_EQ(engine::ScriptVersionWarning(neither, "0.2.0"), "");
}

TEST(Script, ReadsAFileAndNamesOneThatCannotBeRead) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "script_test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "hangar.txt";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(file) << "key Right tap\nbounce\n";
  std::string error;
  EXPECT_FALSE(engine::ReadScriptFile(file, &error).has_value());
  // The path as given takes the place that "run.txt" has in the other tests, so a parse error in a
  // file names that file.
  EXPECT_EQ(error, file.string() + ":2: unknown command \"bounce\"");

  // Opening the file this way truncates it, so the bad second line is gone.
  std::ofstream(file) << "key Right tap\n";
  const std::optional<engine::Script> script = engine::ReadScriptFile(file, &error);
  ASSERT_TRUE(script.has_value()) << error;
  EXPECT_EQ(script->file, file.string());
  EXPECT_EQ(script->commands.size(), 1u);

  for (const std::filesystem::path& unreadable : {dir / "missing.txt", dir}) {
    EXPECT_FALSE(engine::ReadScriptFile(unreadable, &error).has_value());
    // Finding the prefix at position 0 means the message starts with it; the reason after it is
    // checked word for word in the test of file kinds below.
    EXPECT_EQ(error.rfind(unreadable.string() + ": cannot read the script: ", 0), 0u) << error;
  }
  std::filesystem::remove_all(dir);
}

TEST(Script, MessagesQuoteHugeOrBinaryInputAsAShortExcerpt) {
  using namespace std::string_literals;
  // Ten million nines form a well-written number too large for a double, so "wait" calls it out of
  // range, while "frames" and "seed" report it as no whole number in their range.
  const std::string huge(10'000'000, '9');
  const std::string name(5'000'000, 'N');
  struct Case {
    const char* name;
    // A std::string rather than a char pointer, so that a text can hold a NUL in its middle.
    std::string text;
    std::string message;  // after "run.txt:1: "
  };
  const std::string cut = std::string(60, '9') + "... (10000000 bytes)";
  // An excerpt is the first 60 bytes and then the full length. In the first row the "x" takes one
  // of the 60, leaving 59 nines, and the total is 10000001. Bytes that cannot be printed appear as
  // escapes, so the message holds a backslash and "0" in place of the NUL.
  const std::vector<Case> cases = {
      {"a 10 MB word", "wait x" + huge, "SECONDS \"x" + std::string(59, '9') + "... (10000001 bytes)\" is not a number"},
      {"a 10 MB number", "wait " + huge, "SECONDS " + cut + " is out of range"},
      {"a 10 MB frame count", "frames " + huge, "N \"" + cut + "\" is not a whole number from 1 to 1000000000"},
      {"a 10 MB seed", "seed " + huge, "seed \"" + cut + "\" is not a whole number from 0 to 4294967295"},
      {"a 10 MB coordinate", "touch down " + huge + " 1", "X " + cut + " is out of range"},
      {"a 5 MB key name", "key " + name + " tap",
       "\"" + std::string(60, 'N') + "... (5000000 bytes)\" is not a key the game reads"},
      {"a 5 MB command", name, "unknown command \"" + std::string(60, 'N') + "... (5000000 bytes)\""},
      {"a NUL in a command", "ju\0mp"s, "unknown command \"ju\\0mp\""},
      {"a NUL in a key action", "key Left ta\0p"s, "key action \"ta\\0p\" is none of down, up, tap"},
      {"an escape sequence in a touch action", "touch \x1b[2J 1 1", "touch action \"\\x1b[2J\" is none of down, move, up"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text);
    // The label is the short name of the case, as printing the text could put megabytes into the
    // test's output.
    EXPECT_EQ(error, "run.txt:1: " + c.message) << c.name;
    EXPECT_LT(error.size(), 300u) << c.name;
  }
  // The version is quoted in a warning, not refused.
  const engine::Script recorded = Parse("version " + name + "\n");
  // The version was read whole and is shortened only when quoted, which is why the count is the
  // full 5000000.
  EXPECT_EQ(engine::ScriptVersionWarning(recorded, "0.2.0"),
            "run.txt: recorded with version " + std::string(60, 'N') +
                "... (5000000 bytes), replaying with version 0.2.0: the game may differ");
}

TEST(Script, OnlyARegularFileOfAtMost16MiBIsRead) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "script_devices_test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path fifo = dir / "fifo";
  // A FIFO left behind by an interrupted run would make mkfifo fail because the path exists.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path large = dir / "large.txt";
  {
    // A comment line over the limit: read whole it would parse.
    std::ofstream out(large, std::ios::binary);
    // The size is 2 + 16777216 + 6 = 16777224 bytes, 8 over the limit, the figure the table below
    // expects. The enclosing block closes the stream, so all of it is written before the file is
    // read.
    out << "# " << std::string(kMostFileBytes, 'x') << "\nquit\n";
  }
  struct Case {
    std::filesystem::path path;
    std::string reason;
  };
  // A directory gets its own reason, apart from the other things that are not regular files.
  const std::vector<Case> cases = {
      // Read as files these never end (memory grows by a gigabyte a second) or
      // never start (a FIFO waits for a writer).
      {"/dev/zero", "it is not a regular file"},
      {"/dev/urandom", "it is not a regular file"},
      {fifo, "it is not a regular file"},
      {dir, "it is a directory, not a file"},
      {dir / "missing.txt", "no such file"},
      {large, "it is 16777224 bytes, more than the 16 MiB a script may have"},
  };
  for (const Case& c : cases) {
    std::string error;
    // For the FIFO and the two devices the call has to come back at all: reading them to the end
    // would hang this test rather than fail it.
    EXPECT_FALSE(engine::ReadScriptFile(c.path, &error).has_value()) << c.path;
    EXPECT_EQ(error, c.path.string() + ": cannot read the script: " + c.reason);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
