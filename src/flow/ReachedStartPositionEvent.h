#pragma once
// ReachedStartPositionEvent: the launch's arrival watcher, added to the moving
// drill by MissionStartDrillMover next to its HangarDrillMover (never authored).
// Every frame: while the drill carries a mover that is still sliding, nothing;
// otherwise it raises the event given by SetEvent, once, and removes itself.

#include "engine/object/Component.h"

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class ReachedStartPositionEvent : public engine::Component {
 public:
  Events::GameEvent* onReachedStartPosition = nullptr;

  void SetEvent(Events::GameEvent* onReachedStartPositionEvent) { onReachedStartPosition = onReachedStartPositionEvent; }

  /// True while object carries a watcher that has not yet announced the arrival.
  static bool IsWatching(const engine::GameObject& object);

 protected:
  void Update() override;

 private:
  bool raised_ = false;
};

}  // namespace Corvane
