#pragma once
// OnlineServices: the outside clients of one run, as one engine service, so the
// game's components find them by interface (engine.FindService<OnlineServices>()
// ->adverts). MakeLocalOnlineServices gives the local stand-ins
// (LocalServices.h); a build with real SDKs would fill the same members with
// their clients and change nothing in the game.
//
// Lifetime: added after the MainThreadQueue (so destroyed before it). Its
// destructor destroys the clients, each of which stops and joins its worker
// first: no completion runs once the service is gone, and none is left hanging.

#include "engine/services/AdvertClient.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/ServicesConfig.h"
#include "engine/services/SignInClients.h"

#include <filesystem>
#include <memory>

namespace engine {

class Engine;

struct OnlineServices {
  std::unique_ptr<AdvertClient> adverts;
  std::unique_ptr<AnalyticsClient> analytics;
  std::unique_ptr<GameServicesClient> gameServices;
  std::unique_ptr<CloudAuthClient> cloudAuth;
  std::unique_ptr<RealtimeDatabaseClient> database;
  std::unique_ptr<SocialClient> social;

  OnlineServices() = default;
  OnlineServices(OnlineServices&&) = default;
  OnlineServices& operator=(OnlineServices&&) = default;
  /// Destroys the clients newest first (social, database, ..., adverts).
  ~OnlineServices();
};

/// The local stand-ins with the outcomes config chooses; files (analytics.jsonl,
/// cloud_database.json) go to dataDir.
OnlineServices MakeLocalOnlineServices(Engine& engine, const ServicesConfig& config,
                                       const std::filesystem::path& dataDir);

}  // namespace engine
