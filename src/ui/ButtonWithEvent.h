#pragma once
// ButtonWithEvent: a plain button that plays its click sound and raises one
// event (the options menu's reset confirmation, the tutorial's close control,
// the pause overlay's resume). On the button's object (see PressableButton for
// what it finds there and the press guard).
//
// OnButtonPressed, the click handler: the click sound if the object has an
// AudioPlayer, then onButtonPressed. Disable() deactivates the button's own
// object (a response: the control is gone once used).

#include "src/ui/PressableButton.h"

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::UI {

class ButtonWithEvent : public PressableButton {
 public:
  // -- Authored fields --
  Events::GameEvent* onButtonPressed = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// The click handler (above).
  void OnButtonPressed();
  /// Deactivates the button's own object.
  void Disable();

 protected:
  void OnClicked() override { OnButtonPressed(); }
};

}  // namespace Corvane::UI
