// Recording input as a script: the lines and frames written for what Input
// applied in known steps (SDL events pumped as a window's: keys, the mouse,
// fingers, focus, the window closing), the notes for what one scripted finger
// cannot replay; recordings made at several display rates played back by
// ScriptRunner into a fresh game that then reads the same input in the same
// steps and quits in the same one; files that cannot be written; and steps with
// nothing applied making no heap call.
#include "engine/app/Application.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputTestSupport.h"
#include "engine/input/PointerHandler.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlHandles.h"
#include "support/CountingAllocator.h"
#include "support/TempDirectory.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace input_test;
using Log = std::vector<std::string>;

/// Writes what the game reads in each step: "4 key Right down", "9 touch Moved
/// 120 210", "12 pause", "20 quit"; positions exactly (9 digits).
class Probe : public engine::Component {
 public:
  Log* log = nullptr;

 protected:
  void Update() override {
    const engine::Input& input = engine().GetService<engine::Input>();
    for (std::size_t i = 0; i < engine::kKeyCount; ++i) {
      const auto key = static_cast<engine::Key>(i);
      if (input.GetKeyDown(key)) Write(fmt::format("key {0} down", engine::KeyName(key)));
      if (input.GetKeyUp(key)) Write(fmt::format("key {0} up", engine::KeyName(key)));
    }
    for (std::size_t i = 0; i < input.TouchCount(); ++i) {
      const engine::Touch& touch = input.GetTouch(i);
      if (touch.phase == engine::TouchPhase::Stationary) continue;
      constexpr const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
      Write(fmt::format("touch {0} {1:.9g} {2:.9g}", kPhases[static_cast<int>(touch.phase)], touch.position.x,
                        touch.position.y));
    }
    if (engine().IsPaused() != paused_) {
      paused_ = engine().IsPaused();
      Write(paused_ ? "pause" : "resume");
    }
  }
  void OnApplicationQuit() override { Write("quit"); }

 private:
  void Write(const std::string& text) { log->push_back(fmt::format("{0} {1}", engine().time().frameCount, text)); }
  bool paused_ = false;
};

/// A UI stand-in over the top half of the view: captures presses there and
/// writes what it hears ("7 ui drag 130 220"), cancels told apart from releases.
class TopHalfHandler : public engine::PointerHandler {
 public:
  TopHalfHandler(engine::Engine& engine, Log& log) : engine_(engine), log_(log) {}
  bool OnPointerDown(const engine::PointerEvent& event) override {
    if (event.position.y >= 480.0f) return false;
    Write("down", event.position);
    return true;
  }
  void OnPointerUp(const engine::PointerEvent& event) override { Write(event.canceled ? "cancel" : "up", event.position); }
  void OnDrag(const engine::DragEvent& event) override { Write("drag", event.position); }

 private:
  void Write(const char* what, engine::Vector2 at) {
    log_.push_back(fmt::format("{0} ui {1} {2:.9g} {3:.9g}", engine_.time().frameCount, what, at.x, at.y));
  }
  engine::Engine& engine_;
  Log& log_;
};

/// The game's services over a headless window whose SDL events are really pumped.
struct Game {
  Game() {
    EXPECT_TRUE(events.Ok()) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create());
    input = &engine.AddService<engine::Input>(engine);
    engine.AddService<engine::Application>(engine);
    engine.world().CreateObject("Probe").AddComponent<Probe>().log = &log;
    input->AddPointerHandler(0, &ui);
  }
  ~Game() {
    input->RemovePointerHandler(&ui);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  engine::sdl::SubsystemLease events{SDL_INIT_EVENTS};
  engine::Engine engine;
  engine::Input* input = nullptr;
  Log log;
  TopHalfHandler ui{engine, log};
};

/// SDL events reaching the window before a display frame (by frame, from 1).
using Session = std::map<long long, std::vector<SDL_Event>>;

SDL_Event Quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

/// A finger of the default device; x, y are 0..1 over the view.
SDL_Event Touch(Uint32 type, float x, float y, SDL_FingerID finger = 1) { return Finger(type, x, y, finger); }

/// Tells the recorder of each step, as the game's loop does.
class RecorderSteps final : public engine::StepObserver {
 public:
  explicit RecorderSteps(engine::ScriptRecorder& recorder) : recorder_(recorder) {}
  void AfterStep(float) override { recorder_.AfterStep(); }

 private:
  engine::ScriptRecorder& recorder_;
};

