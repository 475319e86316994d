#pragma once
// ScriptRunner: plays a Script (Script.h) into a running Engine through the same
// paths a player's input takes. The loop that steps the engine asks it, before
// every frame, to play what that frame should receive, and tells it afterwards
// how long the frame was:
//
//   engine::ScriptRunner runner(engine, std::move(script));
//   while (!engine.QuitRequested()) {
//     runner.BeforeFrame();
//     if (runner.Done()) break;     // finished, or a step failed
//     engine.Step(dt);
//     runner.AfterFrame(dt);
//   }
//   if (runner.Failed()) ... runner.Failure() ...   // "run.txt:7: ..."
//
// The script begins after the first frame has run (the start scene is built and
// shown), as a player cannot act before it either: BeforeFrame does nothing
// before that frame.
//
// Where each command goes. Everything is handed over before the frame that
// consumes it and takes effect in that frame as a pumped SDL event would:
//  - keys and touches are Input::InjectKey / InjectTouch, so they pass the Input
//    service's queue, its pointer routing (the UI first, then the scene drag
//    router) and its "one change per frame" rule like real ones. The script's
//    finger (`touch`) and the gestures' finger (`swipe`, `press`, `drag`) are two
//    injected touches, ids kTouchFinger and kGestureFinger.
//  - `press` / `drag` aim at the centre of the first active object with that name:
//    for an object under a Canvas its laid-out screen rectangle, otherwise its
//    position seen through the main camera (Graphics::CurrentView). The touch is
//    an ordinary one at that point: whatever lies on top there takes it, so a
//    hidden button is not pressed and a greyed-out one does nothing.
//  - `pause` / `resume` are the window losing / gaining focus: the SDL window event
//    goes to Application::HandleEvent (or Engine::SetPaused without an
//    Application) and to Input::InjectEvent (touches cancelled, keys released).
//  - `quit` is the window closing: SDL_QUIT to Application::HandleEvent (or
//    Engine::RequestQuit), so the next frame ends with OnApplicationQuit and the
//    loop stops; saving is the loop's, as after any quit.
//  - `crash` calls ScriptRunOptions::crash, which ends the process (the game's
//    default: _exit after flushing the console), with no quit notification.
//  - `until` watches the trace: while the runner lives it is the trace sink,
//    passing every record on to ScriptRunOptions::trace (the --trace file). It
//    ends once the event has been raised since the script began or the previous
//    `until` ended, so a raise caused by the commands just before it (a key tap
//    turning the carousel in the tap's own frame) is not missed; an event raised
//    already then takes no frame.
//
// `sleep` blocks the main thread for its real time and takes no frame: the
// outside services' stand-ins answer on their own threads in real time (an
// advert's video loads in half a second), which a headless run's frames, each a
// fraction of a millisecond, would otherwise outrun; what they post for the main
// thread is delivered in the next frame.
//
// Frames. `wait`, `until` and gestures measure frame time, the dt handed to
// AfterFrame (unscaled: a time scale of 0 does not stop a wait). Commands that
// take no frame (key down / up, touch, pause, resume) run together before the
// next frame. `key NAME tap` takes two frames (down, up), `press` two (down, up),
// `swipe` / `drag` a frame for the press, a frame for each move until SECONDS
// have passed, one for the move to the end point and one for the release;
// `screenshot` and `quit` take one.
//
// Failures (Failed(), with the line in Failure()): no active object of that name
// (or one off the screen, or a world object with no main camera), `until`
// reaching its limit, a screenshot that was not saved, and the game quitting by
// itself before the script's end.
//
// Main thread only; the engine must outlive the runner.

#include "engine/app/Script.h"
#include "engine/log/Trace.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;

struct ScriptRunOptions {
  /// Every trace record is passed on here (may be empty).
  TraceSink trace;
  /// What `crash` does; it should not return (if it does, the script fails there).
  std::function<void()> crash;
};

class ScriptRunner {
 public:
  /// The injected touch ids of `touch` and of the gestures.
  static constexpr int kTouchFinger = 101;
  static constexpr int kGestureFinger = 102;

  /// Becomes the trace sink (see the class comment).
  ScriptRunner(Engine& engine, Script script, ScriptRunOptions options = {});
  /// Hands the trace back to options.trace (none when it was empty).
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  /// Plays every command that is due before the coming frame; after it, Done()
  /// says whether the frame should run at all.
  void BeforeFrame();
  /// The frame that BeforeFrame prepared has run, dt seconds long.
  void AfterFrame(float dt);
  /// The loop stopped because the game quit. A quit in the frame of the script's
  /// own `quit`, or once the last command's frames have run, is the script's end;
  /// a quit with lines still to run fails at the first of them.
  void GameQuit();

  /// Every command has run, or one failed.
  bool Done() const { return Failed() || (started_ && next_ >= script_.commands.size()); }
  bool Failed() const { return !failure_.empty(); }
  /// "FILE:LINE: what failed"; empty while nothing has.
  const std::string& Failure() const { return failure_; }
  /// The line of the command running now (0 when there is none).
  int CurrentLine() const;

 private:
  /// What a command needs before the coming frame.
  enum class Need { Frame, Nothing };
  struct Progress;
  struct Watch;

  Need Play(const ScriptCommand& command);
  Need Play(const script::Wait& wait);
  Need Play(const script::Sleep& sleep);
  Need Play(const script::Frames& frames);
  Need Play(const script::Until& until);
  Need Play(const script::KeyPress& key);
  Need Play(const script::TouchAt& touch);
  Need Play(const script::Swipe& swipe);
  Need Play(const script::Press& press);
  Need Play(const script::Drag& drag);
  Need Play(const script::Screenshot& screenshot);
  Need Play(const script::Pause& pause);
  Need Play(const script::Resume& resume);
  Need Play(const script::Quit& quit);
  Need Play(const script::Crash& crash);
  /// A touch from one point to another over seconds (swipe and drag).
  Need Gesture(Vector2 from, Vector2 to, double seconds);
  /// Where a press on the object named name lands; empty (and Fail) when none.
  std::optional<Vector2> CentreOf(const std::string& name);
  void Focus(bool gained);
  void Fail(const std::string& what);
  void Next();

  Engine& engine_;
  Script script_;
  ScriptRunOptions options_;
  std::shared_ptr<Watch> watch_;  // shared with the trace sink
  std::size_t next_ = 0;          // the command running or due
  std::unique_ptr<Progress> progress_;
  std::string failure_;
  bool started_ = false;  // the first frame has run
};

}  // namespace engine
