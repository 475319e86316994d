#pragma once
// The check the sound file targets (wav_file, ogg_file) share: any bytes as a
// designer's replacement sound give a clip the mixer can take (mono or stereo,
// 8 to 192 kHz, some sound, within the limits) or one short reason, never a
// crash and never more memory than the limits allow.
#include "FuzzSupport.h"

#include "engine/audio/SoundFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

inline void CheckSoundFile(const ScratchDirectory& scratch, const char* fileName, const std::uint8_t* data,
                           std::size_t size) {
  // The sound override folder's limits (content/audio/SoundLibrary.h).
  const engine::SoundFileLimits limits{64ull << 20, 600.0, std::size_t{16} << 20};
  const std::filesystem::path file = scratch.Write(fileName, Text(data, size));
  std::string error;
  const engine::AudioClipPtr clip = engine::LoadSoundFile(file, "explosion", &error, limits);
  if (!clip) {
    Require(!error.empty() && error.size() <= kMostErrorBytes);
    return;
  }
  const int channels = clip->Channels();
  const int rate = clip->SampleRate();
  Require(clip->Name() == "explosion" && (channels == 1 || channels == 2) && rate >= 8000 && rate <= 192000 &&
          clip->FrameCount() > 0 && clip->Length() <= limits.maxSeconds);
  const std::size_t samples = clip->Samples().size();
  Require(samples == clip->FrameCount() * static_cast<std::size_t>(channels) && samples <= limits.maxSamples);
  Require(clip->ToPcm16().size() == samples);
}

}  // namespace fuzz
