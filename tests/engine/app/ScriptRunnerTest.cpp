// Playing a script into an engine with the game's services (headless Graphics,
// Input, UiSystem, Application): what the game reads in which frame for keys,
// touches and gestures; press on UI buttons (shown, greyed out, hidden) and on
// world objects through the main camera; until and the trace it passes on;
// pause, resume and quit as the window's events; the failures and their lines.
#include "engine/app/Application.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Writes what the game reads each frame: "F key Right down", "F touch Began 100 200",
/// "F pause", "F quit".
class Probe : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string raiseInFrame;  // an event name to trace in frame raiseFrame
  long long raiseFrame = 0;

 protected:
  void Update() override {
    const engine::Input& input = engine().GetService<engine::Input>();
    const long long frame = engine().time().frameCount;
    for (engine::Key key : {engine::Key::Right, engine::Key::Alpha1}) {
      if (input.GetKeyDown(key)) Write(std::string("key ") + std::string(engine::KeyName(key)) + " down");
      if (input.GetKeyUp(key)) Write(std::string("key ") + std::string(engine::KeyName(key)) + " up");
    }
    for (std::size_t i = 0; i < input.TouchCount(); ++i) {
      const engine::Touch& touch = input.GetTouch(i);
      if (touch.phase == engine::TouchPhase::Stationary) continue;
      constexpr const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
      Write(std::string("touch ") + kPhases[static_cast<int>(touch.phase)] + " " +
            std::to_string(std::lround(touch.position.x)) + " " + std::to_string(std::lround(touch.position.y)));
    }
    if (frame == raiseFrame) engine::trace::Event(raiseInFrame);
  }
  void OnApplicationPause(bool paused) override { Write(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Write("quit"); }

 private:
  void Write(const std::string& text) { log->push_back(std::to_string(engine().time().frameCount) + " " + text); }
};

struct ScriptScene {
  ScriptScene() {
    engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create());
    engine.AddService<engine::Input>(engine);
    engine.AddService<engine::UiSystem>(engine);
    engine.AddService<engine::Application>(engine);
    probe = &engine.world().CreateObject("Probe").AddComponent<Probe>();
    probe->log = &log;
    canvas = &engine.world().CreateObject("Canvas").AddComponent<engine::Canvas>();
  }

  /// Parses text (a test's own script must be good) and runs it as the game's
  /// loop does, at most frames frames.
  void Run(std::string_view text, engine::ScriptRunOptions options = {}, int frames = 1000) {
    std::string error;
    std::optional<engine::Script> script = engine::ParseScript(text, "s.txt", &error);
    ASSERT_TRUE(script.has_value()) << error;
    engine::ScriptRunner runner(engine, std::move(*script), std::move(options));
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) {
      runner.BeforeFrame();
      if (runner.Done()) break;
      engine.Step(kFrame);
      runner.AfterFrame(kFrame);
    }
    if (engine.QuitRequested()) runner.GameQuit();
    done = runner.Done();
    failure = runner.Failure();
  }

  /// A white image with a button, covering screen pixels x 100..200, y 300..350.
  engine::Button& AddButton(const std::string& name, int* clicks) {
    engine::GameObject& object = engine.world().CreateObject(name, &canvas->gameObject());
    object.AddComponent<engine::UiRect>().SetPinned({0.0f, 1.0f}, {200.0f, 100.0f}, {200.0f, -600.0f});
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    button.AddClickListener([clicks] { ++*clicks; });
    return button;
  }

  long long Frames() const { return engine.time().frameCount; }

  engine::Engine engine;
  Probe* probe = nullptr;
  engine::Canvas* canvas = nullptr;
  std::vector<std::string> log;
  bool done = false;
  std::string failure;
};

using Log = std::vector<std::string>;

