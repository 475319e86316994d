#pragma once
// SoundLibrary: every sound of the game, generated in memory at start-up.
//
// The game makes one library when it starts (before the first scene is built)
// and keeps it for the whole run; scene builders and components look clips up
// by name and hand them to AudioSources, which share them (AudioClipPtr), so a
// clip stays valid even if a holder outlives the library.
//
//   Corvane::Content::SoundLibrary sounds;
//   source.SetClip(sounds.Get("mineral_pickup"));
//
// The clips, all mono 44.1 kHz float PCM:
//   button_click     60 ms   a soft "tok" for every button
//   mineral_pickup  420 ms   a two-note chime
//   trap_hit        330 ms   a mine's trigger: clank, rattle, falling alarm
//   block_break     260 ms   crunching rock
//   explosion       800 ms   the blast after a trap hit
//   hangar_music     48 s    the hangar's chiptune loop (HangarMusic.h); the
//                            game fades it in and out and restarts it
// Recipes are in SoundEffects.h and HangarMusic.h.
//
// Building is deterministic: the same samples on every run. Every sound is then
// mastered: the effects to one loudness (kEffectLoudness, measured over their
// loudest 100 ms, see Loudness.h) and the music to a quieter kMusicLoudness
// (over 3 s windows) so it sits under them; every peak stays at or below
// kPeakCeilingDbfs. Every clip starts and ends on a zero sample.
//
// Building everything takes about 80 ms in an optimised build (the music is
// about 50 ms of it) and up to a second in debug and sanitizer builds; main
// thread, once.

#include "engine/audio/AudioClip.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace Corvane::Content {

class SoundLibrary {
 public:
  /// Every clip name, effects first.
  static constexpr std::array<std::string_view, 6> kNames{"button_click", "mineral_pickup", "trap_hit",
                                                          "block_break",  "explosion",      "hangar_music"};
  /// The effects' common loudness (dB over the loudest 100 ms, K-weighted).
  static constexpr double kEffectLoudness = -15.0;
  /// The music's loudness (dB over the loudest 3 s, K-weighted).
  static constexpr double kMusicLoudness = -23.0;
  /// No sample of any clip exceeds this level (dB full scale).
  static constexpr double kPeakCeilingDbfs = -1.1;

  /// Builds and masters every clip.
  SoundLibrary();

  /// The clip with that name; nullptr (and one logged error per call) for a
  /// name not in kNames.
  engine::AudioClipPtr Get(std::string_view name) const;

  /// Milliseconds the constructor took (for the start-up log and tests).
  double BuildMilliseconds() const { return buildMilliseconds_; }

 private:
  std::map<std::string, engine::AudioClipPtr, std::less<>> clips_;
  double buildMilliseconds_ = 0.0;
};

}  // namespace Corvane::Content
