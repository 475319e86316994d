// Any text as a script (`deepbore --script FILE`) parses to commands or gives one
// error naming the file and a line, never a crash. What parses keeps the limits
// the runner relies on (durations finite, not negative and bounded; frame counts
// from 1; points inside the logical view; the finger's downs and ups in order;
// nothing after quit or crash), and the commands' own texts, one a line, parse
// again to the same commands.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/app/Script.h"
#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

namespace {

namespace script = engine::script;

constexpr std::string_view kFile = "run.txt";

auto Fields(const script::Wait& wait) { return std::tie(wait.seconds); }
auto Fields(const script::Sleep& sleep) { return std::tie(sleep.seconds); }
auto Fields(const script::Frames& frames) { return std::tie(frames.count); }
auto Fields(const script::Until& until) { return std::tie(until.event, until.limitSeconds); }
auto Fields(const script::KeyPress& key) { return std::tie(key.key, key.action); }
auto Fields(const script::TouchAt& touch) { return std::tie(touch.action, touch.position); }
auto Fields(const script::Swipe& swipe) { return std::tie(swipe.from, swipe.to, swipe.seconds); }
auto Fields(const script::Press& press) { return std::tie(press.object); }
auto Fields(const script::Drag& drag) { return std::tie(drag.object, drag.offset, drag.seconds); }
auto Fields(const script::Screenshot& screenshot) { return std::tie(screenshot.path); }
std::tuple<> Fields(const script::Pause&) { return {}; }
std::tuple<> Fields(const script::Resume&) { return {}; }
std::tuple<> Fields(const script::Quit&) { return {}; }
std::tuple<> Fields(const script::Crash&) { return {}; }

bool Same(const script::Action& a, const script::Action& b) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& action) { return Fields(action) == Fields(std::get<std::decay_t<decltype(action)>>(b)); }, a);
}

bool IsDuration(double seconds, double most = script::kMostSeconds) {
  return std::isfinite(seconds) && seconds >= 0.0 && seconds <= most;
}

bool InView(engine::Vector2 point) {
  return point.x >= 0.0f && point.x <= static_cast<float>(engine::kDefaultLogicalSize.width) && point.y >= 0.0f &&
         point.y <= static_cast<float>(engine::kDefaultLogicalSize.height);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

/// A word or a rest of the line as a command holds it: not empty, no outer blanks,
/// no line end, no comment.
bool IsWritten(std::string_view text) {
  return !text.empty() && !IsBlank(text.front()) && !IsBlank(text.back()) &&
         text.find_first_of("\n#") == std::string_view::npos;
}

struct Limits {
  bool operator()(const script::Wait& wait) const { return IsDuration(wait.seconds); }
  bool operator()(const script::Sleep& sleep) const { return IsDuration(sleep.seconds, script::kMostSleepSeconds); }
  bool operator()(const script::Frames& frames) const {
    return frames.count >= 1 && frames.count <= script::kMostFrames;
  }
  bool operator()(const script::Until& until) const {
    return IsWritten(until.event) && IsDuration(until.limitSeconds) && until.limitSeconds > 0.0;
  }
  bool operator()(const script::KeyPress&) const { return true; }
  // A touch lands in the view; a held one may move and lift beyond it, at most
  // kMostOffset pixels either way.
  bool operator()(const script::TouchAt& touch) const {
    if (touch.action == script::TouchAction::Down) return InView(touch.position);
    return std::abs(touch.position.x) <= script::kMostOffset && std::abs(touch.position.y) <= script::kMostOffset;
  }
  bool operator()(const script::Swipe& swipe) const {
    return InView(swipe.from) && InView(swipe.to) && IsDuration(swipe.seconds);
  }
  bool operator()(const script::Press& press) const { return IsWritten(press.object); }
  // An offset is at most kMostOffset pixels either way (so a finite float).
  bool operator()(const script::Drag& drag) const {
    return IsWritten(drag.object) && std::abs(drag.offset.x) <= script::kMostOffset &&
           std::abs(drag.offset.y) <= script::kMostOffset && IsDuration(drag.seconds);
  }
  bool operator()(const script::Screenshot& screenshot) const { return IsWritten(screenshot.path); }
  bool operator()(const script::Pause&) const { return true; }
  bool operator()(const script::Resume&) const { return true; }
  bool operator()(const script::Quit&) const { return true; }
  bool operator()(const script::Crash&) const { return true; }
};

/// The order the text alone can promise: one finger down at a time, moved and
/// lifted only while down, the script ending at its first quit or crash.
void RequireOrder(const engine::Script& parsed) {
  bool touchDown = false;
  int previousLine = 0;
  for (std::size_t i = 0; i < parsed.commands.size(); ++i) {
    const engine::ScriptCommand& command = parsed.commands[i];
    fuzz::Require(command.line > previousLine && IsWritten(command.text) && std::visit(Limits{}, command.action));
    previousLine = command.line;
    if (const auto* touch = std::get_if<script::TouchAt>(&command.action)) {
      fuzz::Require(touchDown != (touch->action == script::TouchAction::Down));
      touchDown = touch->action != script::TouchAction::Up;
    }
    const bool ends = std::holds_alternative<script::Quit>(command.action) ||
                      std::holds_alternative<script::Crash>(command.action);
    fuzz::Require(!ends || i + 1 == parsed.commands.size());
  }
}

/// "run.txt:LINE: message" with LINE a line of text.
void RequireLineError(const std::string& error, std::string_view text) {
  fuzz::Require(error.starts_with(std::string(kFile) + ":"));
  const char* begin = error.data() + kFile.size() + 1;
  int line = 0;
  const auto [end, status] = std::from_chars(begin, error.data() + error.size(), line);
  const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
  fuzz::Require(status == std::errc() && line >= 1 && line <= lines && std::string_view(end).starts_with(": "));
}

}  // namespace

