// The start-up: the scene chain's order and its one-at-a-time loads, the
// tutorial decided by the key's presence alone (and shown again after a reset),
// the two closing events in their order, a failing scene that does not stop
// the chain, a second request ignored, the main scene's start announced after
// its first frame, and the frame-rate and screen settings.
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/Wiring.h"
#include "src/flow/FrameRateSetter.h"
#include "src/flow/GameLoader.h"
#include "src/flow/SceneUnloader.h"
#include "src/flow/StartupInstaller.h"
#include "src/flow/TutorialShowedKeySetter.h"
#include "support/Recorder.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace Corvane;
using testing_support::Journal;

namespace {

/// Stands in for the advert start-up: raises its event on its first frame.
class RaiseOnStart : public engine::Component {
 public:
  // Filled in by the scene's builder right after the component is added. Start uses it unchecked
  // on the first frame, so it can't stay null.
  Events::GameEvent* event = nullptr;

 protected:
  void Start() override { event->Raise(); }
};

// In loading order. The tests compare the whole list, so a scene that is missing, doubled or out
// of place fails them.
const std::vector<std::string> kChainScenes = {"AdManagerScene", "FirebaseServicesScene", "FacebookServicesScene",
                                               "MainScene", "TutorialScene"};

class StartupTest : public ::testing::Test {
 protected:
  testing_support::TempDirectory dir;
  // Built from dir, so it must be declared after it. The path stays the same for the whole test,
  // which lets a second Boot act as the next run of the same player.
  std::filesystem::path prefsFile = dir / "prefs.json";
  // Before the engine: its teardown still writes to them.
  Journal journal;
  /// The frame each scene finished loading in.
  std::vector<std::pair<std::string, std::int64_t>> loads;
  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  // Filled by the Splash builder on each Boot. Its loader goes away with the splash scene, so use
  // it only while that scene is loaded.
  Startup startup;
  // The highest number of waiting loads seen after any step. Boot doesn't reset it, so it covers
  // every run of a test.
  std::size_t mostPending = 0;

  /// A fresh run on the store file; scenes named in missing are not registered.
  void Boot(const std::set<std::string>& missing = {}) {
    engine::EngineOptions options;
    options.preferenceFile = prefsFile;
    // The new engine is built, and has read the store, before the assignment destroys the old one.
    // The two lists are cleared after that, so lines written by the old engine's teardown don't
    // leak into the new run.
    engine = std::make_unique<engine::Engine>(options);
    journal.clear();
    loads.clear();
    // Set before the first load, so "Rig" and "Splash" are recorded too. LoadedNames leaves them
    // out again.
    engine->scenes().SetSceneLoadedHook(
        [this](engine::Scene& scene) { loads.emplace_back(scene.Name(), engine->time().frameCount); });
    engine->scenes().Register("Rig", [](engine::World&, engine::Scene&) {});
    // This scene is never unloaded and holds the journal objects made below. In the splash scene
    // they would be gone before "onSplashSceneUnloaded" could be written down.
    ASSERT_TRUE(engine->scenes().LoadScene("Rig"));
    Note("onDisableSplashScreenCanvas");
    Note("onUnloadSplashScene");
    Note("onSplashSceneUnloaded");
    Note("onGameStarted");

    // The start-up is installed while the splash scene is being built, so its objects belong to
    // that scene and disappear with it.
    engine->scenes().Register("Splash", [this](engine::World&, engine::Scene&) {
      StartupSetup setup;
      setup.splashSceneName = "Splash";
      startup = InstallStartup(*engine, setup);
    });
    auto add = [&](const std::string& name, engine::SceneManager::Builder builder) {
      // A scene that isn't registered can't be loaded, which is how the tests make one link of the
      // chain fail.
      if (!missing.contains(name)) engine->scenes().Register(name, std::move(builder));
    };
    // The event raised on this scene's first frame is the request for the remaining scenes, in
    // place of a real advert service.
    add("AdManagerScene", [this](engine::World& world, engine::Scene&) {
      world.CreateObject("AdvertStartup").AddComponent<RaiseOnStart>().event =
          EventNamed(engine->assets(), "onGoogleMobileAdsInitialized");
    });
    add("FirebaseServicesScene", [](engine::World&, engine::Scene&) {});
    add("FacebookServicesScene", [](engine::World&, engine::Scene&) {});
    // Two recorders, so a test can see that the start of the main scene waits for every object in
    // it and not just for the first.
    add("MainScene", [this](engine::World& world, engine::Scene&) {
      testing_support::AddRecorder(world.CreateObject("ManagerA"), journal, "A");
      testing_support::AddRecorder(world.CreateObject("ManagerB"), journal, "B");
    });
    add("TutorialScene", [](engine::World& world, engine::Scene&) {
      world.CreateObject("Tutorial").AddComponent<Utility::TutorialShowedKeySetter>();
    });
    // Additive, because a single load would replace "Rig" and the journal objects in it.
    ASSERT_TRUE(engine->scenes().LoadScene("Splash", engine::LoadSceneMode::Additive));
  }

