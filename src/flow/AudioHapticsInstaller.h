#pragma once
// The installer of the hangar music, the sound switch and the haptic feedback of
// the game flow. The main scene, review scenes and tests install them through
// it; what differs is the AudioHapticsSetup they pass.
//
//   AudioHapticsSetup setup;
//   setup.musicClip = sounds.Get("hangar_music");
//   setup.eventVibrations = {{"onBountyClaimed", engine::HapticKind::Success}};
//   AudioHaptics audio = InstallAudioAndHaptics(engine, setup);
//
// It adds to engine:
//   - the events, found by name when another installer made them:
//     "onLaunchButtonPressed", "onDrillResetToHangar",
//     "onSoundToggleButtonPressed" and those of setup.eventVibrations;
//   - "HangarMusic": an AudioSource holding setup.musicClip (volume 0, not
//     looping: the manager loops it with its pause), an AudioPlayer and the
//     HangarMusicManager with the setup's timings; it starts enabled, so the
//     music plays from the first frame;
//   - "AudioAndHaptics": SoundToggle (the saved "SoundEnabled" choice is applied
//     when it wakes), LaunchButtonVibrationController, one
//     EventVibrationController per entry of setup.eventVibrations, and one
//     GameEventListener with the bindings:
//       onLaunchButtonPressed      -> HangarMusicManager.Disable,
//                                     LaunchButtonVibrationController.Vibrate
//       onDrillResetToHangar       -> HangarMusicManager.Enable
//       onSoundToggleButtonPressed -> SoundToggle.ToggleSound
//       each entry's event         -> EventVibrationController.Vibrate (its kind)
//
// The change of the selected drill vibrates through the hangar's own
// DrillChangeVibrationController (InstallHangar binds it). The sounds need the
// engine's Audio service and the vibrations its Haptics service; without them
// they do nothing. The new objects are made inactive and woken together at the
// end. One installation per engine.

#include "engine/audio/AudioClip.h"
#include "engine/haptics/HapticKind.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Corvane::Events {
class GameEventListener;
}

namespace Corvane::Utility {
class EventVibrationController;
class LaunchButtonVibrationController;
}  // namespace Corvane::Utility

namespace Corvane {

class AudioPlayer;
class HangarMusicManager;
class SoundToggle;

/// One event that plays a haptic kind when it is raised.
struct EventVibration {
  std::string event;
  engine::HapticKind kind = engine::HapticKind::Selection;
};

struct AudioHapticsSetup {
  /// The hangar music (none: the manager runs silent).
  engine::AudioClipPtr musicClip;
  float timeBetweenLoops = 2.0f;
  float fadeTime = 3.0f;
  float maxVolume = 0.5f;
  /// Volume per second of the fade-out at a launch: from full volume to silence in one second.
  float fadeStep = 0.5f;
  std::vector<EventVibration> eventVibrations;
};

/// What InstallAudioAndHaptics made.
struct AudioHaptics {
  AudioPlayer* musicPlayer = nullptr;
  HangarMusicManager* music = nullptr;
  SoundToggle* soundToggle = nullptr;
  Utility::LaunchButtonVibrationController* launchVibration = nullptr;
  /// In setup.eventVibrations order.
  std::vector<Utility::EventVibrationController*> eventVibrations;
  Events::GameEventListener* listener = nullptr;
};

AudioHaptics InstallAudioAndHaptics(engine::Engine& engine, const AudioHapticsSetup& setup);

}  // namespace Corvane
