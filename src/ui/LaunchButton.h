#pragma once
// LaunchButton: the hangar's launch button. It sends the selected drill on its
// mission by raising onLaunchButtonPressed (answered by the mission cycle's
// launch). On the button's object (see PressableButton for what it finds there
// and the press guard).
//
// Shown only for an unlocked drill: Refresh() shows the image and label, and
// makes the button interactable, exactly when the selected drill is unlocked;
// with a locked drill, or none, both are hidden and the button is not
// interactable. Refresh is the response to every change the drill's state can
// follow: onSelectedDrillChanged (through OnSelectedDrillChanged), onDrillUnlocked
// and the game reset. A locked drill is never launched: the press is refused
// (one log line, nothing raised) unless the button can be pressed and the
// selected drill is unlocked at that moment.
//
// Refresh also runs on the button's first frame, so it is right whatever order
// the hangar's components start in.
//
// Enable() brings the button back after a mission (it is the same as Refresh,
// so it never shows for a locked drill); Disable() hides it (at launch, so a
// second press cannot launch again).

#include "src/ui/PressableButton.h"

namespace Corvane::Data {
class SelectedDrill;
}

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::UI {

class LaunchButton : public PressableButton {
 public:
  // -- Authored fields --
  Data::SelectedDrill* selectedDrill = nullptr;
  Events::GameEvent* onLaunchButtonPressed = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Response to onSelectedDrillChanged: Refresh().
  void OnSelectedDrillChanged() { Refresh(); }
  /// Shows the button for an unlocked drill and hides it otherwise (above).
  void Refresh();
  /// The click handler: the click sound, then onLaunchButtonPressed, when the
  /// button can be pressed and the selected drill is unlocked.
  void OnLaunchButtonPressed();
  /// Shows the button again as the selected drill allows (Refresh).
  void Enable() { Refresh(); }
  /// Hides the button and makes it not interactable.
  void Disable() { Offer(false); }

 protected:
  void Start() override { Refresh(); }
  void OnClicked() override { OnLaunchButtonPressed(); }

 private:
  bool SelectedDrillUnlocked() const;
};

}  // namespace Corvane::UI