TEST(ScriptRunner, KeysAndTouchesReachTheGameFrameByFrame) {
  ScriptScene scene;
  // The script begins after frame 1. A tap is down in one frame, up in the next;
  // down and up are single events before the next frame; touches take no frame
  // (a move and a release given together reach the game as Input makes them:
  // the release, at the moved-to point).
  scene.Run(
      "key Right tap\n"
      "key 1 down\n"
      "touch down 10 20\n"
      "frames 2\n"
      "key 1 up\n"
      "touch move 30 40\n"
      "touch up 30 40\n"
      "frames 3\n");
  EXPECT_TRUE(scene.done);
  EXPECT_EQ(scene.failure, "");
  EXPECT_EQ(scene.log, (Log{"2 key Right down", "3 key Right up", "4 key Alpha1 down", "4 touch Began 10 20",
                            "6 key Alpha1 up", "6 touch Ended 30 40"}));
  EXPECT_EQ(scene.Frames(), 8);
}

TEST(ScriptRunner, WaitsCountFrameTime) {
  struct Case {
    const char* script;
    long long frames;  // the first frame included
  };
  const Case cases[] = {
      {"wait 0.5", 31}, {"wait 0", 1}, {"wait 0.001", 2}, {"frames 1\nwait 1", 62}, {"", 1},
  };
  for (const Case& c : cases) {
    ScriptScene scene;
    scene.Run(c.script);
    EXPECT_TRUE(scene.done) << c.script;
    EXPECT_EQ(scene.Frames(), c.frames) << c.script;
  }
}

TEST(ScriptRunner, SleepLetsRealTimePassWithoutAFrame) {
  // Keys given before and after a sleep reach the game in one frame: the sleep
  // ran none, yet the wall clock moved on by at least its length.
  ScriptScene scene;
  const auto before = std::chrono::steady_clock::now();
  scene.Run("key Right down\nsleep 0.05\nkey 1 down\nframes 1\nsleep 0.02");
  const auto slept = std::chrono::steady_clock::now() - before;
  EXPECT_TRUE(scene.done);
  EXPECT_EQ(scene.failure, "");
  EXPECT_EQ(scene.log, (Log{"2 key Right down", "2 key Alpha1 down"}));
  EXPECT_EQ(scene.Frames(), 2);
  EXPECT_GE(slept, std::chrono::milliseconds(70));
}

TEST(ScriptRunner, SwipeMovesEveryFrameAndReleasesAtTheEnd) {
  ScriptScene scene;
  scene.Run("swipe 100 500 400 200 0.05\nswipe 50 50 60 60 0");
  EXPECT_TRUE(scene.done);
  EXPECT_EQ(scene.log, (Log{"2 touch Began 100 500", "3 touch Moved 200 400", "4 touch Moved 300 300",
                            "5 touch Moved 400 200", "6 touch Ended 400 200", "7 touch Began 50 50",
                            "8 touch Moved 60 60", "9 touch Ended 60 60"}));
}

TEST(ScriptRunner, PressIsAnOrdinaryTouchAtTheButtonsCentre) {
  ScriptScene scene;
  int clicks = 0;
  int greyClicks = 0;
  int hiddenClicks = 0;
  scene.AddButton("Launch", &clicks);
  scene.AddButton("Greyed", &greyClicks).SetInteractable(false);
  engine::Button& hidden = scene.AddButton("Hidden Button", &hiddenClicks);
  scene.Run("press Launch\npress Greyed\npress Hidden Button");
  EXPECT_TRUE(scene.done);
  EXPECT_EQ(scene.failure, "");
  // All three lie on one another; the last added is on top, so while shown it
  // takes every press, whatever name was pressed: it clicks three times.
  EXPECT_EQ(hiddenClicks, 3);
  EXPECT_EQ(clicks + greyClicks, 0);
  EXPECT_EQ(scene.log, (Log{"2 touch Began 150 325", "3 touch Ended 150 325", "4 touch Began 150 325",
                            "5 touch Ended 150 325", "6 touch Began 150 325", "7 touch Ended 150 325"}));

  // Hidden (its image disabled) it is not hit: the press lands on the greyed-out
  // one under it, which does nothing; the shown one under both never clicks.
  hidden.gameObject().GetComponent<engine::Image>()->SetEnabled(false);
  hiddenClicks = 0;
  scene.Run("press Hidden Button\npress Launch");
  EXPECT_EQ(scene.failure, "");
  EXPECT_EQ(hiddenClicks + clicks + greyClicks, 0);
}

