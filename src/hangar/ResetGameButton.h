#pragma once
// ResetGameButton: the hangar options' button that asks for the game reset
// (GameResetter). On the button's object, next to its Image; the button's
// click handler calls OnResetGameButtonPressed.
//
// Enable() / Disable() show and hide it: the Image on its own object and the
// first Label among its children. While hidden the button is not there for the
// player, so a press that still reaches OnResetGameButtonPressed (a scripted
// press, a stale controller focus) is refused with one log line and nothing is
// raised.
//
// In the global namespace, as the hangar's other menu buttons.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Events {
class GameEvent;
}

class ResetGameButton : public engine::Component {
 public:
  // -- Authored fields --
  Corvane::Events::GameEvent* onResetGameButtonPressed = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// The click handler: raises onResetGameButtonPressed while the button is shown.
  void OnResetGameButtonPressed();
  void Enable() { SetShown(true); }
  void Disable() { SetShown(false); }
  /// True while the image is enabled on an active object.
  bool Shown() const;

 private:
  void SetShown(bool shown);
};
