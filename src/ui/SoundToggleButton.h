#pragma once
// SoundToggleButton: the options menu's sound switch. Pressed, it raises
// onSoundToggleButtonPressed, answered by the sound toggle that switches the
// engine's master volume between 1 and 0, and shows the new state. On the
// button's object (see PressableButton for what it finds there and the press
// guard).
//
// OnSoungToggleButtonPressed (the click handler; the name is kept as the scene
// binds it), in this order: onSoundToggleButtonPressed; the click sound (not
// heard when the sound has just been switched off); UpdateIcon().
//
// UpdateIcon(): the Image's sprite <- soundOnSprite when the master volume is
// exactly 1, else soundOffSprite. It also runs on the first frame, so a sound
// switched off in an earlier run shows the "off" icon from the start. Without
// the engine's Audio service the sound counts as on.
//
// Enable() / Disable() show and hide the button.

#include "engine/render/Sprite.h"
#include "src/ui/PressableButton.h"

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::UI {

class SoundToggleButton : public PressableButton {
 public:
  // -- Authored fields --
  engine::SpritePtr soundOnSprite;
  engine::SpritePtr soundOffSprite;
  Events::GameEvent* onSoundToggleButtonPressed = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// The click handler (above).
  void OnSoungToggleButtonPressed();
  /// Shows the icon of the master volume's state (above).
  void UpdateIcon();
  void Enable() { SetImageAndTextShown(true); }
  void Disable() { SetImageAndTextShown(false); }

 protected:
  void Start() override { UpdateIcon(); }
  void OnClicked() override { OnSoungToggleButtonPressed(); }
};

}  // namespace Corvane::UI
