#pragma once
// Wiring helpers for installers: a response call names its operation as
// "Component.Operation", which is how the binding table (deepbore-tool wiring)
// and the trace show who answers an event.
//
//   engine::Response response;
//   response.Add(generator, CORVANE_OP(LevelSectionGenerator, GenerateSection));
//   Corvane::Bind(listener, onGenerateNewLevelSection, std::move(response));

#include "src/core/GameEventListener.h"

#include <utility>

/// The member operation and its "Type.Operation" label, for engine::Response::Add.
#define CORVANE_OP(Type, Operation) &Type::Operation, #Type "." #Operation

namespace Corvane {

/// Adds the pair (event, response) to listener's table.
inline void Bind(Events::GameEventListener& listener, Events::GameEvent* event, engine::Response response) {
  listener.Listeners.emplace_back(event, std::move(response));
}

/// A response of one labelled call: Call(generator, CORVANE_OP(LevelSectionGenerator, GenerateSection)).
template <class T>
engine::Response Call(T& target, void (T::*operation)(), std::string label) {
  engine::Response response;
  response.Add(target, operation, std::move(label));
  return response;
}

}  // namespace Corvane
