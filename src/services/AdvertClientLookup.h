#pragma once
// Which advert client a component of the advert scene talks to: the one its
// authored field names (tests, tools), else the engine's OnlineServices adverts
// (the run's client: the local stand-in, or a real network's behind the same
// interface). Null when neither exists; each caller says what it then skips.

#include "engine/core/Engine.h"
#include "engine/services/AdvertClient.h"
#include "engine/services/OnlineServices.h"

namespace Corvane {

inline engine::AdvertClient* FindAdvertClient(const engine::Engine& engine, engine::AdvertClient* authored) {
  if (authored != nullptr) return authored;
  const auto* services = engine.FindService<engine::OnlineServices>();
  return services != nullptr ? services->adverts.get() : nullptr;
}

}  // namespace Corvane
