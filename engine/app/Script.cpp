/*
 * Turns the text of a script into a checked list of commands before any of them runs. ParseScript
 * cuts the text into lines and words, offers each line to the header reader, then to the command
 * reader, and passes the finished command through the order check before storing it. The helpers
 * report a bad value by throwing LineError, which ParseScript catches and turns into its error
 * text, so the first bad line ends the parse and no partial script is returned. The two warning
 * functions compare a script's header with the current run.
 */
#include "engine/app/Script.h"

#include "engine/file/SmallFile.h"
#include "engine/log/Excerpt.h"
#include "engine/render/RenderBackend.h"

#include <SDL2/SDL_keyboard.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

/// One word of a line and where it sits in the line.
struct Word {
  // A view into the script's text, not a copy, so it is valid only while that text lives.
  std::string_view text;
  std::size_t begin = 0;
  // One past the word's last character, so end - begin is its length.
  std::size_t end = 0;
};

// '\n' is absent because lines are already split at it; '\r' is here so that a file with CRLF line
// ends parses the same as one with LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<Word> SplitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t begin = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Blanks at the end of a line leave begin equal to i, and no empty word is added. "a  b "
    // gives "a" at 0 to 1 and "b" at 3 to 4.
    if (i > begin) words.push_back({line.substr(begin, i - begin), begin, i});
  }
  return words;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads b for the whole length of
  // a. The casts are needed because std::tolower is undefined for a negative char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

/// A bad line: the message without the "FILE:LINE: " in front.
struct LineError {
  std::string message;
};

/// Reads one line's words; every reader throws LineError on a bad value.
class LineReader {
 public:
  // Keeps a view of the line, whose text must outlive the reader. The word offsets must come from
  // this same line, since Span cuts by them.
  LineReader(std::string_view line, std::vector<Word> words) : line_(line), words_(std::move(words)) {}

  // Needs at least one word; ParseScript skips blank lines before it builds a reader.
  std::string_view Command() const { return words_.front().text; }
  std::size_t Count() const { return words_.size(); }
  // The index is not checked, so a reader calls Expect, ExpectAtLeast or a Count test first.
  std::string_view At(std::size_t index) const { return words_[index].text; }

  /// The command takes exactly count words after it.
  void Expect(std::size_t count, std::string_view usage) const {
    // The + 1 is the command word itself, which Count includes.
    if (words_.size() != count + 1) throw LineError{fmt::format("expected \"{0}\"", usage)};
  }
  /// The command takes at least count words after it.
  void ExpectAtLeast(std::size_t count, std::string_view usage) const {
    if (words_.size() < count + 1) throw LineError{fmt::format("expected \"{0}\"", usage)};
  }
  /// The text from word first to word last (inclusive), inner blanks as written.
  std::string Span(std::size_t first, std::size_t last) const {
    // Cut from the line rather than joined from words, so two blanks inside a name stay two. Needs
    // first <= last, which the callers get from ExpectAtLeast.
    return std::string(line_.substr(words_[first].begin, words_[last].end - words_[first].begin));
  }

  double Number(std::size_t index, std::string_view what) const {
    const std::string_view text = At(index);
    double value = 0.0;
    // from_chars ignores the locale, so the decimal point is a '.' on every machine. It takes no
    // leading '+'.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status == std::errc::result_out_of_range) throw LineError{fmt::format("{0} {1} is out of range", what, Excerpt(text))};
    // The end test refuses trailing characters: "1.5s" parses as 1.5 but stops before the "s".
    if (status != std::errc() || end != text.data() + text.size()) {
      throw LineError{fmt::format("{0} \"{1}\" is not a number", what, Excerpt(text))};
    }
    // from_chars accepts "inf" and "nan" as numbers. Stopping them here lets the range checks of
    // the callers use plain comparisons, which a NaN would slip through.
    if (!std::isfinite(value)) throw LineError{fmt::format("{0} {1} is not a finite number", what, Excerpt(text))};
    return value;
  }
  double Seconds(std::size_t index) const {
    const double value = Number(index, "SECONDS");
    if (value < 0.0) throw LineError{fmt::format("SECONDS {0} is negative", Excerpt(At(index)))};
    // Zero passes, so "wait 0" is valid; `until` refuses it separately.
    if (value > script::kMostSeconds) {
      throw LineError{fmt::format("SECONDS {0} is more than {1}", Excerpt(At(index)), script::kMostSeconds)};
    }
    return value;
  }
  /// A distance in logical pixels, either way (a drag's): at most kMostOffset, so
  /// it stays a finite float.
  float Offset(std::size_t index, std::string_view what) const {
    const double value = Number(index, what);
    if (std::abs(value) > script::kMostOffset) {
      throw LineError{
          fmt::format("{0} {1} is more than {2} pixels either way", what, Excerpt(At(index)), script::kMostOffset)};
    }
    return static_cast<float>(value);
  }
  /// A coordinate of the logical view: 0 to extent.
  float Coordinate(std::size_t index, std::string_view what, int extent) const {
    const double value = Number(index, what);
    // Both edges are included: with a width of 540, X may be 0 or 540, but not 540.5.
    if (value < 0.0 || value > extent) {
      throw LineError{fmt::format("{0} {1} is outside the view (0 to {2})", what, Excerpt(At(index)), extent)};
    }
    return static_cast<float>(value);
  }
  Vector2 Point(std::size_t index, std::string_view xName, std::string_view yName) const {
    // A braced list is evaluated left to right, so when both coordinates are bad, X is the one
    // reported.
    return {Coordinate(index, xName, kDefaultLogicalSize.width), Coordinate(index + 1, yName, kDefaultLogicalSize.height)};
  }

