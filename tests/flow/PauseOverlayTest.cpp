// The pause overlay as InstallPauseOverlay builds it, headless, with silent
// audio, the Input service (keys, controller buttons, touches injected as the
// script runner injects them) and the UiSystem on the default 540 x 960 view.
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "src/core/GameEvent.h"
#include "src/flow/PauseController.h"
#include "src/flow/PauseOverlayInstaller.h"
#include "src/services/AdvertInstaller.h"
#include "src/ui/ButtonWithEvent.h"
#include "content/scenes/TutorialScene.h"
#include "engine/scene/SceneManager.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace {

// Runs the pause overlay through whole engine frames and checks that its separate pieces of state
// agree. The fixture builds an engine with its services, installs the overlay, adds a probe that
// records the engine's pause notifications, and steps once before a test body begins. Tests then
// pause by focus change, key, controller button or a direct call on the controller, and resume by
// tap, key, button or call. ExpectPaused and ExpectRunning compare the controller's flag, the
// canvas, the time scale and the audio together, so a path that updates only some of them fails.
constexpr float kDt = 1.0f / 60.0f;

/// Answers the engine's pause as the game's savers do: writes a key and saves
/// the store. Counts the notifications.
class PauseSaveProbe : public engine::Component {
 public:
  // One entry per notification, in order: comparing with {true, false} checks the count as well as
  // the sequence.
  std::vector<bool> pauses;
  int quits = 0;

 protected:
  // Both directions are recorded, but only a pause writes and saves, so the key on disk is proof
  // that a pause notification arrived.
  void OnApplicationPause(bool paused) override {
    pauses.push_back(paused);
    if (!paused) return;
    engine().prefs().SetInt("PausedAt", static_cast<int>(engine().time().frameCount));
    engine().prefs().Save();
  }
  void OnApplicationQuit() override { ++quits; }
};

engine::AudioOptions SilentAudio() {
  engine::AudioOptions options;
  options.backend = engine::AudioBackendKind::Silent;
  return options;
}

// Members are initialised in declaration order, and the order matters: the directory before the
// file path, the engine before its services, and the log before the overlay, so errors from the
// install are captured too. Destruction runs the other way, which ends the engine while its
// directory still exists.
class PauseOverlayTest : public ::testing::Test {
 protected:
  testing_support::TempDirectory dir;
  std::filesystem::path prefsFile = dir / "prefs.json";
  // The lambda is called on the spot because the preference file has to be in the options before
  // the engine is constructed.
  std::unique_ptr<engine::Engine> engine = [this] {
    engine::EngineOptions options;
    options.preferenceFile = prefsFile;
    return std::make_unique<engine::Engine>(options);
  }();
  engine::Audio& audio = engine->AddService<engine::Audio>(*engine, SilentAudio());
  engine::Input& input = engine->AddService<engine::Input>(*engine);
  engine::UiSystem& ui = engine->AddService<engine::UiSystem>(*engine);
  engine::LogCapture log;
  PauseOverlay pause = InstallPauseOverlay(*engine, {});
  PauseSaveProbe& probe = engine->world().CreateObject("Probe").AddComponent<PauseSaveProbe>();

  PauseOverlayTest() { Frame(); }

  void Frame() { engine->Step(kDt); }
  PauseController& Controller() { return *pause.controller; }
  // Dereferences the canvas object and its Canvas without a check, so neither this nor the two
  // Expect helpers may be called once a test has destroyed the canvas.
  bool OverlayShown() const { return pause.canvas->GetComponent<engine::Canvas>()->IsShown(); }
  float TimeScale() const { return engine->time().timeScale; }

