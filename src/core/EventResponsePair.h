#pragma once
// EventResponsePair: one row of a listener's table, an event and the response to
// run when it is raised. A plain record authored inside a GameEventListener.

#include "engine/event/Response.h"

namespace Corvane::Events {

class GameEvent;

class EventResponsePair {
 public:
  EventResponsePair() = default;
  EventResponsePair(GameEvent* evt, engine::Response response) : event_(evt), response_(std::move(response)) {}

  /// The event this pair answers; may be empty (the pair is then never used).
  GameEvent* Event() const { return event_; }
  /// The calls to run when the event is raised.
  const engine::Response& Response() const { return response_; }

 private:
  GameEvent* event_ = nullptr;  // assets live for the whole run
  engine::Response response_;
};

}  // namespace Corvane::Events
