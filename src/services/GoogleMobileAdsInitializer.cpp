/*
 * Initialises the advert client if there is one, then raises the event that lets the start-up go
 * on; the two steps are independent, so a missing client does not hold back the event.
 */
#include "src/services/GoogleMobileAdsInitializer.h"

#include "engine/log/Log.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"
#include "src/services/AdvertClientLookup.h"

namespace Corvane {

void GoogleMobileAdsInitializer::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("onGoogleMobileAdsInitialized", onGoogleMobileAdsInitialized);
}

void GoogleMobileAdsInitializer::Start() {
  if (engine::AdvertClient* client = FindAdvertClient(engine(), advertClient)) {
    client->Initialize(appId);
    engine::log::Info("Advert client initialised (app id: {0})", appId.empty() ? "not set" : "set");
  } else {
    engine::log::Error("GoogleMobileAdsInitializer: there is no advert client; the game starts without adverts");
  }
  // By now the client may already be initialised; a missing event reference only prevents the
  // announcement.
  if (!ReferencePresent(*this, onGoogleMobileAdsInitialized, "onGoogleMobileAdsInitialized",
                        "the announcement that the advert client started")) {
    return;
  }
  onGoogleMobileAdsInitialized->Raise();
}

}  // namespace Corvane
