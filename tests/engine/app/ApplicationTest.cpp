// The Application service: pause and resume from window and phone events (each
// change told once), the preference store written when a phone sends the game to
// the background or ends it, quitting with OnApplicationQuit exactly once
// whichever way the loop ends, and the plain values it passes on or records
// (target frame rate, orientation).
#include "engine/app/Application.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlHandles.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Writes the application notifications (and its updates) into a shared log.
class Lifecycle : public engine::Component {
 public:
  // Not owned, and used without a null check, so it must be set before the first frame or
  // notification. AppWorld does this right after adding the component.
  std::vector<std::string>* log = nullptr;
  bool quitInUpdate = false;

 protected:
  void Update() override {
    log->push_back("update");
    // The request comes after the entry is written and does not cut the frame short; whoever
    // drives the loop has to look at QuitRequested.
    if (quitInUpdate) engine().RequestQuit();
  }
  void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { log->push_back("quit"); }
};

// Builds a window event with everything but the type and the kind of change left at zero.
SDL_Event Window(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

SDL_Event Of(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

struct AppWorld {
  explicit AppWorld(engine::ApplicationOptions options = {}) : app(engine.AddService<engine::Application>(engine, options)) {
    engine.world().CreateObject("Listener").AddComponent<Lifecycle>().log = &log;
  }
  // Must be declared before app: members are initialised in declaration order, and app's
  // initialiser adds the service to this engine.
  engine::Engine engine;
  engine::Application& app;
  std::vector<std::string> log;
};

TEST(Application, PausesAndResumesOncePerChange) {
  using Log = std::vector<std::string>;
  struct Case {
    std::string name;
    std::vector<SDL_Event> events;
    Log expected;
    // Defaulted so that only the case that turns it off has to name it.
    bool pauseOnFocusLoss = true;
  };
  const std::vector<Case> cases = {
      {"minimise and restore",
       {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
       {"pause", "resume"}},
      {"focus lost then minimised, restored then focused: told once each way",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
        Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {"pause", "resume"}},
      {"focus gained while running changes nothing", {Window(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
      {"phone background and foreground",
       {Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND), Of(SDL_APP_DIDENTERFOREGROUND)},
       {"pause", "resume"}},
      {"focus ignored when asked to",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
        Window(SDL_WINDOWEVENT_RESTORED)},
       {"pause", "resume"},
       false},
      {"other window events are not a pause",
       {Window(SDL_WINDOWEVENT_RESIZED), Window(SDL_WINDOWEVENT_LEAVE), Window(SDL_WINDOWEVENT_MOVED)},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppWorld world({.pauseOnFocusLoss = c.pauseOnFocusLoss});
    for (const SDL_Event& event : c.events) world.app.HandleEvent(event);
    // No frame is stepped here, so the log holds nothing but notifications, and they must have
    // been delivered inside HandleEvent itself.
    EXPECT_EQ(world.log, c.expected);
    // Every list of events ends with the game running again, including the ones that never paused
    // it.
    EXPECT_FALSE(world.app.IsPaused());
  }

  // The cases above all end resumed, so this one stops halfway to see that the service and the
  // engine agree on being paused.
  AppWorld world;
  world.app.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(world.app.IsPaused());
  EXPECT_TRUE(world.engine.IsPaused());
}

/// Keeps its state in the store without saving it, as the game's components do
/// between their own checkpoints: "Paused" on a pause, "Quit" on the quit.
class StoresWithoutSaving : public engine::Component {
 protected:
  void OnApplicationPause(bool paused) override {
    // Counts the pauses instead of setting a flag: a pause told twice would leave 2 in the file
    // where the cases below expect 1.
    if (paused) engine().prefs().SetInt("Paused", engine().prefs().GetInt("Paused") + 1);
  }
  void OnApplicationQuit() override { engine().prefs().SetInt("Quit", 1); }
};

struct SavedWorld {
  // The options are built in a lambda called on the spot because the engine takes its preference
  // file at construction, before the constructor's body runs.
  explicit SavedWorld(std::filesystem::path file) : engine([&] {
    engine::EngineOptions options;
    options.preferenceFile = std::move(file);
    return options;
  }()), app(engine.AddService<engine::Application>(engine)) {
    engine.world().CreateObject("Storer").AddComponent<StoresWithoutSaving>();
  }
  engine::Engine engine;
  engine::Application& app;
};

TEST(Application, APhoneSendingTheGameAwayFindsItsStoreOnDisk) {
  using Saved = std::vector<std::pair<std::string, int>>;
  struct Case {
    std::string name;
    std::vector<SDL_Event> before;  // then the game stores Coins = 7
    std::vector<SDL_Event> after;
    Saved onDisk;  // every key of the file; empty: no file written
  };
  // In the second case focus loss has already paused the game, so going to the background brings
  // no new pause, yet it must still write or the coins would be lost. When the system ends the
  // game, the components must be told before the write, or Quit would be missing. In the last case
  // the background save happens before Coins is stored, so finding only Paused in the file proves
  // that coming back wrote nothing.
  const std::vector<Case> cases = {
      {"straight to the background", {}, {Of(SDL_APP_WILLENTERBACKGROUND)}, {{"Coins", 7}, {"Paused", 1}}},
      {"focus lost first, as on a phone: the coins stored while paused are saved too",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST)},
       {Window(SDL_WINDOWEVENT_MINIMIZED), Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND)},
       {{"Coins", 7}, {"Paused", 1}}},
      {"the system ends the game: what the components stored as they quit is on disk",
       {},
       {Of(SDL_APP_TERMINATING)},
       {{"Coins", 7}, {"Quit", 1}}},
      {"a desktop window's focus and minimise write nothing",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST)},
       {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {}},
      {"back in the foreground writes nothing more",
       {Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND)},
       {Of(SDL_APP_WILLENTERFOREGROUND), Of(SDL_APP_DIDENTERFOREGROUND)},
       {{"Paused", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so a file found in it can only have been written by that case.
    const testing_support::TempDirectory dir;
    const std::filesystem::path file = dir / "prefs.json";
    {
      SavedWorld world(file);
      for (const SDL_Event& event : c.before) world.app.HandleEvent(event);
      world.engine.prefs().SetInt("Coins", 7);
      for (const SDL_Event& event : c.after) world.app.HandleEvent(event);
    }  // torn down without the loop's own save, as when the system ends the process
    if (c.onDisk.empty()) {
      EXPECT_FALSE(std::filesystem::exists(file));
      continue;
    }
    // A second store opened on the same path reads what reached the disk, not what the first one
    // held in memory.
    const engine::PreferenceStore saved(file);
    Saved found;
    // The pairs are compared in the order Keys returns them, so the expected lists have to follow
    // it. The fallback of -1 matches no expected value, so a failed read cannot pass for a stored
    // number.
    for (const std::string& key : saved.Keys()) found.emplace_back(key, saved.GetInt(key, -1));
    EXPECT_EQ(found, c.onDisk);
  }
}

TEST(Application, ABackgroundSaveThatFailsIsLoggedAndThePauseStands) {
  const testing_support::TempDirectory dir;
  { std::ofstream(dir / "not-a-folder") << "x"; }  // the store's folder is a file
  // A path that runs through a regular file can be neither created nor opened, which makes the
  // save fail without relying on permissions.
  const std::filesystem::path file = dir / "not-a-folder" / "prefs.json";
  SavedWorld world(file);
  engine::LogCapture log;
  world.app.HandleEvent(Of(SDL_APP_WILLENTERBACKGROUND));
  EXPECT_TRUE(world.app.IsPaused());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not save preferences to '" + file.string() + "'"))
      << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
  world.engine.Step(kFrame);  // and the game goes on
}

TEST(Application, AWindowClosedThroughThePumpQuitsOnceAtTheFramesEnd) {
  engine::sdl::SubsystemLease events(SDL_INIT_EVENTS);
  ASSERT_TRUE(events.Ok()) << SDL_GetError();
  // SDL keeps one event queue for the whole process, so events left by an earlier test could
  // otherwise end this loop too soon.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Declared outside the block so that it can be read after the engine is gone, which would also
  // reveal a second quit sent during teardown.
  std::vector<std::string> log;
  {
    engine::Engine engine;
    engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create({90, 160}));
    auto& app = engine.AddService<engine::Application>(engine);
    ASSERT_TRUE(app.IsConnected());
    engine.world().CreateObject("Listener").AddComponent<Lifecycle>().log = &log;

    int frames = 0;
    // The limit of ten frames keeps the test from hanging if the close event never arrives.
    while (!engine.QuitRequested() && frames < 10) {
      // Pushed after two complete frames, so the third Step is the one that pumps it. That frame
      // still updates, which gives three updates and then the quit.
      if (frames == 2) {
        SDL_Event quit = Of(SDL_QUIT);
        SDL_PushEvent(&quit);
      }
      engine.Step(kFrame);
      ++frames;
    }
    app.Quit();  // what the loop does after it ends: nothing more this time
    EXPECT_EQ(frames, 3) << "the loop stops after the frame that saw the close";
  }
  EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "update", "quit"}))
      << "that frame still runs; the components hear of the quit once, before teardown";
  // Leaves the shared queue empty for whichever test runs next.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(Application, EveryWayOutDeliversOneQuit) {
  using Log = std::vector<std::string>;
  {
    SCOPED_TRACE("a game's quit button");
    AppWorld world;
    world.engine.Step(kFrame);
    // Set after one ordinary frame, so the second update is the one that asks to quit and the loop
    // below runs exactly once.
    world.engine.world().Find("Listener")->GetComponent<Lifecycle>()->quitInUpdate = true;
    while (!world.engine.QuitRequested()) world.engine.Step(kFrame);
    world.app.Quit();
    EXPECT_EQ(world.log, (Log{"update", "update", "quit"}));
  }
  {
    SCOPED_TRACE("the loop ends on its own (a frame limit)");
    AppWorld world;
    world.engine.Run(2, kFrame);
    world.app.Quit();
    // The second call must add nothing: a quit that was already delivered is remembered.
    world.app.Quit();
    EXPECT_EQ(world.log, (Log{"update", "update", "quit"}));
  }
  {
    SCOPED_TRACE("the phone terminates the game: told at once");
    AppWorld world;
    // Handled without waiting for a frame, since the system may give the process no further one.
    // The step afterwards still updates the components, but neither it nor Quit may deliver the
    // notification again.
    world.app.HandleEvent(Of(SDL_APP_TERMINATING));
    EXPECT_EQ(world.log, (Log{"quit"}));
    EXPECT_TRUE(world.engine.QuitRequested());
    world.engine.Step(kFrame);
    world.app.Quit();
    EXPECT_EQ(world.log, (Log{"quit", "update"}));
  }
}