TEST(ScriptRunner, PressAndDragOnAWorldObjectThroughTheMainCamera) {
  ScriptScene scene;
  engine::GameObject& camera = scene.engine.world().CreateObject("Main Camera");
  camera.SetTag("MainSceneCamera");
  camera.transform().SetPosition({1.0f, 0.0f, -10.0f});
  camera.AddComponent<engine::Camera>().orthographicSize = 5.0f;  // 96 pixels a unit
  scene.engine.world().CreateObject("Drill").transform().SetPosition({2.0f, 2.0f, 0.0f});
  scene.Run("press Drill\ndrag Drill -96 48 0");
  EXPECT_EQ(scene.failure, "");
  EXPECT_EQ(scene.log, (Log{"2 touch Began 366 288", "3 touch Ended 366 288", "4 touch Began 366 288",
                            "5 touch Moved 270 336", "6 touch Ended 270 336"}));
}

TEST(ScriptRunner, StepsThatFailNameTheirLineAndStopTheScript) {
  struct Case {
    const char* script;
    const char* failure;
  };
  const Case cases[] = {
      {"wait 0.1\npress Nobody", "s.txt:2: no active object is named \"Nobody\""},
      {"press Probe\nwait 1", "s.txt:1: \"Probe\" is a world object and there is no camera to see it through"},
      {"drag Canvas 400 0 1", "s.txt:1: the drag from \"Canvas\" would end off the screen, at (670, 480)"},
      {"\nuntil onNever 0.25\nwait 5", "s.txt:2: \"onNever\" was not raised within 0.25 s (15 frames)"},
  };
  for (const Case& c : cases) {
    ScriptScene scene;
    scene.Run(c.script);
    EXPECT_TRUE(scene.done) << c.script;
    EXPECT_EQ(scene.failure, c.failure);
    EXPECT_LT(scene.Frames(), 60) << c.script << ": the rest of the script ran";
  }
  // An object that is inactive has no name to press by.
  ScriptScene scene;
  scene.engine.world().CreateObject("Asleep").SetActive(false);
  scene.Run("press Asleep");
  EXPECT_EQ(scene.failure, "s.txt:1: no active object is named \"Asleep\"");
}

TEST(ScriptRunner, ALongNameIsQuotedAsAnExcerptInTheLogAndTheFailure) {
  // A 5 MB name used to put 10 MB on stderr: the line as it ran, then the failure.
  const std::string name(5'000'000, 'P');
  const std::string excerpt = std::string(60, 'P') + "... (5000000 bytes)";
  engine::LogCapture log;
  ScriptScene scene;
  scene.Run("press " + name);
  EXPECT_EQ(scene.failure, "s.txt:1: no active object is named \"" + excerpt + "\"");
  const std::vector<std::string> lines = log.Texts(engine::LogLevel::Info);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Script s.txt:1: press " + std::string(54, 'P') + "... (5000006 bytes)"),
            lines.end())
      << ::testing::PrintToString(lines).substr(0, 2000);
  for (const std::string& line : lines) EXPECT_LT(line.size(), 300u);
}