  /// Journals every raise of the event of that name.
  void Note(const char* name) {
    engine::GameObject& object = engine->world().CreateObject(std::string("Journal ") + name);
    auto& listener = object.AddComponent<Events::GameEventListener>();
    // Switched off while it is bound and on again at the end, so the listener is enabled with its
    // event and response already in place.
    object.SetActive(false);
    engine::Response response;
    std::string line = std::string("event:") + name;
    // The text is captured by value because the response runs long after this function has
    // returned.
    response.Add(object, [this, line] { journal.push_back(line); }, line);
    Bind(listener, EventNamed(engine->assets(), name), std::move(response));
    object.SetActive(true);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // One step at a time, so the number of waiting loads can be sampled between frames. A single
      // long run would hide a short peak.
      engine->Step(1.0f / 60.0f);
      mostPending = std::max(mostPending, engine->scenes().PendingCount());
    }
  }

  std::vector<std::string> LoadedNames() const {
    std::vector<std::string> names;
    for (const auto& [name, frame] : loads) {
      // Drops the two scenes that Boot loads itself, which leaves only what the chain has loaded.
      if (name != "Rig" && name != "Splash") names.push_back(name);
    }
    return names;
  }
  std::int64_t LoadFrame(const std::string& name) const {
    for (const auto& [loaded, frame] : loads) {
      if (loaded == name) return frame;
    }
    // -1 stands for "never loaded". It can't pass for the frame after another load, since frame
    // numbers don't go below zero.
    return -1;
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const std::string& line : journal) {
      // The recorders write to the same journal with lines such as "A:Start", and the prefix keeps
      // those out.
      if (line.starts_with("event:")) events.push_back(line);
    }
    return events;
  }
};

TEST_F(StartupTest, TheFirstRunLoadsEverySceneOneAtATimeAndClosesTheSplashAfterTheTutorial) {
  Boot();
  Run(20);
  EXPECT_EQ(LoadedNames(), kChainScenes);
  // Each load is asked for in the completion of the one before, so one frame apart.
  for (std::size_t i = 1; i < kChainScenes.size(); ++i) {
    EXPECT_EQ(LoadFrame(kChainScenes[i]), LoadFrame(kChainScenes[i - 1]) + 1) << kChainScenes[i];
  }
  EXPECT_LE(mostPending, 1u);
  // The start of the game comes first here: the splash closes only when the tutorial has loaded,
  // one frame after the main scene. Without a tutorial the order changes, see the next test.
  EXPECT_EQ(Events(), (std::vector<std::string>{"event:onGameStarted", "event:onDisableSplashScreenCanvas",
                                                "event:onUnloadSplashScene", "event:onSplashSceneUnloaded"}));
  EXPECT_FALSE(engine->scenes().IsLoaded("Splash"));
  EXPECT_TRUE(engine->scenes().IsLoaded("MainScene"));
  EXPECT_TRUE(engine->scenes().IsLoaded("TutorialScene"));
  // The tutorial marked itself shown in the store, without saving it.
  EXPECT_EQ(engine->prefs().GetInt("TutorialShowed", -1), 1);
  // A second store on the same file sees only what was saved, while the engine's own store above
  // already holds the 1.
  EXPECT_FALSE(engine::PreferenceStore(prefsFile).HasKey("TutorialShowed"));
  EXPECT_EQ(engine->TargetFrameRate(), 60);
}