/// Plays the script around each step and stops at its end, as the game's loop does.
class RunnerSteps final : public engine::StepObserver {
 public:
  explicit RunnerSteps(engine::ScriptRunner& runner) : runner_(runner) {}
  bool BeforeStep() override {
    runner_.BeforeFrame();
    stopped_ = runner_.Done();
    return !stopped_;
  }
  void AfterStep(float dt) override { runner_.AfterFrame(dt); }
  bool Stopped() const { return stopped_; }

 private:
  engine::ScriptRunner& runner_;
  bool stopped_ = false;
};

/// Plays session into game as a window would, frames display frames at most
/// (fewer when the game quits), recording into file; returns the file's text.
/// Each display frame lasts displaySeconds (Engine::RunDisplayFrame: none, one or
/// several steps), or with 0 is one Engine::Step (tools and tests).
std::string Record(Game& game, const Session& session, long long frames, const std::filesystem::path& file,
                   double displaySeconds = 0.0) {
  engine::ScriptRecorder recorder(game.engine, file, {.seed = 7, .version = "1.2.3"});
  RecorderSteps steps(recorder);
  for (long long frame = 1; frame <= frames && !game.engine.QuitRequested(); ++frame) {
    if (const auto at = session.find(frame); at != session.end()) {
      for (SDL_Event event : at->second) EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    if (displaySeconds > 0.0) {
      game.engine.RunDisplayFrame(displaySeconds, &steps);
    } else {
      game.engine.Step(kFrame);
      recorder.AfterStep();
    }
  }
  game.engine.Quit();  // as the game's loop ends
  std::string error;
  EXPECT_TRUE(recorder.Finish(&error)) << error;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Plays the script text into game as the game's loop does, at 60 display frames a second.
void Replay(Game& game, const std::string& text) {
  std::string error;
  std::optional<engine::Script> script = engine::ParseScript(text, "run.txt", &error);
  ASSERT_TRUE(script.has_value()) << error << "\n" << text;
  EXPECT_EQ(script->seed, 7u);
  EXPECT_EQ(script->version, "1.2.3");
  engine::ScriptRunner runner(game.engine, std::move(*script));
  RunnerSteps steps(runner);
  for (int i = 0; i < 100000 && !game.engine.QuitRequested() && !steps.Stopped(); ++i) {
    game.engine.RunDisplayFrame(1.0 / 60.0, &steps);
  }
  if (game.engine.QuitRequested()) runner.GameQuit();
  game.engine.Quit();
  EXPECT_TRUE(runner.Done());
  EXPECT_EQ(runner.Failure(), "");
}

constexpr const char* kHeader =
    "seed 7\n"
    "version 1.2.3\n"
    "# Input recorded by deepbore --record; deepbore --script FILE plays it again.\n";

/// Keys, the mouse, focus lost and gained and the window closing, with the
/// steps Input's one-change rule moves things to.
Session KeysMouseAndFocus() {
  return {
      {1, {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},  // the window opening: no resume
      {3, {KeyEvent(true, SDL_SCANCODE_RIGHT)}},
      {5,
       {KeyEvent(false, SDL_SCANCODE_RIGHT), KeyEvent(true, SDL_SCANCODE_SPACE),
        KeyEvent(false, SDL_SCANCODE_SPACE)}},  // Space's release waits for step 6
      {8, {MouseButton(true, 100, 200)}},
      {9, {MouseMotion(120, 210), MouseMotion(120, 210)}},  // the second move goes nowhere
      {10, {MouseMotion(130, 220), MouseButton(false, 131, 221)}},
      {12, {KeyEvent(true, SDL_SCANCODE_A), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},  // A's release waits
      {14, {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
      {16, {MouseButton(true, 5, 600)}},
      {17, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},  // cancels the touch
      {18, {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
      {20, {Quit()}},
  };
}

TEST(ScriptRecorder, WritesEachAppliedChangeInItsStep) {
  testing_support::TempDirectory dir;
  Game game;
  const std::string text = Record(game, KeysMouseAndFocus(), 100, dir / "run.txt");
  EXPECT_EQ(text, std::string(kHeader) +
                      "frames 1\n"
                      "key Right down\n"
                      "frames 2\n"
                      "key Right up\n"
                      "key Space down\n"
                      "frames 1\n"
                      "key Space up\n"
                      "frames 2\n"
                      "touch down 100 200\n"
                      "frames 1\n"
                      "touch move 120 210\n"
                      "frames 1\n"
                      "touch move 130 220\n"
                      "touch up 131 221\n"
                      "frames 2\n"
                      "key A down\n"
                      "pause\n"
                      "frames 1\n"
                      "key A up\n"
                      "frames 1\n"
                      "resume\n"
                      "frames 2\n"
                      "touch down 5 600\n"
                      "frames 1\n"
                      "pause\n"
                      "touch up 5 600\n"
                      "frames 1\n"
                      "resume\n"
                      "frames 2\n"
                      "quit\n");
  EXPECT_EQ(game.engine.time().frameCount, 20);
  EXPECT_FALSE(std::filesystem::exists(dir / "run.txt.tmp"));
}

TEST(ScriptRecorder, NotesWhatTheScriptsOneFingerCannotReplay) {
  testing_support::TempDirectory dir;
  Game game;
  const Session session{
      {1, {KeyEvent(true, SDL_SCANCODE_LEFT)}},  // before the script begins: handed over before step 2
      {3, {MouseButton(true, -10, 500)}},        // in the letterbox bar, left of the view
      {4, {Touch(SDL_FINGERDOWN, 0.5f, 0.5f)}},  // a second touch while the mouse is down
      {5, {MouseMotion(-20, 520)}},              // a held mouse may leave the view
      {6, {MouseButton(false, -20, 520), Touch(SDL_FINGERUP, 0.5f, 0.5f), Touch(SDL_FINGERDOWN, 0.25f, 0.75f, 2)}},
  };
  const std::string text = Record(game, session, 7, dir / "run.txt");
  EXPECT_EQ(text, std::string(kHeader) +
                      "key Left down\n"
                      "frames 1\n"
                      "touch down 0 500  # pressed at -10 500, outside the view\n"
                      "frames 1\n"
                      "# another touch began while this one was down: only the first is recorded\n"
                      "frames 1\n"
                      "touch move -20 520\n"
                      "frames 1\n"
                      "touch up -20 520\n"
                      "touch down 135 720  # pressed as the last touch was lifted: replays a step late\n"
                      "frames 2\n");
  std::string error;
  EXPECT_TRUE(engine::ParseScript(text, "run.txt", &error).has_value()) << error;
}

/// Fingers at fractions of a pixel, a quick tap, a touch moved and lifted in one
/// step, a mouse dragged beyond the view's edges, keys in between, and a game
/// that ends by its frame limit rather than by the window closing.
Session FingersAndDrags() {
  return {
      {2, {Touch(SDL_FINGERDOWN, 0.1234567f, 0.7654321f)}},
      {3, {Touch(SDL_FINGERMOTION, 0.1f / 3.0f, 0.2f / 3.0f), Touch(SDL_FINGERMOTION, 0.3333333f, 0.6666667f)}},
      {5, {Touch(SDL_FINGERMOTION, 0.999999f, 1e-7f), Touch(SDL_FINGERUP, 0.5f, 0.123f)}},
      {7, {Touch(SDL_FINGERDOWN, 0.2f, 0.3f), Touch(SDL_FINGERUP, 0.2f, 0.3f), KeyEvent(true, SDL_SCANCODE_1)}},
      {9, {KeyEvent(false, SDL_SCANCODE_1), KeyEvent(true, SDL_SCANCODE_1), KeyEvent(false, SDL_SCANCODE_1)}},
      {11, {MouseButton(true, 500, 100)}},
      {12, {MouseMotion(600, 80), KeyEvent(true, SDL_SCANCODE_ESCAPE), KeyEvent(false, SDL_SCANCODE_ESCAPE)}},
      {13, {MouseMotion(-40, -3)}},
      {14, {MouseButton(false, -41, -3), MouseButton(true, 10, 10)}},  // the new press waits for step 15
      {16, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},
  };
}

TEST(ScriptRecorder, ARecordingReplaysToTheSameInputInTheSameSteps) {
  struct Case {
    const char* name;
    Session session;
    long long frames;
    double displaySeconds;  // 0: Engine::Step
  };
  const Case cases[] = {
      {"keys, the mouse, focus and the window closing", KeysMouseAndFocus(), 100, 0.0},
      {"the same shown at 30 Hz: two steps a display frame", KeysMouseAndFocus(), 100, 1.0 / 30.0},
      {"fingers, taps and drags beyond the view", FingersAndDrags(), 40, 0.0},
      {"the same shown at 30 Hz", FingersAndDrags(), 40, 1.0 / 30.0},
      {"the same shown at 144 Hz: display frames without a step", FingersAndDrags(), 100, 1.0 / 144.0},
      {"nothing but the game's length", {}, 30, 1.0 / 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDirectory dir;
    Game recorded;
    const std::string text = Record(recorded, c.session, c.frames, dir / "run.txt", c.displaySeconds);
    Game replayed;
    Replay(replayed, text);
    EXPECT_EQ(replayed.log, recorded.log) << text;
    EXPECT_EQ(replayed.engine.time().frameCount, recorded.engine.time().frameCount);
    EXPECT_EQ(replayed.engine.QuitRequested(), recorded.engine.QuitRequested());
    EXPECT_TRUE(!recorded.log.empty() || c.session.empty());
  }
}

TEST(ScriptRecorder, AWindowClosedBetweenStepsEndsTheReplayWithTheLastStep) {
  // Shown at 30 Hz, the close reaches the game after step 6, and no step runs
  // after it: the replay's `quit` takes step 6, which the quit then ends.
  testing_support::TempDirectory dir;
  Game game;
  const Session session{{2, {KeyEvent(true, SDL_SCANCODE_D)}}, {4, {Quit()}}};
  const std::string text = Record(game, session, 10, dir / "run.txt", 1.0 / 30.0);
  EXPECT_EQ(text, std::string(kHeader) +
                      "frames 1\n"
                      "key D down\n"
                      "frames 3\n"
                      "quit\n");
  EXPECT_EQ(game.engine.time().frameCount, 6);
  EXPECT_EQ(game.log, (Log{"3 key D down", "6 quit"}));
}

TEST(ScriptRecorder, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
  testing_support::TempDirectory dir;
  std::filesystem::create_directories(dir / "taken");
  struct Case {
    std::filesystem::path file;
    std::string reason;
  };
  const Case cases[] = {
      {dir / "missing" / "run.txt", "No such file or directory"},
      {dir / "taken", "it is a directory"},
  };
  for (const Case& c : cases) {
    const std::string expected = c.file.string() + ": cannot write the recording: " + c.reason;
    std::string error;
    EXPECT_FALSE(engine::ScriptRecorder::CheckWritable(c.file, &error));
    EXPECT_EQ(error, expected) << "checked before the game starts";

    engine::Engine engine;
    engine.AddService<engine::Input>(engine);
    engine::ScriptRecorder recorder(engine, c.file);
    engine.Step(kFrame);
    recorder.AfterStep();
    EXPECT_FALSE(recorder.Finish(&error));
    EXPECT_EQ(error, expected);
    EXPECT_EQ(recorder.Error(), expected);
    EXPECT_FALSE(recorder.Finish(&error)) << "a second Finish gives the same answer";
    EXPECT_EQ(error, expected);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "taken.tmp"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));

  // A file that can be written passes the check, which leaves nothing behind.
  EXPECT_TRUE(engine::ScriptRecorder::CheckWritable(dir / "run.txt"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "taken"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(ScriptRecorder, WithoutFinishTheDestructorWritesTheFile) {
  testing_support::TempDirectory dir;
  const std::filesystem::path file = dir / "run.txt";
  std::ofstream(file) << "an older recording\n";
  {
    engine::Engine engine;
    engine::Input& input = engine.AddService<engine::Input>(engine);
    engine::ScriptRecorder recorder(engine, file, {.seed = 3, .version = "9"});
    for (int i = 0; i < 3; ++i) {
      if (i == 1) input.InjectKey(engine::Key::G, true);
      engine.Step(kFrame);
      recorder.AfterStep();
    }
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "seed 3\nversion 9\n# Input recorded by deepbore --record; deepbore --script FILE plays it again.\n"
            "key G down\nframes 2\n");

  // A failed write in the destructor is logged, not thrown.
  engine::LogCapture capture;
  engine::log::SetConsoleEnabled(false);
  {
    engine::Engine engine;
    engine::ScriptRecorder recorder(engine, dir / "missing" / "run.txt");
  }
  engine::log::SetConsoleEnabled(true);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "there is no input service to record"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "run.txt: cannot write the recording: No such file"));
}

TEST(ScriptRecorder, StepsWithNothingAppliedMakeNoHeapCall) {
  engine::Engine engine;
  engine::Input& input = engine.AddService<engine::Input>(engine);
  testing_support::TempDirectory dir;
  engine::ScriptRecorder recorder(engine, dir / "run.txt");
  // Something held, so every step rolls a touch and a key over.
  input.InjectKey(engine::Key::Right, true);
  input.InjectTouch(1, engine::TouchPhase::Began, {10.0f, 20.0f});
  for (int i = 0; i < 10; ++i) {
    engine.Step(kFrame);
    recorder.AfterStep();
  }
  const heap_count::Counts before = heap_count::Now();
  for (int i = 0; i < 120; ++i) {
    engine.Step(kFrame);
    recorder.AfterStep();
  }
  EXPECT_EQ((heap_count::Now() - before).Calls(), 0u);
  EXPECT_EQ(recorder.Steps(), 130);
}

}  // namespace
