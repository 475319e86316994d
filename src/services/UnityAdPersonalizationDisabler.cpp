/*
 * Looks up the advert client once, on waking, and clears its partner personalisation flag, or logs
 * an error when there is none.
 */
#include "src/services/UnityAdPersonalizationDisabler.h"

#include "engine/log/Log.h"
#include "src/services/AdvertClientLookup.h"

namespace Corvane {

void UnityAdPersonalizationDisabler::Awake() {
  engine::AdvertClient* client = FindAdvertClient(engine(), advertClient);
  if (client == nullptr) {
    engine::log::Error("UnityAdPersonalizationDisabler: there is no advert client; no consent to set");
    return;
  }
  client->SetPartnerPersonalizedAds(false);
}

}  // namespace Corvane
