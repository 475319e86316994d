/*
 * Raises the sound switch's event, then redraws the icon from the engine's master volume, so no
 * on/off flag is kept here.
 */
#include "src/ui/SoundToggleButton.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"

namespace Corvane::UI {

void SoundToggleButton::ValidateReferences(engine::ReferenceCheck& check) const {
  PressableButton::ValidateReferences(check);
  check.Require("soundOnSprite", soundOnSprite.get());
  check.Require("soundOffSprite", soundOffSprite.get());
  check.Require("onSoundToggleButtonPressed", onSoundToggleButtonPressed);
}

void SoundToggleButton::OnSoungToggleButtonPressed() {
  if (!AcceptPress("SoundToggleButton")) return;
  if (!ReferencePresent(*this, onSoundToggleButtonPressed, "onSoundToggleButtonPressed", "the sound switch")) return;
  // Comes before UpdateIcon, which reads the volume: drawn earlier, the icon would show the state
  // from before the press.
  onSoundToggleButtonPressed->Raise();
  PlayClick();
  UpdateIcon();
}

void SoundToggleButton::UpdateIcon() {
  engine::Image* image = GetImage();
  if (!ReferencePresent(*this, image, "image", "the sound icon")) return;
  const engine::Audio* audio = engine().FindService<engine::Audio>();
  // An exact comparison: a volume of 0.5 shows the off icon, as 0 does.
  const bool soundOn = audio == nullptr || audio->MasterVolume() == 1.0f;
  image->SetSprite(soundOn ? soundOnSprite : soundOffSprite);
}

}  // namespace Corvane::UI
