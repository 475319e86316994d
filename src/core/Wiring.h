#pragma once
// Wiring helpers for installers: a response call names its operation as
// "Component.Operation", which is how the binding table (deepbore-tool wiring)
// and the trace show who answers an event.
//
//   engine::Response response;
//   response.Add(generator, CORVANE_OP(LevelSectionGenerator, GenerateSection));
//   Corvane::Bind(listener, onGenerateNewLevelSection, std::move(response));

#include "engine/asset/AssetRegistry.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"

#include <functional>
#include <string>
#include <utility>

/// The member operation and its "Type.Operation" label, for engine::Response::Add.
#define CORVANE_OP(Type, Operation) &Type::Operation, #Type "." #Operation

namespace Corvane {

/// The asset of that name and type when another installer made it already (the
/// subsystems share events and values by name), else a new one set up by author.
template <class T>
T* FindOrCreate(engine::AssetRegistry& assets, const char* name, const std::function<void(T&)>& author = {}) {
  if (auto* existing = assets.Find<T>(name)) return existing;
  return &assets.Create<T>(name, author);
}

/// The event of that name, shared with any installer that made it first.
inline Events::GameEvent* EventNamed(engine::AssetRegistry& assets, const char* name) {
  return FindOrCreate<Events::GameEvent>(assets, name);
}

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
