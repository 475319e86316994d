/*
 * Creates the startup objects and joins them through shared events. When the ads event is raised,
 * the listener calls the loader's LoadRemainingScenes; when onUnloadSplashScene is raised, it
 * calls the unloader. The unloader then raises onSplashSceneUnloaded if the unload succeeded.
 * Loader and unloader hold no reference to each other.
 */
#include "src/flow/StartupInstaller.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEventListener.h"
#include "src/core/Wiring.h"
#include "src/flow/FrameRateSetter.h"
#include "src/flow/GameLoader.h"
#include "src/flow/SceneUnloader.h"
#include "src/flow/ScreenModeController.h"

namespace Corvane {

Startup InstallStartup(engine::Engine& engine, const StartupSetup& setup) {
  engine::AssetRegistry& assets = engine.assets();
  engine::World& world = engine.world();
  Startup s;
  s.onGoogleMobileAdsInitialized = EventNamed(assets, "onGoogleMobileAdsInitialized");
  s.onUnloadSplashScene = EventNamed(assets, "onUnloadSplashScene");
  s.onDisableSplashScreenCanvas = EventNamed(assets, "onDisableSplashScreenCanvas");
  s.onSplashSceneUnloaded = EventNamed(assets, "onSplashSceneUnloaded");
  // Looked up only on request, though the loader's onMainSceneStarted is assigned from this field
  // either way.
  if (setup.announceGameStart) s.onGameStarted = EventNamed(assets, "onGameStarted");

  // Made inactive and woken together at the end, every field set.
  s.loaderObject = &world.CreateObject("GameLoader");
  s.loaderObject->SetActive(false);
  s.loader = &s.loaderObject->AddComponent<GameLoader>();
  // The same event is bound to SceneUnloader::Unload below, which is the loader's only link to the
  // unloader here.
  s.loader->onUnloadSplashScene = s.onUnloadSplashScene;
  s.loader->onDisableSplashScreenCanvas = s.onDisableSplashScreenCanvas;
  s.loader->onMainSceneStarted = s.onGameStarted;
  s.frameRateSetter = &s.loaderObject->AddComponent<FrameRateSetter>();
  s.screenModeController = &s.loaderObject->AddComponent<ScreenModeController>();

  s.unloaderObject = &world.CreateObject("SplashSceneUnloader");
  s.unloaderObject->SetActive(false);
  s.unloader = &s.unloaderObject->AddComponent<SceneUnloader>();
  // Has to name a loaded scene, or the unload fails and is not announced.
  s.unloader->sceneName = setup.splashSceneName;
  s.unloader->onSceneUnloaded = s.onSplashSceneUnloaded;

  engine::GameObject& listenerObject = world.CreateObject("StartupListener");
  listenerObject.SetActive(false);
  s.listener = &listenerObject.AddComponent<Events::GameEventListener>();
  Bind(*s.listener, s.onGoogleMobileAdsInitialized, Call(*s.loader, CORVANE_OP(GameLoader, LoadRemainingScenes)));
  Bind(*s.listener, s.onUnloadSplashScene, Call(*s.unloader, CORVANE_OP(SceneUnloader, Unload)));

  s.loaderObject->SetActive(true);
  s.unloaderObject->SetActive(true);
  // Woken last, so the loader and the unloader are already active when the listener can first pass
  // them an event.
  listenerObject.SetActive(true);
  return s;
}

}  // namespace Corvane
