#pragma once
// SoundFile: reads a sound file into an AudioClip, for sounds a designer supplies
// in place of generated ones (content/sounds/).
//
//   std::string error;
//   engine::AudioClipPtr clip = engine::LoadSoundFile(path, "hangar_music", &error);
//   if (!clip) { ... error names the file and the reason ... }
//
// Formats, told apart by their first bytes, not by the file name:
//   - WAV: whatever SDL_LoadWAV reads (8/16/24/32-bit integer and 32-bit float
//     PCM, IMA and MS ADPCM, A-law, mu-law). A truncated file is refused, not cut.
//   - Ogg Vorbis: decoded with libvorbisfile, the decoder SDL_mixer uses for it,
//     loaded at run time when the first Ogg file is read (it ships with
//     SDL_mixer; without it an Ogg file is refused with that reason).
// The clip keeps the file's rate and channels (the mixer converts it for the
// device); only mono and stereo are accepted, at 8 to 192 kHz.
//
// Limits (SoundFileLimits), so that a hostile file cannot exhaust memory: the
// file is refused unread when larger than maxFileBytes; a WAV whose decoded
// length is over the limits is refused before it is converted, and an Ogg file
// is decoded in pieces and refused as soon as it passes them, so no more than
// the limits plus one piece is ever held.
//
// Reads only the file and its own buffers: any thread, though the game calls it
// from the main thread when its sound library is made.

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct SoundFileLimits {
  /// Largest file read, in bytes.
  std::uintmax_t maxFileBytes = 64ull << 20;
  /// Longest sound, in seconds.
  double maxSeconds = 600.0;
  /// Most samples (frames × channels) held as 32-bit floats: 64 MiB.
  std::size_t maxSamples = std::size_t{16} << 20;
};

/// The clip in path, named name; nullptr with *error (when not null) set to why
/// (the file's path is not part of it: the caller names the file).
AudioClipPtr LoadSoundFile(const std::filesystem::path& path, std::string name, std::string* error,
                           const SoundFileLimits& limits = {});

}  // namespace engine
