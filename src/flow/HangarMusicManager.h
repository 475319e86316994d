#pragma once
// HangarMusicManager: the hangar's music, played in a loop with fades while the
// player is in the hangar and faded out when the player leaves it. One in the
// main scene; its object also carries an AudioPlayer whose AudioSource holds the
// music clip (the player is found on Awake, or at first use).
//
// It starts enabled, so the music plays from the moment the scene has loaded.
//
// When enabled (OnEnable): clipLength <- the clip's length, the clip plays from
// its beginning, timer <- timeBetweenLoops.
//
// Every frame while enabled, with p the playback position:
//   - playing: p < fadeTime           -> volume = maxVolume * p / fadeTime       (fade in)
//              p > clipLength-fadeTime -> volume = maxVolume * (clipLength-p) / fadeTime (fade out)
//              otherwise the volume keeps what the fade-in last wrote;
//     with no positive fadeTime there are no fade windows: volume = maxVolume;
//   - not playing (the clip has ended): timer -= deltaTime; below 0 the clip
//     plays again and timer <- timeBetweenLoops (the pause counts from the end).
//
// Responses:
//   Enable()  (the return to the hangar): enables the component; when it was
//             disabled the music starts again from its beginning. While a
//             fade-out still runs the component is enabled, so this does nothing.
//   Disable() (onLaunchButtonPressed): starts a fade-out, a frame-stepped
//             routine: while the volume is above 0 it is lowered by
//             fadeStep * deltaTime, one step a frame (after that frame's Update,
//             which may rewrite it inside a fade window); then playback stops and
//             the component is disabled. A fadeStep of 0 or less would never
//             lower the volume: the music then stops at once. Two Disables run two
//             fade-outs (twice as fast); both end.
//
// An AudioPlayer missing at run time is one error line and the music is skipped.

#include "engine/object/Component.h"
#include "engine/object/Weak.h"
#include "engine/routine/Routine.h"

namespace Corvane {

class AudioPlayer;

class HangarMusicManager : public engine::Component {
 public:
  // -- Authored fields --
  /// Seconds of silence before the clip plays again.
  float timeBetweenLoops = 2.0f;
  /// Seconds at each end of the clip over which it fades in and out.
  float fadeTime = 3.0f;
  /// The music's full volume.
  float maxVolume = 0.5f;
  /// Volume per second taken off by the fade-out after the player leaves.
  float fadeStep = 0.0f;

  void Enable() { SetEnabled(true); }
  void Disable();

  /// The clip length read when last enabled, seconds.
  float ClipLength() const { return clipLength_; }
  /// The countdown of the pause between two plays, seconds.
  float Timer() const { return timer_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  /// The player on this object (found again when gone); reports when none.
  AudioPlayer* Player();
  engine::Routine FadeOut();

  engine::Weak<AudioPlayer> audioPlayer_;
  float clipLength_ = 0.0f;
  float timer_ = 0.0f;
};

}  // namespace Corvane
