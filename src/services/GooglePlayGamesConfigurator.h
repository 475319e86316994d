#pragma once
// GooglePlayGamesConfigurator: signs the player in to the platform's game
// services and then, with the server authorisation code that sign-in yields, to
// the cloud authentication service. One in "FirebaseServicesScene" (object
// "FirebaseServices"); nothing in the game reads its outcome, which is only
// logged.
//
// On creation (Awake), once per run:
//   1. sets the cloud client's realtime-database address (databaseUrl);
//   2. builds the game-services configuration with a server code request and
//      logs "Added play games config: " + its text form (never a secret);
//   3. switches on the game-services client's debug logging, initialises it
//      ("Initialized play games platform"), activates it as the player-account
//      platform ("Activated play games platform");
//   4. clears the kept code and asks the platform to authenticate the player.
// OnAuthenticated (main thread, the platform's answer):
//   - refused: error "Failed to retrieve authentication code from play games
//     platform! Reason: " + reason. Stop.
//   - no server code: the two-line error ("... server auth code,", CR LF, 39
//     spaces, "will not be able to sign into Firebase"). Stop.
//   - else "Successfully retrived authentication code from play games platform",
//     "Retrieved firebase instance: " + the authentication instance's text form,
//     "Retrieved user credential from play games platform: " + the credential's
//     text form, then the cloud sign-in with that credential.
// OnCloudSignedIn (main thread): cancelled -> error "SignInWithCredentialAsync
// was canceled."; failed -> error "SignInWithCredentialAsync encountered an
// error: " + the error; done -> "User signed in successfully: {name} ({id})".
// Every failure ends the sign-in for the run; nothing is retried. The server
// code is kept only until the cloud sign-in has answered and never logged.
//
// Without a game-services or a cloud client (or the main thread queue): one
// error line and nothing else. An answer that arrives after the component is
// gone is dropped.

#include "engine/object/Component.h"
#include "engine/services/SignInClients.h"

#include <string>

namespace Corvane::Autentication {

class GooglePlayGamesConfigurator : public engine::Component {
 public:
  /// The cloud realtime database's address (a setting; ServiceSettings).
  std::string databaseUrl;

  void Awake() override;
  /// Main thread: the platform's sign-in answer.
  void OnAuthenticated(bool success, std::string reason);
  /// Main thread: the cloud sign-in's answer.
  void OnCloudSignedIn(engine::SignInResult result);

  /// The code kept for the cloud sign-in (empty outside it).
  const std::string& ServerAuthCode() const { return serverAuthCode_; }

 private:
  engine::GameServicesClient* gameServices_ = nullptr;
  engine::CloudAuthClient* cloudAuth_ = nullptr;
  std::string serverAuthCode_;
};

}  // namespace Corvane::Autentication
