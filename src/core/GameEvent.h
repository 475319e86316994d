#pragma once
// GameEvent: an event channel asset. Any component holding a pointer to it can
// Raise it; every GameEventListener registered with it runs its responses at once,
// synchronously, the most recently registered listener first. Events carry no
// payload: what changed is read from the value assets and records, which store
// their new contents before they raise.
//
// Lives for the whole run in the asset registry; its listener list survives scene
// loads. Listeners register while they are enabled and unregister when disabled
// (and so before they are destroyed).
//
// Re-entrancy: a response may raise this or another event (depth first), and may
// enable, disable or destroy listeners while a raise walks the list. The walk goes
// over the listeners registered when the raise began, from the last registered
// down, and skips any that is no longer registered when its turn comes: a listener
// that unregisters itself or another one is never called again by this raise, a
// listener registered during the raise is not called by it, and every other
// listener is called exactly once. The walk never reads outside the list.
//
// A marked object answers nothing from the moment it is marked: a listener whose
// component or object has been destroyed (World::Destroy marks, the end-of-frame
// flush unregisters and frees) is skipped by every raise from then on, this one
// included, whether it was marked before the raise, by an earlier listener or by
// its own response. Destroying a listener inside its response is safe: that
// response finishes its calls (each skipped if its own target is marked), the
// listener's remaining pairs are not run, and the walk continues below it.

#include "engine/asset/Asset.h"
#include "engine/object/Weak.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Events {

class GameEventListener;

class GameEvent : public engine::Asset {
 public:
  /// Authoring flag ("log each invocation"). Raising does not consult it and
  /// writes nothing to the log; the trace records every raise when tracing is on.
  bool LogToConsole = true;

  /// The registered listeners in registration order, earliest first; each at most
  /// once. Change it through RegisterListener and UnregisterListener only.
  std::vector<engine::Weak<GameEventListener>> EventListeners;

  /// Notifies every registered listener that is not marked for destruction, the
  /// last registered first.
  void Raise();
  /// Appends listener unless it is already registered.
  void RegisterListener(GameEventListener& listener);
  /// Removes listener if it is registered (the ones after it move up).
  void UnregisterListener(GameEventListener& listener);
  bool IsRegistered(const GameEventListener& listener) const;

 private:
  std::uint64_t changes_ = 0;  // bumped by every register and unregister
};

}  // namespace Corvane::Events
