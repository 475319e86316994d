#pragma once
// The start-up's installer: the splash scene's components and bindings (the
// splash canvas itself is the UI's, authored beside them). Called by the splash
// scene's builder, so the objects belong to the scene being built.
//
//   StartupSetup setup;
//   setup.splashSceneName = "SplashScene";
//   Startup startup = InstallStartup(engine, setup);
//   // then: onDisableSplashScreenCanvas -> the splash canvas toggle's Disable
//
// It adds:
//   - the events, found when another installer made them: "onGoogleMobileAdsInitialized"
//     (raised by the advert start-up in "AdManagerScene"), "onUnloadSplashScene",
//     "onDisableSplashScreenCanvas", "onSplashSceneUnloaded" and, with
//     announceGameStart, "onGameStarted";
//   - "GameLoader": GameLoader, FrameRateSetter, ScreenModeController;
//   - "SplashSceneUnloader": a SceneUnloader of setup.splashSceneName that
//     raises "onSplashSceneUnloaded" once the splash scene is gone;
//   - "StartupListener": one GameEventListener with the bindings
//       onGoogleMobileAdsInitialized -> GameLoader.LoadRemainingScenes
//       onUnloadSplashScene          -> SceneUnloader.Unload
//
// The offline income's moment. With announceGameStart the loader raises the
// shared "onGameStarted" at the end of the main scene's first frame (after every
// LateUpdate of that frame: GameLoader.h says why that is after every manager of
// the main scene has loaded); the hangar then has to be installed with its own
// announcement off (HangarSetup::announceGameStart = false), so that
// OfflineIncomeCalculator.OnGameStarted answers this one.

#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Corvane::Events {
class GameEvent;
class GameEventListener;
}  // namespace Corvane::Events

class FrameRateSetter;

namespace Corvane {

class GameLoader;
class SceneUnloader;
class ScreenModeController;

struct StartupSetup {
  /// The name the splash scene is registered under (what the unloader removes).
  std::string splashSceneName = "SplashScene";
  /// Raise "onGameStarted" after the main scene's first frame (above).
  bool announceGameStart = true;
};

struct Startup {
  Events::GameEvent* onGoogleMobileAdsInitialized = nullptr;
  Events::GameEvent* onUnloadSplashScene = nullptr;
  Events::GameEvent* onDisableSplashScreenCanvas = nullptr;
  Events::GameEvent* onSplashSceneUnloaded = nullptr;
  /// Set only with announceGameStart.
  Events::GameEvent* onGameStarted = nullptr;

  engine::GameObject* loaderObject = nullptr;
  engine::GameObject* unloaderObject = nullptr;
  GameLoader* loader = nullptr;
  FrameRateSetter* frameRateSetter = nullptr;
  ScreenModeController* screenModeController = nullptr;
  SceneUnloader* unloader = nullptr;
  Events::GameEventListener* listener = nullptr;
};

/// Installs the splash scene's start-up described above into engine.
Startup InstallStartup(engine::Engine& engine, const StartupSetup& setup);

}  // namespace Corvane
