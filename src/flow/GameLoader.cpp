#include "src/flow/GameLoader.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Weak.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"

#include <memory>

namespace Corvane {
namespace {

std::string_view SceneOf(int step) {
  constexpr std::string_view names[] = {GameLoader::FirebaseServicesSceneName, GameLoader::FacebookServicesSceneName,
                                        GameLoader::MainSceneName, GameLoader::TutorialSceneName};
  return names[step];
}

}  // namespace

void GameLoader::Start() {
  // Nothing waits for this load: the advert start-up inside it asks for the rest.
  // Only when it fails does the loader ask itself, or nothing would.
  engine::SceneOperation load = engine().scenes().LoadSceneAsync(AdManagerSceneName, engine::LoadSceneMode::Additive);
  engine::Weak<GameLoader> self(this);
  load.OnCompleted([self](const engine::SceneOperation& operation) {
    GameLoader* loader = self.Get();
    if (operation.Succeeded() || loader == nullptr) return;
    engine::log::Error("GameLoader: scene \"{0}\" failed to load; the start-up goes on without adverts",
                       operation.SceneName());
    loader->LoadRemainingScenes();
  });
}

void GameLoader::LoadRemainingScenes() {
  if (chainRequested_) {
    engine::log::Info("GameLoader: the remaining scenes are already being loaded; the second request is ignored");
    return;
  }
  chainRequested_ = true;
  Begin(Step::FirebaseServices);
}

void GameLoader::Begin(Step step) {
  const std::string_view name = SceneOf(static_cast<int>(step));
  engine::SceneOperation load = engine().scenes().LoadSceneAsync(name, engine::LoadSceneMode::Additive);
  engine::Weak<GameLoader> self(this);
  load.OnCompleted([self, step](const engine::SceneOperation& operation) {
    GameLoader* loader = self.Get();
    if (loader == nullptr) {
      engine::log::Error("GameLoader: gone before scene \"{0}\" finished loading; the start-up stops",
                         operation.SceneName());
      return;
    }
    loader->AfterLoad(step, operation.Succeeded());
  });
}

void GameLoader::AfterLoad(Step step, bool succeeded) {
  if (!succeeded) {
    engine::log::Error("GameLoader: scene \"{0}\" failed to load; the start-up goes on without it",
                       SceneOf(static_cast<int>(step)));
  }
  switch (step) {
    case Step::FirebaseServices: Begin(Step::FacebookServices); return;
    case Step::FacebookServices: Begin(Step::Main); return;
    case Step::Main:
      if (succeeded) AnnounceMainSceneStarted();
      if (engine().prefs().HasKey(TutorialShowedKey)) {
        Finish();
      } else {
        Begin(Step::Tutorial);
      }
      return;
    case Step::Tutorial: Finish(); return;
  }
}

void GameLoader::AnnounceMainSceneStarted() {
  if (onMainSceneStarted == nullptr) return;
  // The load completes in the frame's scene step, before the start phase; a
  // frame-end hook added now runs at the end of this same frame, after every
  // LateUpdate of the scene's first frame. It holds only the event (an asset
  // that lives for the run) and the engine, so it works even once the splash
  // scene, and this loader with it, is gone.
  Events::GameEvent* event = onMainSceneStarted;
  engine::Engine& owner = engine();
  auto hookId = std::make_shared<int>(0);
  *hookId = owner.AddFrameEndHook([event, &owner, hookId] {
    owner.RemoveFrameEndHook(*hookId);
    event->Raise();
  });
}

void GameLoader::Finish() {
  if (chainFinished_) return;
  chainFinished_ = true;
  // The canvas goes first, then the scene that holds it.
  if (ReferencePresent(*this, onDisableSplashScreenCanvas, "onDisableSplashScreenCanvas",
                       "switching the splash canvas off")) {
    onDisableSplashScreenCanvas->Raise();
  }
  if (ReferencePresent(*this, onUnloadSplashScene, "onUnloadSplashScene", "unloading the splash scene")) {
    onUnloadSplashScene->Raise();
  }
}

}  // namespace Corvane
