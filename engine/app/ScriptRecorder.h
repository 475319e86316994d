#pragma once
// ScriptRecorder: writes the player's input as a script (Script.h) that
// `deepbore --script FILE` plays back into the same game, step for step: a bug
// as it happened, a tester's run, a mission to be watched again. `deepbore
// --record FILE` records a game in a window:
//
//   engine::ScriptRecorder recorder(engine, "run.txt", {.seed = seed});
//   ... after every simulation step (where a ScriptRunner hears AfterFrame):
//   recorder.AfterStep();
//   ... when the loop has ended:
//   std::string error;
//   if (!recorder.Finish(&error)) ... error ...  // "run.txt: cannot write the recording: ..."
//
// What it writes: the header (`seed N`, `version TEXT`), then a line for each
// change the Input service applied, in the order it applied them, with `frames N`
// between the simulation steps that applied them:
//
//   seed 7
//   version 0.1.0
//   # Input recorded by deepbore --record; deepbore --script FILE plays it again.
//   frames 118
//   key Right down
//   frames 25
//   key Right up
//   touch down 270 480
//   frames 1
//   touch move 262.5 480.25
//   frames 1
//   touch up 250 480.25
//   frames 300
//   quit
//
//  - Keys: `key NAME down|up`, by the game's names (Key.h: Left, A, Alpha1, ...).
//  - Touches: `touch down|move|up X Y` in logical pixels, with the digits that
//    read back as the same float. The script has one free finger, so the first
//    touch that goes down (the mouse, touch -1, or an SDL finger) is recorded,
//    through its release; touches that begin while it is down are left out (a
//    second finger plays no part in the replay; a comment says so once). A touch
//    that begins in the step in which the recorded one ended replays a step late
//    (the script's finger cannot be lifted and pressed in one step); its line
//    says so. A press outside the view (in the window's letterbox bars) is
//    written at the nearest point of the view, with a note; moves and releases
//    beyond the view are written as they were (the mouse reports beyond the
//    window's edge while its button is held). A canceled touch is written as
//    `touch up` at its last position: after the focus loss that canceled it the
//    replay's `pause` has canceled it already, so the line changes nothing there.
//  - Focus: `pause` where Input applied a focus loss (or the game going to the
//    background), `resume` where it applied the focus coming back after one.
//  - The end: `quit` when the window was closed (SDL_QUIT, also Ctrl-C in the
//    terminal), handed over so that the replay's last step is the recording's and
//    ends with the quit (the script's `quit` takes a step: the one the window's
//    close ended, or the last one when the loop ran none after the close, as
//    Engine::RunDisplayFrame does); otherwise `frames N` up to the last step that
//    ran, so the replay runs as long.
//
// Steps. Input applies what arrived at the start of a step; a change applied in
// step k is written to be handed over before step k, as ScriptRunner hands over
// its commands, so Input applies it in step k again. What Input's "one change per
// frame each way" rule held back (a press and release in one step) is written in
// the step that applied it, so the replay applies it in that step too. A script
// begins after the first step (ScriptRunner.h): what was applied in step 1 (a key
// held as the window opened) is written to be handed over before step 2.
//
// Steps are counted by AfterStep, from the engine's frame count when the recorder
// is made: make it before the first step and call AfterStep after every step.
//
// Not recorded, for the script has no words for them: controllers' buttons and
// sticks, the window being minimised or restored, and whatever does not come in
// through input: the clock (the game's time of day), the outside services'
// stand-ins (they answer in real time) and the saves the game started from.
//
// Writing. The lines are kept in memory (a step in which nothing was applied adds
// nothing); Finish writes the file through a temporary file beside it, renamed
// over it, so a failed write leaves no half file. The destructor writes it when
// Finish has not run, logging a failure. A file that cannot be written is an
// error naming the path and the reason; the game goes on.
//
// While it lives the recorder is the Input service's event observer
// (InputEventObserver.h) and, with a window, one of its back end's event handlers
// (for SDL_QUIT). Main thread only; the engine must outlive the recorder.

#include "engine/app/GameVersion.h"
#include "engine/input/InputEventObserver.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

union SDL_Event;

namespace engine {

class Engine;
class Input;
class RenderBackend;

struct ScriptRecordOptions {
  /// The seed the game runs with: the header's `seed`.
  std::uint32_t seed = 1;
  /// The header's `version`.
  std::string version = std::string(GameVersion());
};

class ScriptRecorder : private InputEventObserver {
 public:
  /// Whether file can be written now: its temporary file is made beside it and
  /// removed. False, with the error Finish would give, when it cannot (the game
  /// checks before it starts, so no play is lost to a mistyped folder).
  static bool CheckWritable(const std::filesystem::path& file, std::string* error = nullptr);

  /// Starts recording: becomes the Input service's observer (without one only the
  /// game's length is recorded, and an error says so) and, when Graphics has a
  /// back end, hears its events. Nothing is written before Finish.
  ScriptRecorder(Engine& engine, std::filesystem::path file, ScriptRecordOptions options = {});
  /// Finish, when it has not run (a failure is logged).
  ~ScriptRecorder() override;
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  /// A simulation step has run.
  void AfterStep();
  /// What the window's event handler does with one event: SDL_QUIT marks the
  /// window closed (the script ends with `quit`); others are ignored. Tools and
  /// tests call it directly.
  void HandleEvent(const SDL_Event& event);

  /// Stops recording and writes the file. True when it is written; otherwise
  /// false, with "FILE: cannot write the recording: reason" in *error (and in
  /// Error()). Later calls write nothing and give the same answer.
  bool Finish(std::string* error = nullptr);
  bool Finished() const { return finished_; }
  /// The reason the file was not written; empty when it was (or before Finish).
  const std::string& Error() const { return error_; }
  const std::filesystem::path& File() const { return file_; }
  /// Steps counted so far (from the engine's frame count when the recorder was made).
  long long Steps() const { return steps_; }

 private:
  void OnKeyChanged(Key key, bool down) override;
  void OnTouchChanged(int id, TouchPhase phase, Vector2 position) override;
  void OnFocusChanged(bool focused) override;

  /// The step now applying input: the one after those counted.
  long long ApplyingStep();
  /// Writes `frames` lines until the text is handed over before step (or the
  /// first step a script reaches).
  void Reach(long long step);
  void AppendPoint(Vector2 point);
  void Detach();

  Engine& engine_;
  std::filesystem::path file_;
  Input* input_ = nullptr;
  RenderBackend* backend_ = nullptr;
  int eventHandlerId_ = 0;
  std::string text_;
  long long steps_ = 0;               // steps run
  long long reached_ = 0;             // the lines written so far are handed over before this step
  std::optional<int> finger_;         // the touch being recorded
  long long fingerEndedStep_ = -1;    // the step in which the last recorded touch ended
  bool otherFingerNoted_ = false;
  bool focused_ = true;
  std::optional<long long> closedAfter_;  // steps run when the window was closed
  bool miscountLogged_ = false;
  bool finished_ = false;
  bool written_ = false;
  std::string error_;
};

}  // namespace engine
