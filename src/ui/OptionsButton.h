#pragma once
// OptionsButton: opens and closes the hangar's options menu (the sound switch
// and the game reset). On the button's object (see PressableButton for what it
// finds there and the press guard).
//
// OnOptionsButtonPressed, the click handler, in this order: showingOptions is
// inverted; the click sound; onEnableOptionsMenu if the menu is now to be shown,
// else onDisableOptionsMenu. showingOptions starts false, so the first press
// shows the menu and the second hides it.
//
// CloseOptions() hides the menu if it is shown (onDisableOptionsMenu, no sound):
// a response for anything that leaves the hangar with the menu open (the launch,
// the reset), so the next press opens it again.
// Enable() / Disable() show and hide the button (its image and label).

#include "src/ui/PressableButton.h"

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::UI {

class OptionsButton : public PressableButton {
 public:
  // -- Authored fields --
  Events::GameEvent* onEnableOptionsMenu = nullptr;
  Events::GameEvent* onDisableOptionsMenu = nullptr;
  /// Whether the menu is shown; false at creation.
  bool showingOptions = false;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// The click handler (above).
  void OnOptionsButtonPressed();
  /// Hides the menu if it is shown (above).
  void CloseOptions();
  void Enable() { SetImageAndTextShown(true); }
  void Disable() { SetImageAndTextShown(false); }

 protected:
  void OnClicked() override { OnOptionsButtonPressed(); }

 private:
  void Announce();
};

}  // namespace Corvane::UI
