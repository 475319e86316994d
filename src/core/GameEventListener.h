#pragma once
// GameEventListener: a component carrying a table of (event, response) pairs.
// While enabled it is registered with every event its pairs name (once per event,
// however many pairs name it); when an event is raised it runs, in pair order, the
// response of every pair that names that event.
//
// Registration order is the order in which listeners become enabled: a listener
// that is disabled and enabled again moves to the end of each event's list and is
// notified first at the next raise. Unregistering happens automatically in
// OnDisable, which also runs before the object is destroyed, so an event never
// holds a listener that is gone.

#include "engine/object/Component.h"
#include "src/core/EventResponsePair.h"

#include <vector>

namespace Corvane::Events {

class GameEvent;

class GameEventListener : public engine::Component {
 public:
  /// The pairs of this listener in authored order. The same event may appear in
  /// several pairs; a pair without an event is skipped.
  std::vector<EventResponsePair> Listeners;

  /// Runs the response of every pair whose event is e, in pair order; stops once
  /// this listener is marked for destruction (a response destroyed it). Called by
  /// GameEvent::Raise, which skips marked listeners.
  void OnEventRaised(const GameEvent& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Corvane::Events
