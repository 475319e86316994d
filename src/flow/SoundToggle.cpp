/*
 * Carries the sound choice from the preference store to the master volume on Awake, and back on
 * each toggle.
 */
#include "src/flow/SoundToggle.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace Corvane {

void SoundToggle::Awake() {
  auto* audio = engine().FindService<engine::Audio>();
  if (audio == nullptr) return;
  const bool soundOn = engine().prefs().GetInt(SoundEnabledKey, 1) != 0;
  audio->SetMasterVolume(soundOn ? 1.0f : 0.0f);
}

void SoundToggle::ToggleSound() {
  auto* audio = engine().FindService<engine::Audio>();
  if (audio == nullptr) return;
  // The live volume decides, not the stored key: at 0.5 this is true, so the toggle goes to full.
  const bool soundOn = audio->MasterVolume() != 1.0f;
  audio->SetMasterVolume(soundOn ? 1.0f : 0.0f);
  engine::PreferenceStore& store = engine().prefs();
  store.SetInt(SoundEnabledKey, soundOn ? 1 : 0);
  store.RequestSave();
}

}  // namespace Corvane