DEEPBORE_FUZZ_TARGET(script) {
  const std::string_view text = fuzz::Text(data, size);
  std::string error;
  const std::optional<engine::Script> parsed = engine::ParseScript(text, std::string(kFile), &error);
  if (!parsed) {
    RequireLineError(error, text);
    return 0;
  }
  fuzz::Require(error.empty() && parsed->file == kFile);
  RequireOrder(*parsed);

  std::string again;
  for (const engine::ScriptCommand& command : parsed->commands) again += command.text + "\n";
  const std::optional<engine::Script> reparsed = engine::ParseScript(again, std::string(kFile), &error);
  fuzz::Require(reparsed && reparsed->commands.size() == parsed->commands.size());
  for (std::size_t i = 0; i < parsed->commands.size(); ++i) {
    const engine::ScriptCommand& command = reparsed->commands[i];
    fuzz::Require(command.line == static_cast<int>(i) + 1 && command.text == parsed->commands[i].text &&
                  Same(command.action, parsed->commands[i].action));
  }
  return 0;
}

// Every command, well written and at its limits, with the comments, blanks and
// line ends scripts have, and the faults the parser refuses by the line.
DEEPBORE_FUZZ_SEEDS(script) {
  return {
      "# the hangar carousel\nkey Right tap\nuntil onSelectedDrillChanged 5\nswipe 400 480 140 480 0.3\n"
      "wait 0.5\npress DrillName\nscreenshot hangar.png\nquit\n",
      "\twait 1e6\r\nsleep 60   # real time\nframes 1000000000\nuntil onGameStarted\nkey Keypad Enter down\n"
      "key Alpha1 up\nkey escape tap\ntouch down 0 0\ntouch move 540 960\ntouch up 270.5 480\n"
      "drag Launch Button -1e38 3.4e39 0\npause\nresume\ncrash",
      "press Upgrade Shield Button\ndrag Drill 0 -20 40 0.25\nscreenshot out dir/shot 1.png\n",
      "wait -0\nwait 1e6000\n",
      "sleep 60.000001\n",
      "frames 0\nframes 1.5\nframes 99999999999999999999\n",
      "until ev 0\nuntil ev nan\nuntil\n",
      "touch move 1 1\n",
      "touch down 1 1\ntouch down 2 2\n",
      "touch down 541 0\n",
      "key NoSuchKey tap\nkey A press\n",
      "quit\nwait 1\n",
      "jump\n",
      "swipe 0 0 0 0 inf\n",
      std::string("key A\0B tap\nwait \0 1\n", 22),
      "wait " + std::string(100000, '9') + "\n",
      std::string(100000, '\n') + "quit",
  };
}
