/*
 * Starts an asynchronous scene unload and announces it only on success.
 */
#include "src/flow/SceneUnloader.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "src/core/GameEvent.h"

namespace Corvane {

void SceneUnloader::Unload() {
  engine::SceneOperation unload = engine().scenes().UnloadSceneAsync(sceneName);
  if (onSceneUnloaded == nullptr) return;
  // The callback captures this pointer instead of the component, which may be gone by then; the
  // event itself must outlive the unload.
  Events::GameEvent* event = onSceneUnloaded;
  unload.OnCompleted([event](const engine::SceneOperation& operation) {
    if (!operation.Succeeded()) {
      engine::log::Error("SceneUnloader: scene \"{0}\" was not unloaded; its unload is not announced",
                         operation.SceneName());
      return;
    }
    event->Raise();
  });
}

}  // namespace Corvane