TEST(Application, PassesTheFrameRateOnAndRecordsTheOrientation) {
  AppWorld world;
  EXPECT_EQ(world.app.TargetFrameRate(), -1);
  world.app.SetTargetFrameRate(60);
  // The value is read back from the engine as well, which shows that it was passed on and not
  // merely kept by the service.
  EXPECT_EQ(world.engine.TargetFrameRate(), 60);
  EXPECT_EQ(world.app.TargetFrameRate(), 60);

  struct Case {
    std::string name;
    engine::OrientationSettings settings;
    std::string hint;
  };
  using engine::ScreenOrientation;
  // The hint lists the allowed orientations separated by spaces, in a fixed order with the
  // portrait ones first. The autorotate flags are on by default, so a case names only those it
  // turns off. They count only in AutoRotation mode: fixed landscape leaves them all on and still
  // yields one name. With every flag off the hint falls back to Portrait and is not empty.
  const std::vector<Case> cases = {
      {"default: portrait", {}, "Portrait"},
      {"fixed landscape", {.mode = ScreenOrientation::LandscapeLeft}, "LandscapeLeft"},
      {"auto, portrait both ways",
       {.mode = ScreenOrientation::AutoRotation, .autorotateToLandscapeLeft = false, .autorotateToLandscapeRight = false},
       "Portrait PortraitUpsideDown"},
      {"auto, everything", {.mode = ScreenOrientation::AutoRotation}, "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight"},
      {"auto, nothing allowed: portrait",
       {.mode = ScreenOrientation::AutoRotation, .autorotateToPortrait = false, .autorotateToPortraitUpsideDown = false,
        .autorotateToLandscapeLeft = false, .autorotateToLandscapeRight = false},
       "Portrait"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Orientation gives access to the stored settings, and assigning the whole struct replaces
    // every flag, so nothing carries over from the case before even though the world is shared.
    world.app.Orientation() = c.settings;
    EXPECT_EQ(world.app.Orientation().AllowedOrientationsHint(), c.hint);
    EXPECT_EQ(world.app.CurrentOrientation(), ScreenOrientation::Portrait) << "the desktop window stays portrait";
  }
}

}  // namespace