  // Down and up fall in separate frames, so whatever answers either edge has run before the caller
  // checks. One call advances the engine by two frames.
  void Key(engine::Key key) {
    input.InjectKey(key, true);
    Frame();
    input.InjectKey(key, false);
    Frame();
  }
  void ControllerButton(engine::ControllerButton button) {
    input.InjectControllerButton(button, true);
    Frame();
    input.InjectControllerButton(button, false);
    Frame();
  }
  /// A finger down and up at the point, through Input as a script's touch.
  void Tap(engine::Vector2 at) {
    // Both calls pass the same touch id, so the end belongs to the finger that began.
    input.InjectTouch(7, engine::TouchPhase::Began, at);
    Frame();
    input.InjectTouch(7, engine::TouchPhase::Ended, at);
    Frame();
  }
  /// What `press ResumeButton` does: a tap at the centre of its rectangle.
  void PressResumeButton() {
    // The rectangle is read at each press, so the tap follows the layout. With a 540 x 960
    // rectangle the point lies 270 and 480 pixels in from its origin.
    const engine::RectF rect = engine::ScreenFrameOf(pause.resumeButton->gameObject()).rect;
    Tap({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
  }
  // Raises the event alone and runs no frame; no launch or drill is involved.
  void StartMission() { pause.onMissionStarted->Raise(); }
  std::vector<std::string> Errors() const { return log.Texts(engine::LogLevel::Error); }
  // A new store read from the file sees only what was saved, not values still held in the engine's
  // own store.
  engine::PreferenceStore OnDisk() const { return engine::PreferenceStore(prefsFile); }

  /// The game running, no overlay, time at scale, sound and engine not paused.
  void ExpectRunning(float scale) {
    // The scale is a parameter because a resume must give back the value from before the pause,
    // which is not 1 in every test.
    EXPECT_FALSE(Controller().IsPausedByPlayer());
    EXPECT_FALSE(OverlayShown());
    EXPECT_FLOAT_EQ(TimeScale(), scale);
    EXPECT_FALSE(engine->IsPaused());
    EXPECT_FALSE(audio.Paused());
  }
  /// The overlay up, time stopped, sound quiet.
  void ExpectPaused() {
    // The engine's own pause is left out on purpose of this check: it is true after an Escape
    // pause but false once focus is back, while the overlay stays up in both.
    EXPECT_TRUE(Controller().IsPausedByPlayer());
    EXPECT_TRUE(OverlayShown());
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(audio.Paused());
  }
};

TEST_F(PauseOverlayTest, InstallsAHiddenOverlayAboveTheGameAndAnAlwaysActiveController) {
  ASSERT_NE(engine->world().Find("PauseController"), nullptr);
  EXPECT_TRUE(pause.controller->IsActiveAndEnabled());
  EXPECT_EQ(pause.controller->gameObject().GetComponentInParent<engine::Canvas>(), nullptr)
      << "the controller must not be hidden with the overlay";
  EXPECT_FALSE(pause.canvas->ActiveSelf());
  EXPECT_EQ(pause.canvas->Name(), "PauseCanvas");
  EXPECT_GT(pause.canvas->GetComponent<engine::Canvas>()->SortOrder(), AdManagerSetup{}.overlaySortOrder)
      << "the pause is drawn above the advert's video, and takes its taps";
  EXPECT_EQ(pause.resumeButton->gameObject().Name(), "ResumeButton");
  EXPECT_EQ(pause.resumeButton->onButtonPressed, pause.onResumeButtonPressed);
  // Compares pointers: the installer must use the shared asset of that name, or a raise from
  // elsewhere would not reach the controller.
  EXPECT_EQ(pause.onMissionStarted, engine->assets().Find<Events::GameEvent>("onMissionStarted"));
  ExpectRunning(1.0f);

  // Shown: the title and the hint, and the button covers the whole view.
  engine->SetPaused(true);
  Frame();
  const engine::GameObject* title = engine->world().Find("PauseTitle");
  const engine::GameObject* hint = engine->world().Find("PauseHint");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(title->GetComponent<engine::Label>()->Text(), "Paused");
  EXPECT_EQ(hint->GetComponent<engine::Label>()->Text(), "Tap, Return or confirm to resume");
  const engine::RectF rect = engine::ScreenFrameOf(pause.resumeButton->gameObject()).rect;
  EXPECT_FLOAT_EQ(rect.width, 540.0f);
  EXPECT_FLOAT_EQ(rect.height, 960.0f);
}

TEST_F(PauseOverlayTest, FocusLossPausesAnywhereAndFocusRegainedDoesNotResume) {
  // A scale other than 1 shows that the old value is restored: 0.5 goes to 0 with the pause and
  // back to 0.5 with the resume.
  engine->time().timeScale = 0.5f;  // a slowed moment of the game
  engine->SetPaused(true);          // the window loses focus, in the hangar
  Frame();
  ExpectPaused();
  EXPECT_EQ(probe.pauses, std::vector<bool>{true});

  engine->SetPaused(false);  // focus back
  // Several frames with the engine unpaused would expose a resume that comes late.
  engine->Run(5, kDt);
  ExpectPaused();
  EXPECT_FALSE(engine->IsPaused());
  EXPECT_TRUE(audio.Paused()) << "the sound waits for the player to resume";

  PressResumeButton();
  ExpectRunning(0.5f);
}

TEST_F(PauseOverlayTest, EscapeOrBackPausesOnlyDuringAMission) {
  Key(engine::Key::Escape);
  ExpectRunning(1.0f);
  ControllerButton(engine::ControllerButton::Back);
  ExpectRunning(1.0f);
  EXPECT_TRUE(probe.pauses.empty());

  // Each death event must end the mission by itself. The second round also shows that a mission
  // can start again after a death.
  for (Events::GameEvent* death : {pause.onDiedToOverheat, pause.onDiedToTrap}) {
    SCOPED_TRACE(death->Name());
    StartMission();
    Key(engine::Key::Escape);
    ExpectPaused();
    EXPECT_TRUE(engine->IsPaused()) << "an Escape pause pauses the engine as a focus loss does";
    Key(engine::Key::Return);
    ExpectRunning(1.0f);

    ControllerButton(engine::ControllerButton::Back);
    ExpectPaused();
    ControllerButton(engine::ControllerButton::Confirm);
    ExpectRunning(1.0f);

    death->Raise();
    Key(engine::Key::Escape);
    ExpectRunning(1.0f);
  }
}

TEST_F(PauseOverlayTest, EscapePauseDoesThePauseSave) {
  StartMission();
  Key(engine::Key::Escape);
  EXPECT_EQ(probe.pauses, std::vector<bool>{true}) << "one notification, not one per path";
  EXPECT_TRUE(OnDisk().HasKey("PausedAt")) << "the pause save reached the disk";
  Key(engine::Key::Return);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
}

TEST_F(PauseOverlayTest, OnlyATapReturnOrConfirmResumes) {
  struct Case {
    const char* name;
    std::function<void()> act;
    bool resumes;
  };
  // The corner tap at (10, 950) is 10 pixels from two edges of the 540 x 960 view, so it resumes
  // only if the button reaches that far. Escape and Back are listed as false because the keys that
  // open the pause must not toggle it.
  const Case cases[] = {
      {"tap on the overlay", [this] { PressResumeButton(); }, true},
      {"tap in a corner", [this] { Tap({10.0f, 950.0f}); }, true},
      {"Return", [this] { Key(engine::Key::Return); }, true},
      {"controller confirm", [this] { ControllerButton(engine::ControllerButton::Confirm); }, true},
      {"Escape", [this] { Key(engine::Key::Escape); }, false},
      {"controller back", [this] { ControllerButton(engine::ControllerButton::Back); }, false},
      {"Space", [this] { Key(engine::Key::Space); }, false},
      {"focus regained", [this] { engine->SetPaused(false); Frame(); }, false},
  };
  // One start serves all cases, since pausing and resuming do not end the mission.
  StartMission();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Key(engine::Key::Escape);
    ExpectPaused();
    c.act();
    if (c.resumes) {
      ExpectRunning(1.0f);
    } else {
      ExpectPaused();
      // Ends the pause that the case left standing, so the next Escape opens a new one.
      Controller().Resume();
      ExpectRunning(1.0f);
    }
  }
}

TEST_F(PauseOverlayTest, PauseAndResumeAreIdempotent) {
  engine->time().timeScale = 0.75f;
  Controller().Resume();  // not paused: nothing
  ExpectRunning(0.75f);

  Controller().Pause();
  // A second pause that stored the scale again would store 0, and the resume below would leave
  // time stopped instead of at 0.75.
  Controller().Pause();
  engine->SetPaused(true);  // a focus loss on top
  ExpectPaused();
  EXPECT_EQ(probe.pauses, std::vector<bool>{true});

  Controller().Resume();
  ExpectRunning(0.75f);  // not the 0 of the pause
  Controller().Resume();
  engine->time().timeScale = 0.25f;  // set by the game meanwhile
  // A resume without a pause must not write the remembered 0.75 over the 0.25 set since.
  Controller().Resume();
  ExpectRunning(0.25f);
  EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
}

TEST_F(PauseOverlayTest, AMissionThatEndsWhilePausedWaitsForTheResume) {
  StartMission();
  Key(engine::Key::Escape);
  pause.onDiedToTrap->Raise();
  Frame();
  ExpectPaused();
  // The mission flag drops at once although the overlay stays, which is why the Escape after the
  // resume no longer pauses.
  EXPECT_FALSE(Controller().InMission());
  PressResumeButton();
  ExpectRunning(1.0f);
  Key(engine::Key::Escape);
  ExpectRunning(1.0f);
}

TEST_F(PauseOverlayTest, ReturnWhilePausedPressesTheOverlayNotTheFocusedButtonBelow) {
  engine::GameObject& hangar = engine->world().CreateObject("HangarCanvas");
  hangar.AddComponent<engine::Canvas>();
  engine::GameObject& launch = engine->world().CreateObject("LaunchButton", &hangar);
  launch.AddComponent<engine::UiRect>().SetPinned({0.5f, 0.5f}, {400.0f, 140.0f});
  launch.AddComponent<engine::Image>();
  auto& button = launch.AddComponent<engine::Button>();
  int launches = 0;
  button.AddClickListener([&launches] { ++launches; });
  ui.SetFocusedButton(&button);
  Frame();

  engine->SetPaused(true);
  Frame();
  // With focus back the engine runs again under the overlay, so a Return could reach the focused
  // button if the overlay did not take it.
  engine->SetPaused(false);
  Key(engine::Key::Return);
  ExpectRunning(1.0f);
  EXPECT_EQ(launches, 0) << "the press under the overlay must not launch";
  EXPECT_EQ(ui.FocusedButton(), &button) << "the focus goes back to the hangar";
  // The same key now launches, which shows that the earlier count of 0 was not due to a button
  // that never responds.
  Key(engine::Key::Return);
  EXPECT_EQ(launches, 1);
}

TEST_F(PauseOverlayTest, QuittingWhilePausedQuitsCleanly) {
  StartMission();
  Key(engine::Key::Escape);
  ExpectPaused();
  engine->Quit();
  EXPECT_EQ(probe.quits, 1);
  EXPECT_TRUE(engine->QuitRequested());
  EXPECT_FALSE(audio.PauseHeld()) << "the sound hold does not outlive the game";
  engine->Quit();
  EXPECT_EQ(probe.quits, 1);
  // From here the references to the services and the probe dangle; only the log may still be read.
  engine.reset();  // world, then services: nothing left pointing at the gone controller
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PauseOverlayTest, AGoneOverlayIsOneErrorLineAndThePauseStillHolds) {
  engine->world().Destroy(pause.canvas);
  Frame();
  Controller().Pause();
  Controller().Resume();
  Controller().Pause();
  EXPECT_TRUE(Controller().IsPausedByPlayer());
  EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
  // Two pauses met the missing overlay, but only one line is logged.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("overlay"), std::string::npos) << Errors()[0];
  // Return resumes without the overlay's button, so a lost canvas cannot trap the player in the
  // pause.
  Key(engine::Key::Return);
  EXPECT_FALSE(Controller().IsPausedByPlayer());
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(audio.Paused());
}

TEST_F(PauseOverlayTest, TheTutorialUnderThePauseHearsNoKeys) {
  Content::RegisterTutorialScene(*engine);
  // Additive loading keeps the controller and overlay in the world beside the tutorial.
  ASSERT_TRUE(engine->scenes().LoadScene(Content::kTutorialSceneName, engine::LoadSceneMode::Additive));
  engine->Run(2, kDt);
  const engine::GameObject* page = engine->world().Find("TutorialPage");
  const engine::GameObject* tutorial = engine->world().Find("Tutorial Canvas");
  ASSERT_NE(page, nullptr);
  ASSERT_NE(tutorial, nullptr);
  const auto pageText = [page] { return page->GetComponent<engine::Label>()->Text(); };
  ASSERT_EQ(pageText(), "1 / 6");

  // The Return that resumes and the keys that do not: none reaches the tutorial.
  for (const engine::Key key : {engine::Key::Return, engine::Key::Space, engine::Key::Escape}) {
    SCOPED_TRACE(static_cast<int>(key));
    engine->SetPaused(true);  // the focus lost, and back
    Frame();
    engine->SetPaused(false);
    Frame();
    Key(key);
    // Does nothing after Return, which has already resumed; after Space and Escape it ends the
    // pause so that each round starts running.
    Controller().Resume();
    EXPECT_EQ(pageText(), "1 / 6");
    EXPECT_TRUE(tutorial->ActiveSelf()) << "still open";
  }
  Key(engine::Key::Return);
  EXPECT_EQ(pageText(), "2 / 6") << "running, Return turns the page";
}

}  // namespace
