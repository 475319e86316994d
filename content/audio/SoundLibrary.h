#pragma once
// SoundLibrary: every sound of the game, by name. Generated sounds are made only
// when something needs their samples; a sound designer can replace any of them
// with a file.
//
// The game makes one library when it starts (before the first scene is built,
// as an engine service) and keeps it for the whole run; scene builders and
// components look clips up by name and hand them to AudioSources, which share
// them (AudioClipPtr), so a clip stays valid even if a holder outlives the
// library.
//
//   Corvane::Content::SoundLibrary sounds(DEEPBORE_CONTENT_DIR "/sounds");
//   source.SetClip(sounds.Get("mineral_pickup"));
//
// The clips, all mono 44.1 kHz float PCM when generated:
//   button_click     60 ms   a soft "tok" for every button
//   mineral_pickup  420 ms   a two-note chime
//   trap_hit        330 ms   a mine's trigger: clank, rattle, falling alarm
//   block_break     260 ms   crunching rock
//   explosion       800 ms   the blast after a trap hit
//   hangar_music     48 s    the hangar's chiptune loop (HangarMusic.h); the
//                            game fades it in and out and restarts it
// Recipes are in SoundEffects.h and HangarMusic.h.
//
// Making the library synthesizes nothing. Every generated clip is a deferred
// engine::AudioClip: its name and length are there at once, its samples are
// made on first need — by the Audio service's worker thread when the game plays
// through a device (GameBoot preloads every clip), by the reader otherwise
// (tests, tools, SaveWav). With the silent back end (--mute, CI) a clip is
// played without ever being made. Making all of them takes about 65 ms in an
// optimised build (the music is most of it) and up to a second in debug and
// sanitizer builds.
//
// Making is deterministic: the same samples on every run and every thread. Every
// generated sound is then mastered: the effects to one loudness (kEffectLoudness,
// measured over their loudest 100 ms, see Loudness.h) and the music to a quieter
// kMusicLoudness (over 3 s windows) so it sits under them; every peak stays at or
// below kPeakCeilingDbfs. Every clip starts and ends on a zero sample.
//
// Replacements (content/sounds/README.md): a WAV or Ogg Vorbis file in the
// override directory named after a clip ("explosion.wav", "hangar_music.ogg")
// replaces it, is read when the library is made (main thread) within
// kOverrideLimits, and is played as it is (its own rate, channels and level;
// no mastering). A file that cannot be used logs one error naming it and the
// generated clip stays; a file named after no clip is ignored with an info line.

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundFile.h"

#include <array>
#include <cstddef>
#include <filesystem>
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
  /// No sample of any generated clip exceeds this level (dB full scale).
  static constexpr double kPeakCeilingDbfs = -1.1;
  /// What a replacement file may be: at most 64 MiB on disk, 10 minutes long
  /// and 64 MiB of decoded samples (16 Mi samples as floats: 6 min 20 s of mono
  /// or 3 min 10 s of stereo at 44.1 kHz), mono or stereo, 8 to 192 kHz.
  static constexpr engine::SoundFileLimits kOverrideLimits{64ull << 20, 600.0, std::size_t{16} << 20};

  /// Announces every generated clip (nothing is synthesized), then replaces the
  /// ones overrideDir holds a file for (an empty path or a missing directory
  /// means none).
  explicit SoundLibrary(const std::filesystem::path& overrideDir = {});

  /// The clip with that name; nullptr (and one logged error per call) for a
  /// name not in kNames.
  engine::AudioClipPtr Get(std::string_view name) const;
  /// The file that replaced the clip, or an empty path when it is generated.
  std::filesystem::path OverrideFile(std::string_view name) const;

 private:
  void ApplyOverrides(const std::filesystem::path& overrideDir);

  std::map<std::string, engine::AudioClipPtr, std::less<>> clips_;
  std::map<std::string, std::filesystem::path, std::less<>> overrides_;
};

}  // namespace Corvane::Content
