#pragma once
// How the service components reach their outside client and get its answers
// back onto the main thread.
//
//   ClientOf(*this, &engine::OnlineServices::social, "the social platform's start-up")
//     the engine's client of that kind, or nullptr after one error line naming the
//     component and what is skipped (no OnlineServices service, no client of that
//     kind, or no MainThreadQueue to bring its answers back).
//   OnMainThread(*this, &Component::Operation)
//     a completion for the client: called on any thread, it only posts the call to
//     the engine's MainThreadQueue; the call runs there at the next frame's start
//     if the component is still alive (and not being destroyed), and is dropped
//     otherwise. Nothing of the
//     game is touched on the client's thread, not even the log.

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/OnlineServices.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Corvane::Services {

/// The engine's client of one kind (see above), or nullptr after one error line.
template <class Client>
Client* ClientOf(const engine::Component& owner, std::unique_ptr<Client> engine::OnlineServices::*member,
                 std::string_view skipped) {
  engine::Engine& engine = owner.engine();
  const engine::OnlineServices* services = engine.FindService<engine::OnlineServices>();
  Client* client = services != nullptr ? (services->*member).get() : nullptr;
  if (client != nullptr && engine.FindService<engine::MainThreadQueue>() != nullptr) return client;
  engine::log::Error("object \"{}\", component {}: {}; {} is skipped", owner.gameObject().Name(), engine::TypeName(owner),
                     services == nullptr  ? "the engine has no online services"
                     : client == nullptr  ? "the online services have no client for it"
                                          : "the engine has no main thread queue",
                     skipped);
  return nullptr;
}

/// A completion that runs (owner.*operation)(arguments...) on the main thread,
/// or not at all once owner is gone. ClientOf must have found the queue.
template <class T, class... Args>
std::function<void(Args...)> OnMainThread(T& owner, void (T::*operation)(Args...)) {
  engine::MainThreadQueue& queue = *owner.engine().template FindService<engine::MainThreadQueue>();
  return [&queue, target = engine::Weak<T>(&owner), operation](Args... arguments) {
    queue.Post([target, operation, ... values = std::decay_t<Args>(std::move(arguments))]() mutable {
      T* alive = target.Get();
      if (alive != nullptr && !alive->IsBeingDestroyed()) (alive->*operation)(std::move(values)...);
    });
  };
}

}  // namespace Corvane::Services
