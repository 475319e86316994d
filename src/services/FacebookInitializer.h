#pragma once
// FacebookInitializer: starts the social-platform client, reports the
// application's activation to it and pauses the game while the platform's own
// screens cover it. One in "FacebookServicesScene" (object "FacebookServices",
// InstallFacebookServicesScene).
//
// On creation (Awake), once per run: when the client is initialised already, it
// reports an activation and is done; otherwise it initialises the client with
// InitCallback and OnHideUnity as its two callbacks. Both come back on the main
// thread (through the MainThreadQueue), never on the client's own:
//   InitCallback(): initialised now -> reports an activation; otherwise the
//     info line "Failed to Initialize the Facebook SDK" (nothing retried).
//   OnHideUnity(isGameShown): covered -> asks the TimeScaleOwner to stop the
//     game's time (Request::SocialPlatformScreen), shown -> lets go of that
//     request. The time runs again only once the pause overlay has let go too,
//     so the platform's screen closing never resumes a game the player paused.
// Without a social client (or the main thread queue): one error line and nothing
// else. A callback that arrives after the component is gone is dropped.

#include "engine/object/Component.h"

namespace Corvane {

class FacebookInitializer : public engine::Component {
 public:
  void Awake() override;
  void InitCallback();
  void OnHideUnity(bool isGameShown);
};

}  // namespace Corvane
