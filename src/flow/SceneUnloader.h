#pragma once
// SceneUnloader: unloads one named scene on request (Unload, an event's
// response) and, when onSceneUnloaded is set, announces it once the unload has
// completed. The splash scene carries one with its own name, bound to
// "onUnloadSplashScene": the completion uses only the event it holds, so the
// component may sit in the very scene it removes.
//
// A name the game does not have, or a scene that is not loaded, fails the
// unload (the scene manager logs it); onSceneUnloaded is then not raised.

#include "engine/object/Component.h"

#include <string>

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class SceneUnloader : public engine::Component {
 public:
  std::string sceneName;
  /// Optional: raised when the scene has been unloaded.
  Events::GameEvent* onSceneUnloaded = nullptr;

  /// Begins unloading sceneName asynchronously; it completes on a later frame.
  void Unload();
};

}  // namespace Corvane
