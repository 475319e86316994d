#pragma once
// Script: a scripted run of the game, one command a line, read whole before
// anything runs (ScriptRunner.h plays it). `deepbore --script FILE` uses it:
//
//   # turn the hangar carousel twice, once by key and once by finger
//   key Right tap
//   until onSelectedDrillChanged 5
//   swipe 400 480 140 480 0.3
//   wait 0.5
//   press DrillName
//   screenshot hangar.png
//   quit
//
// Lines. `#` starts a comment (to the end of the line); blank lines are allowed;
// words are separated by spaces or tabs. Commands are lower case.
//
// Header. Two optional lines may come before every command, each at most once;
// a recording (ScriptRecorder.h) starts with both:
//
//   seed N                       the seed the run was made with (0 to 4294967295)
//   version TEXT                 the game's version that made it (the rest of the line)
//
// They change nothing by themselves: the game compares them with its own
// (ScriptSeedWarning, ScriptVersionWarning) and uses the seed when none is given.
//
//   wait SECONDS                 run frames until SECONDS of frame time have passed
//   sleep SECONDS                let SECONDS of real time pass without a frame (at
//                                most 60): the outside services' threads answer in
//                                real time, and a headless run's frames are far faster
//   frames N                     run N frames (a whole number, 1 or more)
//   until EVENT [SECONDS]        run frames until the event asset named EVENT is
//                                raised; failing after SECONDS (default 60)
//   key NAME down|up|tap         a key, by SDL name (Left, Right, A, D, G, 1,
//                                Escape, Return, Space, Keypad Enter, ...) or the
//                                game's own (Alpha1); tap = down, up on the next frame
//   touch down|move|up X Y       the script's finger, at a point of the logical view
//   swipe X1 Y1 X2 Y2 SECONDS    a second finger from one point to the other
//   press NAME                   a touch down and up at the centre of the active
//                                object named NAME (names may contain spaces)
//   drag NAME DX DY SECONDS      a touch from that centre, moved by DX, DY pixels
//   screenshot FILE              a PNG of the next frame (the rest of the line)
//   pause | resume               the window losing / regaining focus
//   quit                         the window closing (quit notification, save)
//   crash                        the process ending at once, nothing saved
//
// Points are logical pixels of the 540 x 960 view (origin top-left, y down), the
// Input service's coordinates; a press (touch down, swipe) outside the view is
// refused, while `touch move` and `touch up` may go beyond it (at most 1e6 pixels
// either way), as a mouse held down keeps reporting beyond the window's edge.
// Numbers are decimal (as many digits as given, an exponent allowed: a
// recording's "123.456001" and "1.5e-05"); NaN, the infinities and negative
// durations are refused. What can be
// known from the text alone is checked here: a `touch move` or `touch up` with no
// touch down, a second `touch down`, and any command after `quit` or `crash` (it
// could never run). What depends on the running game (an object's name, an event
// being raised) is the runner's to check.

#include "engine/input/Key.h"
#include "engine/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
namespace script {

/// `wait SECONDS`
struct Wait {
  double seconds = 0.0;
};
/// `sleep SECONDS` (real time, no frame)
struct Sleep {
  double seconds = 0.0;
};
/// `frames N`
struct Frames {
  long long count = 1;
};
/// `until EVENT [SECONDS]`
struct Until {
  std::string event;
  double limitSeconds = 60.0;
};
enum class KeyAction { Down, Up, Tap };
/// `key NAME down|up|tap`
struct KeyPress {
  Key key = Key::Space;
  KeyAction action = KeyAction::Tap;
};
enum class TouchAction { Down, Move, Up };
/// `touch down|move|up X Y`
struct TouchAt {
  TouchAction action = TouchAction::Down;
  Vector2 position;
};
/// `swipe X1 Y1 X2 Y2 SECONDS`
struct Swipe {
  Vector2 from;
  Vector2 to;
  double seconds = 0.0;
};
/// `press NAME`
struct Press {
  std::string object;
};
/// `drag NAME DX DY SECONDS`
struct Drag {
  std::string object;
  Vector2 offset;
  double seconds = 0.0;
};
/// `screenshot FILE`
struct Screenshot {
  std::string path;
};
/// `pause`, `resume`, `quit`, `crash`
struct Pause {};
struct Resume {};
struct Quit {};
struct Crash {};

using Action = std::variant<Wait, Sleep, Frames, Until, KeyPress, TouchAt, Swipe, Press, Drag, Screenshot, Pause, Resume,
                            Quit, Crash>;

/// The default limit of `until`, in seconds of frame time.
inline constexpr double kDefaultUntilSeconds = 60.0;
/// The longest duration any command accepts (about eleven days of frames).
inline constexpr double kMostSeconds = 1e6;
/// The longest real-time `sleep`: a script that needs more is waiting for the
/// wrong thing.
inline constexpr double kMostSleepSeconds = 60.0;
/// The longest drag offset, in logical pixels either way.
inline constexpr double kMostOffset = 1e6;
/// The most frames one `frames` command runs.
inline constexpr long long kMostFrames = 1000000000LL;
/// The largest script file read (an hour's recording is a few MiB).
inline constexpr std::size_t kMostFileBytes = std::size_t{16} << 20;

}  // namespace script

/// One command and where it was written.
struct ScriptCommand {
  /// 1-based line number in the file.
  int line = 0;
  /// The line as written, comment and outer blanks removed (for logs).
  std::string text;
  script::Action action;
};

/// A whole script, in the order it runs.
struct Script {
  /// The file name as given (messages start with it).
  std::string file;
  /// The header's `seed N`, when given.
  std::optional<std::uint32_t> seed;
  /// The header's `version TEXT`; empty when not given.
  std::string version;
  std::vector<ScriptCommand> commands;
};

/// Parses the text of a script. On a bad line returns nothing and sets *error to
/// "FILE:LINE: what is wrong", e.g. `run.txt:7: unknown command "jump"`; the
/// first bad line is the one reported.
std::optional<Script> ParseScript(std::string_view text, std::string file, std::string* error);

/// Reads and parses the file at path (engine/file/SmallFile.h: a regular file of
/// at most kMostFileBytes; /dev/zero or a FIFO is refused unopened). A file that
/// cannot be read sets *error to "FILE: cannot read the script: reason", e.g.
/// "run.txt: cannot read the script: no such file", "/dev/zero: cannot read the
/// script: it is not a regular file".
std::optional<Script> ReadScriptFile(const std::filesystem::path& path, std::string* error);

/// What to tell the player when a script's header names another seed than the
/// run's: "run.txt: recorded with seed 5, replaying with seed 7: the game will
/// differ". Empty when the script names no seed or the same one.
std::string ScriptSeedWarning(const Script& script, std::uint32_t runSeed);

/// Likewise for the game's version: "run.txt: recorded with version 0.1.0,
/// replaying with version 0.2.0: the game may differ". Empty when the script names
/// no version or the same one.
std::string ScriptVersionWarning(const Script& script, std::string_view runVersion);

/// The key a script names: an SDL key name ("Left", "1", "Keypad Enter", any
/// case) or the game's own ("Alpha1"); empty for a key the game does not read.
std::optional<Key> ScriptKeyNamed(std::string_view name);

}  // namespace engine