 private:
  std::string_view line_;
  std::vector<Word> words_;
};

script::KeyPress ReadKey(const LineReader& words) {
  words.ExpectAtLeast(2, "key NAME down|up|tap");
  // The name is everything between the command and the last word, as key names may contain blanks.
  // "key Keypad Enter tap" has 4 words, so the name is words 1 to 2 and the action is word 3.
  const std::string name = words.Span(1, words.Count() - 2);
  const std::optional<Key> key = ScriptKeyNamed(name);
  if (!key) throw LineError{fmt::format("\"{0}\" is not a key the game reads", Excerpt(name))};
  const std::string_view action = words.At(words.Count() - 1);
  // Starts as Tap, so the chain below needs no branch that sets it and the last test only has to
  // refuse other words.
  script::KeyPress press{*key, script::KeyAction::Tap};
  if (action == "down") {
    press.action = script::KeyAction::Down;
  } else if (action == "up") {
    press.action = script::KeyAction::Up;
  } else if (action != "tap") {
    throw LineError{fmt::format("key action \"{0}\" is none of down, up, tap", Excerpt(action))};
  }
  return press;
}

script::TouchAt ReadTouch(const LineReader& words) {
  words.Expect(3, "touch down|move|up X Y");
  const std::string_view action = words.At(1);
  script::TouchAt touch;
  if (action == "down") {
    touch.action = script::TouchAction::Down;
  } else if (action == "move") {
    touch.action = script::TouchAction::Move;
  } else if (action == "up") {
    touch.action = script::TouchAction::Up;
  } else {
    throw LineError{fmt::format("touch action \"{0}\" is none of down, move, up", Excerpt(action))};
  }
  // A press must land on the screen; a held pointer may leave it (the mouse keeps
  // reporting beyond the window's edge while its button is down).
  touch.position = touch.action == script::TouchAction::Down
                       ? words.Point(2, "X", "Y")
                       : Vector2{words.Offset(2, "X"), words.Offset(3, "Y")};
  return touch;
}

/// The name after the command: the rest of the line up to the last `trailing` words.
std::string ObjectName(const LineReader& words, std::size_t trailing) {
  // Callers must have checked that at least one word is left for the name. "drag Big Drill 10 -5
  // 0.3" has 6 words and 3 trailing ones, so the name is words 1 to 2, "Big Drill".
  return words.Span(1, words.Count() - 1 - trailing);
}

