/*
 * Chains an unload and a load of the tutorial scene through completion callbacks.
 * ShowTutorialAgain raises the reloading_ guard and reaches LoadTutorial either directly or from
 * the unload's completion; the load's completion lowers the guard again.
 */
#include "src/flow/TutorialReopener.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Weak.h"
#include "engine/scene/SceneManager.h"
#include "src/flow/GameLoader.h"

namespace Corvane {

void TutorialReopener::ShowTutorialAgain() {
  constexpr std::string_view name = GameLoader::TutorialSceneName;
  if (reloading_) {
    engine::log::Info("TutorialReopener: \"{0}\" is already being reloaded", name);
    return;
  }
  engine::SceneManager& scenes = engine().scenes();
  if (!scenes.IsRegistered(name)) {
    engine::log::Error("TutorialReopener: no scene \"{0}\" is registered; the tutorial is not shown again", name);
    return;
  }
  // Raised only after the registration check, so the early return above leaves later requests free
  // to try again.
  reloading_ = true;
  if (!scenes.IsLoaded(name)) {
    LoadTutorial();
    return;
  }
  // This component may be destroyed before the unload completes, so the callback holds a weak
  // reference; once it is gone, no load is started.
  engine::Weak<TutorialReopener> self(this);
  scenes.UnloadSceneAsync(name).OnCompleted([self](const engine::SceneOperation&) {
    // Loaded again whether or not the old one went: a scene still loaded only
    // makes the load fail, which ends the reload with its error line.
    if (TutorialReopener* reopener = self.Get()) reopener->LoadTutorial();
  });
}

void TutorialReopener::LoadTutorial() {
  engine::Weak<TutorialReopener> self(this);
  engine()
      .scenes()
      .LoadSceneAsync(GameLoader::TutorialSceneName, engine::LoadSceneMode::Additive)
      .OnCompleted([self](const engine::SceneOperation& operation) {
        TutorialReopener* reopener = self.Get();
        if (reopener == nullptr) return;
        // Lowered before the result is tested, so a failed load does not block the next request.
        reopener->reloading_ = false;
        if (!operation.Succeeded()) {
          engine::log::Error("TutorialReopener: \"{0}\" did not load; the tutorial is not shown again",
                             operation.SceneName());
        }
      });
}

}  // namespace Corvane
