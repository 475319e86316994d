#pragma once
// GoogleMobileAdsInitializer: starts the advert client before the rest of the
// game loads. One in "AdManagerScene" (object "AdManager"). On its first frame it
// initialises the client (advertClient, else the engine's OnlineServices adverts)
// with appId, then raises onGoogleMobileAdsInitialized at once, without waiting
// for the client to finish; the start-up loads the remaining scenes on that event.
//
// The event is raised in every case: without a client it logs one error line
// first, so the start-up never stalls on adverts. The app id itself is never
// logged, only whether one is set:
//   "Advert client initialised (app id: set)"   (or "not set")
// Then idle for the rest of the run.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <string>

namespace engine {
class AdvertClient;
}

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class GoogleMobileAdsInitializer : public engine::Component {
 public:
  // -- Authored fields --
  Events::GameEvent* onGoogleMobileAdsInitialized = nullptr;
  /// The advert network's identifier of this application (a setting).
  std::string appId;
  /// The client; null: the engine's OnlineServices adverts.
  engine::AdvertClient* advertClient = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

 protected:
  void Start() override;
};

}  // namespace Corvane
