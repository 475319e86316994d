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

namespace {

/// HangarDrillMover::IsSliding without its list in the usual frame: the first
/// mover decides unless it is on its way out (a carousel slide's, just ended).
bool StillMoving(const engine::GameObject& object) {
  const HangarDrillMover* first = object.GetComponent<HangarDrillMover>();
  if (first == nullptr) return false;
  if (!first->IsBeingDestroyed()) return true;
  return HangarDrillMover::IsSliding(object);
}

}  // namespace

void ReachedStartPositionEvent::Update() {
  if (raised_ || StillMoving(gameObject())) return;
  raised_ = true;
  world().Destroy(this);
  if (ReferencePresent(*this, onReachedStartPosition, "onReachedStartPosition", "announcing the arrival")) {
    onReachedStartPosition->Raise();
  }
}

}  // namespace Corvane
