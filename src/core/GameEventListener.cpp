#include "src/core/GameEventListener.h"

#include "src/core/GameEvent.h"

namespace Corvane::Events {

void GameEventListener::OnEnable() {
  for (const EventResponsePair& pair : Listeners) {
    if (GameEvent* evt = pair.Event()) evt->RegisterListener(*this);
  }
}

void GameEventListener::OnDisable() {
  for (const EventResponsePair& pair : Listeners) {
    if (GameEvent* evt = pair.Event()) evt->UnregisterListener(*this);
  }
}

void GameEventListener::OnEventRaised(const GameEvent& e) {
  // By index: the table is authored data and is not changed by its own responses.
  // A response that destroyed this listener (or its object) ends its answer: a
  // marked listener runs no further pair.
  for (std::size_t i = 0; i < Listeners.size(); ++i) {
    if (IsBeingDestroyed()) return;
    if (Listeners[i].Event() == &e) Listeners[i].Response().Invoke();
  }
}

}  // namespace Corvane::Events
