/*
 * Builds two game objects, one for the hangar music and one for the sound switch and vibrations,
 * and connects game events to their components. The order matters: create inactive, add
 * components, fill fields, bind events, then activate. The listener sits on the second object but
 * also drives the music manager on the first. The returned struct holds plain pointers to the
 * components added here.
 */
#include "src/flow/AudioHapticsInstaller.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/AudioPlayer.h"
#include "src/core/GameEventListener.h"
#include "src/core/Wiring.h"
#include "src/flow/EventVibrationController.h"
#include "src/flow/HangarMusicManager.h"
#include "src/flow/LaunchButtonVibrationController.h"
#include "src/flow/SoundToggle.h"

namespace Corvane {

using Utility::EventVibrationController;
using Utility::LaunchButtonVibrationController;

AudioHaptics InstallAudioAndHaptics(engine::Engine& engine, const AudioHapticsSetup& setup) {
  engine::AssetRegistry& assets = engine.assets();
  engine::World& world = engine.world();
  AudioHaptics a;

  engine::GameObject& musicObject = world.CreateObject("HangarMusic");
  // Kept inactive so that the timings and volume below are in place before the components wake.
  musicObject.SetActive(false);
  musicObject.AddComponent<engine::AudioSource>(setup.musicClip, 0.0f, false);
  a.musicPlayer = &musicObject.AddComponent<AudioPlayer>();
  a.music = &musicObject.AddComponent<HangarMusicManager>();
  a.music->timeBetweenLoops = setup.timeBetweenLoops;
  a.music->fadeTime = setup.fadeTime;
  a.music->maxVolume = setup.maxVolume;
  a.music->fadeStep = setup.fadeStep;

  engine::GameObject& object = world.CreateObject("AudioAndHaptics");
  object.SetActive(false);
  a.soundToggle = &object.AddComponent<SoundToggle>();
  a.launchVibration = &object.AddComponent<LaunchButtonVibrationController>();
  a.listener = &object.AddComponent<Events::GameEventListener>();
  Events::GameEventListener& listener = *a.listener;

  // One response carries two calls, so a single launch event reaches both the music and the
  // vibration.
  engine::Response launch;
  launch.Add(*a.music, CORVANE_OP(HangarMusicManager, Disable));
  launch.Add(*a.launchVibration, CORVANE_OP(LaunchButtonVibrationController, Vibrate));
  Bind(listener, EventNamed(assets, "onLaunchButtonPressed"), std::move(launch));
  Bind(listener, EventNamed(assets, "onDrillResetToHangar"), Call(*a.music, CORVANE_OP(HangarMusicManager, Enable)));
  Bind(listener, EventNamed(assets, "onSoundToggleButtonPressed"),
       Call(*a.soundToggle, CORVANE_OP(SoundToggle, ToggleSound)));
  // The kind is stored in the controller, so each entry needs its own. An event listed twice gets
  // two controllers.
  for (const EventVibration& entry : setup.eventVibrations) {
    auto& vibration = object.AddComponent<EventVibrationController>();
    vibration.type = entry.kind;
    a.eventVibrations.push_back(&vibration);
    Bind(listener, EventNamed(assets, entry.event.c_str()),
         Call(vibration, CORVANE_OP(EventVibrationController, Vibrate)));
  }

  // Activating any earlier would wake components whose fields or bindings are not yet complete.
  musicObject.SetActive(true);
  object.SetActive(true);
  return a;
}

}  // namespace Corvane
