#pragma once
// UnityAdPersonalizationDisabler: switches off personalised adverts for the
// partner video network that the advert client mediates (its consent flag under
// the General Data Protection Regulation), on every run; nothing in the game
// switches them on. One in "AdManagerScene" (object "AdManager").
//
// It acts when it wakes (Awake), before the first frame of anything in the
// scene: so the consent is off before the client is initialised and before the
// rewarded advert manager asks for its first video, whatever order their first
// frames run in. Without a client: one error line, nothing else.

#include "engine/object/Component.h"

namespace engine {
class AdvertClient;
}

namespace Corvane {

class UnityAdPersonalizationDisabler : public engine::Component {
 public:
  /// The client; null: the engine's OnlineServices adverts.
  engine::AdvertClient* advertClient = nullptr;

 protected:
  void Awake() override;
};

}  // namespace Corvane
