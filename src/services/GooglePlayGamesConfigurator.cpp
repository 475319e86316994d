/*
 * Runs a sign-in chain in which each step starts the next: Awake configures the clients and asks
 * the platform to authenticate, OnAuthenticated trades the server code for a credential, and
 * OnCloudSignedIn logs the result. The two client pointers and the server code are the state
 * shared between the steps. A failure at one step simply starts no further step.
 */
#include "src/services/GooglePlayGamesConfigurator.h"

#include "engine/log/Log.h"
#include "src/services/OnlineClientAccess.h"

#include <utility>

namespace Corvane::Autentication {

void GooglePlayGamesConfigurator::Awake() {
  // Both clients are found before either is configured. The later callbacks use the pointers
  // without a null check, which holds because Authenticate is reached only when both are set.
  gameServices_ = Services::ClientOf(*this, &engine::OnlineServices::gameServices, "the sign-in");
  if (gameServices_ == nullptr) return;
  cloudAuth_ = Services::ClientOf(*this, &engine::OnlineServices::cloudAuth, "the sign-in");
  if (cloudAuth_ == nullptr) return;

  cloudAuth_->SetDatabaseUrl(databaseUrl);
  engine::GameServicesConfig config;
  // This request is what lets ServerAuthCode yield a code later; OnAuthenticated cannot build a
  // credential from an empty one.
  config.requestServerAuthCode = true;
  engine::log::Info("Added play games config: {}", config.ToString());
  gameServices_->SetDebugLogging(true);
  gameServices_->Initialize(config);
  engine::log::Info("Initialized play games platform");
  gameServices_->Activate();
  engine::log::Info("Activated play games platform");
  serverAuthCode_.clear();
  gameServices_->Authenticate(Services::OnMainThread(*this, &GooglePlayGamesConfigurator::OnAuthenticated));
}

void GooglePlayGamesConfigurator::OnAuthenticated(bool success, std::string reason) {
  if (!success) {
    engine::log::Error("Failed to retrieve authentication code from play games platform! Reason: {}", reason);
    return;
  }
  serverAuthCode_ = gameServices_->ServerAuthCode();
  if (serverAuthCode_.empty()) {
    engine::log::Error(
        "Signed into Play Games Services but failed to get the server auth code,\r\n"
        "                                       will not be able to sign into Firebase");
    return;
  }
  engine::log::Info("Successfully retrived authentication code from play games platform");
  engine::log::Info("Retrieved firebase instance: {}", cloudAuth_->DefaultInstance());
  // The credential's text form is logged before the sign-in call, because the credential is moved
  // away there.
  engine::Credential credential(serverAuthCode_);
  engine::log::Info("Retrieved user credential from play games platform: {}", credential.ToString());
  cloudAuth_->SignInWithCredential(std::move(credential),
                                   Services::OnMainThread(*this, &GooglePlayGamesConfigurator::OnCloudSignedIn));
}

void GooglePlayGamesConfigurator::OnCloudSignedIn(engine::SignInResult result) {
  // Cleared ahead of the switch, so the code is dropped whether the sign-in was cancelled, failed
  // or succeeded.
  serverAuthCode_.clear();
  switch (result.outcome) {
    case engine::SignInResult::Outcome::Cancelled:
      engine::log::Error("SignInWithCredentialAsync was canceled.");
      return;
    case engine::SignInResult::Outcome::Failed:
      engine::log::Error("SignInWithCredentialAsync encountered an error: {}", result.error);
      return;
    case engine::SignInResult::Outcome::Done:
      engine::log::Info("User signed in successfully: {0} ({1})", result.displayName, result.userId);
      return;
  }
}

}  // namespace Corvane::Autentication