// Command words are compared exactly, so "Wait" is unknown. Each branch checks the word count
// before it reads a value by index.
script::Action ReadAction(const LineReader& words) {
  const std::string_view command = words.Command();
  if (command == "wait") {
    words.Expect(1, "wait SECONDS");
    return script::Wait{words.Seconds(1)};
  }
  if (command == "sleep") {
    words.Expect(1, "sleep SECONDS");
    const double seconds = words.Seconds(1);
    // A second, tighter limit after the one in Seconds: 61 passes there and is refused here, while
    // 2000000 already fails there.
    if (seconds > script::kMostSleepSeconds) {
      throw LineError{fmt::format("SECONDS {0} is more than {1} (sleep is real time)", Excerpt(words.At(1)),
                                  script::kMostSleepSeconds)};
    }
    return script::Sleep{seconds};
  }
  if (command == "frames") {
    words.Expect(1, "frames N");
    const std::string_view text = words.At(1);
    long long count = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), count);
    // A count too large for long long fails through status, and "1.5" through end, which stops at
    // the point.
    if (status != std::errc() || end != text.data() + text.size() || count < 1 || count > script::kMostFrames) {
      throw LineError{fmt::format("N \"{0}\" is not a whole number from 1 to {1}", Excerpt(text), script::kMostFrames)};
    }
    return script::Frames{count};
  }
  if (command == "until") {
    // EVENT is a single word here, unlike object names: a second word is read as the limit.
    if (words.Count() != 2 && words.Count() != 3) throw LineError{"expected \"until EVENT [SECONDS]\""};
    script::Until until{std::string(words.At(1)), script::kDefaultUntilSeconds};
    if (words.Count() == 3) {
      until.limitSeconds = words.Seconds(2);
      // Only a limit written in the script can be 0; the default is used when the word is left
      // out.
      if (until.limitSeconds == 0.0) throw LineError{"SECONDS 0 leaves no time for the event"};
    }
    return until;
  }
  if (command == "key") return ReadKey(words);
  if (command == "touch") return ReadTouch(words);
  if (command == "swipe") {
    words.Expect(5, "swipe X1 Y1 X2 Y2 SECONDS");
    return script::Swipe{words.Point(1, "X1", "Y1"), words.Point(3, "X2", "Y2"), words.Seconds(5)};
  }
  if (command == "press") {
    words.ExpectAtLeast(1, "press NAME");
    return script::Press{ObjectName(words, 0)};
  }
  if (command == "drag") {
    words.ExpectAtLeast(4, "drag NAME DX DY SECONDS");
    const std::size_t n = words.Count();
    // Numbers are counted from the end of the line because the name before them may have any
    // number of words.
    const Vector2 offset{words.Offset(n - 3, "DX"), words.Offset(n - 2, "DY")};
    return script::Drag{ObjectName(words, 3), offset, words.Seconds(n - 1)};
  }
  if (command == "screenshot") {
    words.ExpectAtLeast(1, "screenshot FILE");
    return script::Screenshot{ObjectName(words, 0)};
  }
  if (command == "pause" || command == "resume" || command == "quit" || command == "crash") {
    // These commands take no words, so the command itself serves as the usage text.
    words.Expect(0, command);
    if (command == "pause") return script::Pause{};
    if (command == "resume") return script::Resume{};
    if (command == "quit") return script::Quit{};
    return script::Crash{};
  }
  throw LineError{fmt::format("unknown command \"{0}\"", Excerpt(command))};
}

/// The header lines (`seed N`, `version TEXT`): before every command, each once.
class HeaderReader {
 public:
  /// True when the line is a header line (read into script); throws LineError
  /// when it is a bad one.
  bool Read(const LineReader& words, int line, Script& script) {
    const std::string_view command = words.Command();
    if (command != "seed" && command != "version") {
      // Remembers the first line that is not a header, for the message below. 0 can mean "none
      // yet" because line numbers start at 1.
      if (firstCommandLine_ == 0) firstCommandLine_ = line;
      return false;
    }
    if (firstCommandLine_ != 0) {
      throw LineError{fmt::format("\"{0}\" belongs before every command (the first is on line {1})", command,
                                  firstCommandLine_)};
    }
    if (command == "seed") {
      // A repeat is refused even when it gives the same number.
      if (seedLine_ != 0) throw LineError{fmt::format("the seed is given twice (first on line {0})", seedLine_)};
      words.Expect(1, "seed N");
      const std::string_view text = words.At(1);
      std::uint32_t seed = 0;
      // Parsing straight into 32 unsigned bits makes from_chars do the range check: "4294967296"
      // is out of range and "-1" is not accepted at all.
      const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (status != std::errc() || end != text.data() + text.size()) {
        throw LineError{fmt::format("seed \"{0}\" is not a whole number from 0 to 4294967295", Excerpt(text))};
      }
      script.seed = seed;
      seedLine_ = line;
    } else {
      if (versionLine_ != 0) {
        throw LineError{fmt::format("the version is given twice (first on line {0})", versionLine_)};
      }
      words.ExpectAtLeast(1, "version TEXT");
      // At least one word is required, so a version that was given is never empty, and an empty
      // string can stand for "not given".
      script.version = words.Span(1, words.Count() - 1);
      versionLine_ = line;
    }
    return true;
  }

 private:
  int firstCommandLine_ = 0;
  int seedLine_ = 0;
  int versionLine_ = 0;
};

