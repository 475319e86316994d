#pragma once
// AudioPlayer: the one way the game plays sound. It sits beside an engine
// AudioSource on the same object and keeps its users (the hangar music, the
// drill's interaction sounds, the buttons' clicks) free of the engine's audio
// interface; one player can serve several clips in turn.
//
//   auto& speaker = world.CreateObject("ClickSpeaker");
//   speaker.AddComponent<engine::AudioSource>();    // looping, volume: authored here
//   auto& click = speaker.AddComponent<Corvane::AudioPlayer>();
//   click.SetClip(sounds.Get("button_click"));
//   click.Play();
//
// The source is taken from the player's own object on Awake; the player keeps no
// other state, so everything it reads and changes is the source's:
//   - SetClip makes a clip the source's clip. A playing clip stops: SetClip then
//     Play plays the new clip, and a user sharing one player for several clips
//     cuts off the one still playing when it sets and plays the next.
//   - Play plays the clip from its beginning, restarting it if it is playing.
//   - SetVolume sets the volume; LowerVolume(amount) sets it to the current
//     volume minus amount. The source keeps its volume in 0..1, so lowering by
//     more than is left gives 0 (and a negative amount raises it, up to 1).
//   - The readings (IsPlaying, PlaybackPosition, ClipLength, CurrentVolume) are
//     the source's, in seconds and 0..1.
//
// An object with an AudioPlayer but no AudioSource is an authoring fault: the
// scene is refused when it is built (ValidateReferences). At run time, if the
// source is not there (destroyed since, or the player was added at run time
// before its source), the player looks for one on its object again; without one
// its operations do nothing and its readings are false and 0, with one error
// line for the player until it finds a source again (fades call it every frame).
// What the engine refuses (Play without a clip, on a disabled source or an
// inactive object) is logged by the source.
//
// Play, Stop and the other operations are responses; main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

namespace engine {
class AudioSource;
}

namespace Corvane {

class AudioPlayer : public engine::Component {
 public:
  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Whether the source is playing (also while its clip waits to start).
  bool IsPlaying() const;
  /// The position in the current clip, seconds; 0 when stopped.
  float PlaybackPosition() const;
  /// The length of the source's current clip, seconds; 0 without a clip.
  float ClipLength() const;
  /// The source's volume, 0..1.
  float CurrentVolume() const;

  /// Makes clip the source's clip (a playing clip stops).
  void SetClip(engine::AudioClipPtr clip);
  /// Sets the source's volume (kept in 0..1 by the source).
  void SetVolume(float volume);
  /// Sets the volume to the current volume minus amount (kept in 0..1).
  void LowerVolume(float amount);
  /// Plays the current clip from its beginning, restarting it if it is playing.
  void Play();
  /// Stops playback.
  void Stop();

 protected:
  void Awake() override;

 private:
  /// The source on this object: the one taken on Awake, else one found now;
  /// nullptr (reported once) when there is none.
  engine::AudioSource* Source();
  /// The source for a reading: as Source(), but reports nothing.
  engine::AudioSource* SourceForReading() const;

  engine::Weak<engine::AudioSource> audioSource;
  bool reportedMissing_ = false;
};

}  // namespace Corvane
