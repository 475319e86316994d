#pragma once
// ClaimButton: the shared part of the two buttons that claim money
// (ClaimBountyButton on the mission-end screen, ClaimOfflineIncomeButton in the
// offline income panel). On the button's object, beside an engine::Button and
// its Image (and, for a click sound, an AudioSource with an AudioPlayer); as a
// PressableButton it listens to the Button's clicks while enabled.
//
// A claim is made once per showing of its screen. A press raises the claim event
// only when all of these hold, else it is refused with one information line and
// nothing changes:
//   - the player can press the button (PressableButton's guard): a hidden
//     screen or a greyed-out button never claims, by any input path;
//   - no rewarded advert is in progress (isAdvertInProgress, the advert scene's
//     flag; unset means no advert can be running): the advert's own claim comes
//     with its reward;
//   - nothing has been claimed since the screen was last armed.
// The first accepted press disarms the button, so a second press before the
// screen hides does nothing. Arm() makes it ready again: the scene binds it to
// the event that shows the screen. Disarm() marks the claim as made elsewhere
// (the doubled claim after an advert): the scene binds it to the event that
// announces that claim. A new button starts armed.

#include "engine/object/ReferenceCheck.h"
#include "src/ui/PressableButton.h"

#include <string_view>

namespace Corvane::Data {
class BoolVariable;
}

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::UI {

class ClaimButton : public PressableButton {
 public:
  // -- Authored fields --
  /// True while a rewarded advert is on screen; may be unset.
  Data::BoolVariable* isAdvertInProgress = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Ready for the next claim (bind to the event that shows the screen).
  void Arm() { claimed_ = false; }
  /// Takes the claim as made (bind to the event of a claim made elsewhere).
  void Disarm() { claimed_ = true; }
  /// True from a claim until the next Arm().
  bool Claimed() const { return claimed_; }

 protected:
  /// Runs the checks above for the named click handler; on success disarms,
  /// plays the click and raises ClaimEvent(). Returns whether it raised.
  bool Claim(std::string_view handler);
  virtual Events::GameEvent* ClaimEvent() const = 0;
  virtual std::string_view ClaimEventField() const = 0;

 private:
  bool claimed_ = false;
};

}  // namespace Corvane::UI
