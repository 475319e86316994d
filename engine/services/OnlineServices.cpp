#include "engine/services/OnlineServices.h"

#include "engine/services/LocalAdvertClient.h"
#include "engine/services/LocalServices.h"

namespace engine {

OnlineServices::~OnlineServices() {
  // Newest first, as the start-up chain brings them up; each client stops and
  // joins its worker as it goes, so no completion outlives its client.
  social.reset();
  database.reset();
  cloudAuth.reset();
  gameServices.reset();
  analytics.reset();
  adverts.reset();
}

OnlineServices MakeLocalOnlineServices(Engine& /*engine*/, const ServicesConfig& config,
                                       const std::filesystem::path& dataDir) {
  OnlineServices services;
  services.adverts = std::make_unique<LocalAdvertClient>(config.advert);
  services.analytics = std::make_unique<LocalAnalyticsClient>(dataDir, config.dependencies);
  services.gameServices = std::make_unique<LocalGameServicesClient>(config.signIn);
  services.cloudAuth = std::make_unique<LocalCloudAuthClient>(config.cloudSignIn);
  services.database = std::make_unique<LocalRealtimeDatabaseClient>(dataDir, config.databaseWriteFails);
  services.social = std::make_unique<LocalSocialClient>(config.socialInitFails, config.socialAlreadyInitialized);
  return services;
}

}  // namespace engine