TEST(ScriptRunner, UntilWatchesTheTraceAndPassesEveryRecordOn) {
  ScriptScene scene;
  std::vector<std::string> forwarded;
  engine::ScriptRunOptions options;
  options.trace = [&forwarded](const engine::TraceRecord& record) {
    if (record.kind == engine::TraceRecord::Kind::Event) forwarded.emplace_back(record.text);
  };
  scene.probe->raiseInFrame = "onThing";
  scene.probe->raiseFrame = 5;
  scene.Run("until onThing 2\nframes 1", options);
  EXPECT_EQ(scene.failure, "");
  EXPECT_EQ(scene.Frames(), 6);  // raised in frame 5, then one more frame
  EXPECT_EQ(forwarded, (std::vector<std::string>{"onThing"}));
  // The runner gave the sink back: tracing goes on into the same place.
  engine::trace::Event("afterwards");
  EXPECT_EQ(forwarded.back(), "afterwards");
  engine::trace::SetSink({});

  // A raise during the commands before it counts; one before the script began,
  // or before the previous until ended, does not.
  ScriptScene early;
  early.probe->raiseInFrame = "onThing";
  early.probe->raiseFrame = 3;
  early.Run("frames 4\nuntil onThing 1\nframes 1", {});
  EXPECT_EQ(early.failure, "");
  EXPECT_EQ(early.Frames(), 6);
  ScriptScene stale;
  stale.probe->raiseInFrame = "onThing";
  stale.probe->raiseFrame = 3;
  stale.Run("until onThing 1\nuntil onThing 0.1", {});
  EXPECT_EQ(stale.failure, "s.txt:2: \"onThing\" was not raised within 0.1 s (6 frames)");
  ScriptScene before;
  before.probe->raiseInFrame = "onThing";
  before.probe->raiseFrame = 1;
  before.Run("until onThing 0.1", {});
  EXPECT_EQ(before.failure, "s.txt:1: \"onThing\" was not raised within 0.1 s (6 frames)");
  EXPECT_FALSE(engine::trace::Enabled());
}

TEST(ScriptRunner, PauseResumeAndQuitAreTheWindowsEvents) {
  ScriptScene scene;
  scene.Run("touch down 10 10\nframes 1\npause\npause\nframes 1\nresume\nframes 1\nquit");
  EXPECT_TRUE(scene.done);
  EXPECT_EQ(scene.failure, "");
  // Focus lost cancels the held touch, the pause is told once; the quit
  // notification ends the frame after "quit".
  EXPECT_EQ(scene.log, (Log{"2 touch Began 10 10", "2 pause", "3 touch Canceled 10 10", "3 resume", "5 quit"}));
  EXPECT_TRUE(scene.engine.QuitRequested());
}

TEST(ScriptRunner, TheGameQuittingBeforeTheScriptsEndIsAFailure) {
  ScriptScene scene;
  int clicks = 0;
  scene.AddButton("Quit", &clicks).AddClickListener([&scene] { scene.engine.RequestQuit(); });
  scene.Run("press Quit\nwait 1");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scene.failure, "s.txt:2: the game quit before this line ran");
}

TEST(ScriptRunner, CrashCallsItsHandlerAndNothingElse) {
  ScriptScene scene;
  int crashes = 0;
  engine::ScriptRunOptions options;
  options.crash = [&crashes] { ++crashes; };
  scene.Run("frames 2\ncrash", std::move(options));
  EXPECT_EQ(crashes, 1);
  // A handler that returns has not ended the process: the line fails.
  EXPECT_EQ(scene.failure, "s.txt:2: crash did not end the process");
  EXPECT_EQ(scene.Frames(), 3);
  EXPECT_FALSE(scene.engine.QuitRequested());
}

TEST(ScriptRunner, ScreenshotSavesTheNextFrame) {
  const std::string path = testing::TempDir() + "script_runner_shot.png";
  std::remove(path.c_str());
  ScriptScene scene;
  scene.Run("screenshot " + path);
  EXPECT_EQ(scene.failure, "");
  EXPECT_EQ(scene.Frames(), 2);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  EXPECT_NE(file, nullptr);
  if (file != nullptr) std::fclose(file);
  std::remove(path.c_str());

  ScriptScene unwritable;
  unwritable.Run("screenshot /nonexistent-dir/shot.png");
  EXPECT_EQ(unwritable.failure, "s.txt:1: the screenshot /nonexistent-dir/shot.png was not saved");
}

}  // namespace
