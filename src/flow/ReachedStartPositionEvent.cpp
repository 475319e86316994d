#include "src/flow/ReachedStartPositionEvent.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"
#include "src/hangar/HangarDrillMover.h"

namespace Corvane {

bool ReachedStartPositionEvent::IsWatching(const engine::GameObject& object) {
  for (const ReachedStartPositionEvent* watcher : object.GetComponents<ReachedStartPositionEvent>()) {
    if (!watcher->IsBeingDestroyed() && !watcher->raised_) return true;
  }
  return false;
}

void ReachedStartPositionEvent::Update() {
  if (raised_ || HangarDrillMover::IsSliding(gameObject())) return;
  raised_ = true;
  world().Destroy(this);
  if (ReferencePresent(*this, onReachedStartPosition, "onReachedStartPosition", "announcing the arrival")) {
    onReachedStartPosition->Raise();
  }
}

}  // namespace Corvane
