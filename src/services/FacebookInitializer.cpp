/*
 * Brings up the social client and turns its show/hide notices into holds on game time; the
 * component keeps no state, so each method looks up what it needs when called.
 */
#include "src/services/FacebookInitializer.h"

#include "engine/log/Log.h"
#include "src/core/TimeScaleOwner.h"
#include "src/services/OnlineClientAccess.h"

namespace Corvane {

void FacebookInitializer::Awake() {
  engine::SocialClient* social = Services::ClientOf(*this, &engine::OnlineServices::social, "the social platform's start-up");
  if (social == nullptr) return;
  // Returning from this branch keeps Initialize from being called on a client that is already up.
  if (social->IsInitialized()) {
    social->ActivateApp();
    return;
  }
  social->Initialize(Services::OnMainThread(*this, &FacebookInitializer::InitCallback),
                     Services::OnMainThread(*this, &FacebookInitializer::OnHideUnity));
}

void FacebookInitializer::InitCallback() {
  engine::SocialClient* social = Services::ClientOf(*this, &engine::OnlineServices::social, "the social platform's start-up");
  if (social == nullptr) return;
  // The callback carries no result, so the client itself is asked whether initialisation
  // succeeded.
  if (social->IsInitialized()) {
    social->ActivateApp();
  } else {
    engine::log::Info("Failed to Initialize the Facebook SDK");
  }
}

void FacebookInitializer::OnHideUnity(bool isGameShown) {
  // Hold and Release must name the same request: false holds it, and a later true releases that
  // hold only.
  TimeScaleOwner& owner = TimeScaleOwner::Of(engine());
  if (isGameShown) {
    owner.Release(TimeScaleOwner::Request::SocialPlatformScreen);
  } else {
    owner.Hold(TimeScaleOwner::Request::SocialPlatformScreen);
  }
}

}  // namespace Corvane