TEST_F(StartupTest, AnyStoredTutorialKeySkipsTheTutorialAndClosesOnTheMainScene) {
  // 0 and -7 show that the number isn't looked at. A check such as "is it 1" would bring the
  // tutorial back for both.
  for (int stored : {1, 0, -7}) {
    SCOPED_TRACE(stored);
    {
      engine::PreferenceStore store(prefsFile);
      store.SetInt("TutorialShowed", stored);
      // Written and saved before Boot, since the engine takes the store from the file when it is
      // built.
      ASSERT_TRUE(store.Save());
    }
    Boot();
    std::optional<std::int64_t> closedIn;
    for (int i = 0; i < 20; ++i) {
      // Single frames, so the first one in which the closing event shows up can be noted.
      Run(1);
      const std::vector<std::string> events = Events();
      if (!closedIn && std::find(events.begin(), events.end(), "event:onDisableSplashScreenCanvas") != events.end()) {
        closedIn = engine->time().frameCount;
      }
    }
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"AdManagerScene", "FirebaseServicesScene",
                                                        "FacebookServicesScene", "MainScene"}));
    ASSERT_TRUE(closedIn.has_value());
    // After a step frameCount still holds the number that step ran under, so it can be compared
    // with the one the load hook noted inside the step.
    EXPECT_EQ(*closedIn, LoadFrame("MainScene"));
    // The splash closes in the very frame the main scene loads, so both closing events come before
    // that scene has finished its first frame and "onGameStarted" is raised.
    EXPECT_EQ(Events(), (std::vector<std::string>{"event:onDisableSplashScreenCanvas", "event:onUnloadSplashScene",
                                                  "event:onGameStarted", "event:onSplashSceneUnloaded"}));
    EXPECT_FALSE(engine->scenes().IsLoaded("Splash"));
  }
}

TEST_F(StartupTest, TheTutorialIsShownOnceThenAgainAfterTheStoreIsWiped) {
  Boot();
  Run(20);
  ASSERT_TRUE(engine->scenes().IsLoaded("TutorialScene"));
  // The tutorial only sets its key in memory. Without this save the second Boot would count as a
  // first run again.
  ASSERT_TRUE(engine->prefs().Save());  // the next save of the game (a mission's end, the quit)

  Boot();
  Run(20);
  EXPECT_FALSE(engine->scenes().IsLoaded("TutorialScene"));
  engine->prefs().DeleteAll();  // the full game reset
  // The wipe has to reach the file too, or the third run would still read the old key.
  ASSERT_TRUE(engine->prefs().Save());

  Boot();
  Run(20);
  EXPECT_TRUE(engine->scenes().IsLoaded("TutorialScene"));
}

TEST_F(StartupTest, AFailingSceneIsLoggedAndTheChainGoesOnToTheEnd) {
  for (const std::string failing : {"AdManagerScene", "FirebaseServicesScene", "FacebookServicesScene", "MainScene", "TutorialScene"}) {
    SCOPED_TRACE(failing);
    // The capture lives as long as the test, so lines from the round before are dropped first.
    log.Clear();
    // Each round is a first run again, although the tutorial has set its key in the round before:
    // that key was never saved. The expected list relies on this.
    Boot({failing});
    Run(20);
    std::vector<std::string> expected;
    for (const std::string& name : kChainScenes) {
      if (name != failing) expected.push_back(name);
    }
    EXPECT_EQ(LoadedNames(), expected);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"" + failing + "\" failed to load")) << failing;
    const std::vector<std::string> events = Events();
    // The closing pair comes in its order; the main scene's start only when it loaded.
    EXPECT_EQ(std::count(events.begin(), events.end(), "event:onGameStarted"), failing == "MainScene" ? 0 : 1);
    auto canvas = std::find(events.begin(), events.end(), "event:onDisableSplashScreenCanvas");
    auto unload = std::find(events.begin(), events.end(), "event:onUnloadSplashScene");
    ASSERT_NE(canvas, events.end());
    EXPECT_EQ(unload, canvas + 1);
    EXPECT_FALSE(engine->scenes().IsLoaded("Splash"));
  }
}

TEST_F(StartupTest, ASecondRequestForTheRemainingScenesIsIgnored) {
  Boot();
  Events::GameEvent* request = EventNamed(engine->assets(), "onGoogleMobileAdsInitialized");
  // Few enough frames for the loader to be still there and the chain still under way.
  Run(2);  // the advert scene is up and has asked once
  ASSERT_TRUE(startup.loader->ChainRequested());
  request->Raise();  // mid-chain
  Run(20);
  // With the loader gone the raise must find no listener left over from it, or the chain would
  // start again or the call would reach a destroyed object.
  request->Raise();  // after the chain (the loader is gone with the splash scene)
  Run(5);
  // A request that was obeyed a second time would show up here as repeated names.
  EXPECT_EQ(LoadedNames(), kChainScenes);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "second request is ignored"));
  const std::vector<std::string> events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "event:onUnloadSplashScene"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "event:onGameStarted"), 1);
}

