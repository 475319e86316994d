#pragma once
// DoubleBountyButton: the mission-end screen's "double the bounty" button. It
// sits beside an engine::Button on the same object (required) and raises
// onDoubleBountyButtonPressed when that button is clicked, which the advert
// scene answers with RewardedAdManager.ShowAd(false).
//
// A click counts only while the button can be seen and pressed: interactable,
// enabled on an active object, and under a canvas that is shown. So a hidden
// screen, or a button switched off while an advert is in progress, never asks
// for an advert. The click listener is added while this component is enabled.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

namespace engine {
class Button;
}

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::Monetization {

class DoubleBountyButton : public engine::Component {
 public:
  // -- Authored fields --
  Events::GameEvent* onDoubleBountyButtonPressed = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Raises onDoubleBountyButtonPressed if the button can be pressed (above).
  void OnButtonPressed();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Pressable() const;

  engine::Weak<engine::Button> button_;
  int listener_ = 0;
};

}  // namespace Corvane::Monetization