/// What the text alone says about the order of commands: the script's finger
/// and the last command.
class OrderCheck {
 public:
  void Check(const ScriptCommand& command) {
    // Tested before anything else, so whatever command follows a quit or crash is refused.
    if (endLine_ != 0) throw LineError{fmt::format("nothing runs after \"{0}\" (line {1})", endWord_, endLine_)};
    if (const auto* touch = std::get_if<script::TouchAt>(&command.action)) {
      if (touch->action == script::TouchAction::Down) {
        if (touchDownLine_ != 0) throw LineError{fmt::format("the touch is already down (line {0})", touchDownLine_)};
        // The line number doubles as the "finger is down" flag, with 0 for up. A move leaves it
        // alone; an up clears it. Swipes, presses and drags do not touch it.
        touchDownLine_ = command.line;
      } else {
        if (touchDownLine_ == 0) throw LineError{"no touch is down (\"touch down X Y\" first)"};
        if (touch->action == script::TouchAction::Up) touchDownLine_ = 0;
      }
    }
    if (std::holds_alternative<script::Quit>(command.action)) End(command.line, "quit");
    if (std::holds_alternative<script::Crash>(command.action)) End(command.line, "crash");
  }

 private:
  void End(int line, const char* word) {
    endLine_ = line;
    endWord_ = word;
  }
  int touchDownLine_ = 0;
  int endLine_ = 0;
  const char* endWord_ = "";
};

}  // namespace

std::optional<Key> ScriptKeyNamed(std::string_view name) {
  // SDL reads a name up to its first NUL: "A\0B" must not pass as "A".
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  // The game's own names are tried before SDL's, so they win if a name is in both. The cast relies
  // on the keys being numbered from 0 to kKeyCount - 1.
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    if (EqualsIgnoringCase(KeyName(key), name)) return key;
  }
  // SDL needs a NUL-terminated string, which a string_view does not promise.
  const std::string text(name);
  const SDL_Scancode scancode = SDL_GetScancodeFromName(text.c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return KeyFromScancode(scancode);
}

std::optional<Script> ParseScript(std::string_view text, std::string file, std::string* error) {
  Script script;
  script.file = std::move(file);
  OrderCheck order;
  HeaderReader header;
  int lineNumber = 0;
  std::size_t start = 0;
  // <= rather than < lets the last line be read when no newline ends it. start then becomes size +
  // 1, which ends the loop. Text that does end in a newline gives one more, empty line, which is
  // skipped.
  while (start <= text.size()) {
    const std::size_t newline = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, newline - start);
    start = newline + 1;
    // Counted before blank and comment lines are skipped, so messages match the line numbers an
    // editor shows.
    ++lineNumber;
    // The cut is made before words are split, so a '#' cannot be part of a name, a file path or
    // the version. Without one, find returns npos and the whole line stays.
    line = line.substr(0, line.find('#'));
    std::vector<Word> words = SplitWords(line);
    if (words.empty()) continue;
    // Must be taken before words is moved into the reader below.
    const std::string_view written = line.substr(words.front().begin, words.back().end - words.front().begin);
    try {
      const LineReader reader(line, std::move(words));
      // Headers go first because ReadAction would reject "seed" and "version" as unknown commands.
      if (header.Read(reader, lineNumber, script)) continue;
      ScriptCommand command{lineNumber, std::string(written), ReadAction(reader)};
      order.Check(command);
      script.commands.push_back(std::move(command));
    } catch (const LineError& bad) {
      // A caller that passes null still learns of the failure from the empty result. *error is not
      // written on success.
      if (error != nullptr) *error = fmt::format("{0}:{1}: {2}", script.file, lineNumber, bad.message);
      return std::nullopt;
    }
  }
  return script;
}

std::string ScriptSeedWarning(const Script& script, std::uint32_t runSeed) {
  // The seed is an optional, so a recorded seed of 0 counts as given and is compared like any
  // other.
  if (!script.seed || *script.seed == runSeed) return {};
  return fmt::format("{0}: recorded with seed {1}, replaying with seed {2}: the game will differ", script.file,
                     *script.seed, runSeed);
}

std::string ScriptVersionWarning(const Script& script, std::string_view runVersion) {
  if (script.version.empty() || script.version == runVersion) return {};
  return fmt::format("{0}: recorded with version {1}, replaying with version {2}: the game may differ", script.file,
                     Excerpt(script.version), runVersion);
}

std::optional<Script> ReadScriptFile(const std::filesystem::path& path, std::string* error) {
  std::string text;
  if (const auto refused = ReadSmallFile(path, script::kMostFileBytes, text)) {
    if (error != nullptr) {
      const std::string words = refused->Words("a script");
      *error = fmt::format("{0}: cannot read the script: {1}{2}", path.string(),
                           words.starts_with("is ") ? "it " : "", words);
    }
    return std::nullopt;
  }
  // The path is also the script's file name, so parse errors and the warnings above begin with it.
  return ParseScript(text, path.string(), error);
}

}  // namespace engine