TEST_F(StartupTest, TheMainSceneStartIsAnnouncedAfterEveryManagersFirstFrame) {
  Boot();
  Run(20);
  const auto started = std::find(journal.begin(), journal.end(), "event:onGameStarted");
  ASSERT_NE(started, journal.end());
  // Everything up to the event, without the event itself, so later frames can't add to the counts.
  const Journal before(journal.begin(), started);
  // Each manager woke, started, updated and late-updated once before it, and
  // nothing of a second frame ran.
  for (const char* manager : {"A", "B"}) {
    for (const char* hook : {"Awake", "Start", "Update", "LateUpdate"}) {
      const std::string line = std::string(manager) + ":" + hook;
      // Zero would mean the event came before this hook, two that a second frame had already
      // begun.
      EXPECT_EQ(std::count(before.begin(), before.end(), line), 1) << line;
    }
  }
  // The next update comes after the event, which places it between the first and the second frame.
  const auto next = std::find(started, journal.end(), "A:Update");
  ASSERT_NE(next, journal.end());
}

TEST_F(StartupTest, TheScreenTurnsBetweenThePortraitsOnly) {
  Boot();
  // Added after the splash scene was built but before the first frame. That is early enough
  // because the screen setting looks for the service when it starts, not while the scene is built.
  auto& application = engine->AddService<engine::Application>(*engine);
  Run(1);
  const engine::OrientationSettings& screen = application.Orientation();
  EXPECT_EQ(screen.mode, engine::ScreenOrientation::AutoRotation);
  EXPECT_EQ(screen.AllowedOrientationsHint(), "Portrait PortraitUpsideDown");
}

TEST_F(StartupTest, WithoutAnApplicationTheScreenIsLeftAloneWithOneErrorLine) {
  Boot();
  Run(3);
  // Three frames and still a single line, so the missing service is reported once and not on every
  // frame. It also means no scene of the chain has failed by then.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ScreenModeController"));
}

class SceneUnloaderTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::LogCapture log;
  Events::GameEvent* unloaded = EventNamed(engine.assets(), "onUnloaded");
  int raised = 0;

  // Returns the unloader ready but not yet asked to unload. The counter always listens to the
  // fixture's event, even when the unloader gets a null one, so the tests can also prove that
  // nothing was raised.
  SceneUnloader& Unloader(const std::string& sceneName, Events::GameEvent* event) {
    // The unloader lives in the first scene (where objects made outside a build go).
    engine.scenes().Register("Rig", [](engine::World&, engine::Scene&) {});
    engine.scenes().Register("Level", [](engine::World& world, engine::Scene&) { world.CreateObject("Thing"); });
    EXPECT_TRUE(engine.scenes().LoadScene("Rig"));
    EXPECT_TRUE(engine.scenes().LoadScene("Level", engine::LoadSceneMode::Additive));
    engine::GameObject& object = engine.world().CreateObject("Unloader");
    auto& listener = object.AddComponent<Events::GameEventListener>();
    object.SetActive(false);
    engine::Response response;
    response.Add(object, [this] { ++raised; }, "count");
    Bind(listener, unloaded, std::move(response));
    object.SetActive(true);
    auto& unloader = object.AddComponent<SceneUnloader>();
    unloader.sceneName = sceneName;
    unloader.onSceneUnloaded = event;
    return unloader;
  }
};

TEST_F(SceneUnloaderTest, UnloadsTheSceneAndAnnouncesItOnceDoneWhenAnEventIsSet) {
  Unloader("Level", unloaded).Unload();
  EXPECT_EQ(raised, 0);  // asynchronous
  // A single step is enough to finish the unload and run its completion, which raises the event.
  engine.Step(0.016f);
  EXPECT_FALSE(engine.scenes().IsLoaded("Level"));
  EXPECT_EQ(raised, 1);
}

TEST_F(SceneUnloaderTest, WithoutAnEventItUnloadsAndRaisesNothing) {
  Unloader("Level", nullptr).Unload();
  engine.Step(0.016f);
  EXPECT_FALSE(engine.scenes().IsLoaded("Level"));
  EXPECT_EQ(raised, 0);
}

TEST_F(SceneUnloaderTest, AnUnloadThatFailsIsNotAnnounced) {
  // A name that isn't loaded. The other scene must stay, and the event must not report an unload
  // that never took place.
  Unloader("NoSuchScene", unloaded).Unload();
  engine.Step(0.016f);
  EXPECT_TRUE(engine.scenes().IsLoaded("Level"));
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not unloaded"));
}

}  // namespace
