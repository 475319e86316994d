#pragma once
// AudioClip: a sound held in memory as 32-bit float PCM, interleaved when it has
// two channels. The game's sounds are generated at start (content/audio), so a
// clip is made from samples, never loaded; clips are immutable once made and
// shared through AudioClipPtr by every AudioSource that plays them and by the
// mixer back end, which keeps a converted copy for as long as the clip lives.
//
// Samples are nominally in -1..1. Values outside are allowed in memory and are
// clamped when converted for output (device or WAV file).
//
//   auto clip = std::make_shared<engine::AudioClip>("beep", 44100, 1, std::move(samples));
//   source.SetClip(clip);
//   clip->SaveWav("/tmp/beep.wav");   // for listening to a generated sound

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// A clip named name at sampleRate frames per second with channels (1 or 2)
  /// interleaved channels. A trailing partial frame is dropped; a sample rate
  /// below 1 or a channel count other than 1 or 2 is a programming error
  /// (asserted; release builds fall back to 44100 Hz mono).
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  /// Frames per second.
  int SampleRate() const { return sampleRate_; }
  /// 1 (mono) or 2 (stereo, interleaved left/right).
  int Channels() const { return channels_; }
  /// Number of sample frames (one sample per channel each).
  std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  /// Duration in seconds: FrameCount / SampleRate.
  double Length() const { return static_cast<double>(FrameCount()) / sampleRate_; }
  /// Every sample, interleaved.
  std::span<const float> Samples() const { return samples_; }

  /// Largest absolute sample value (1.0 is full scale).
  float Peak() const;

  /// The samples as signed 16-bit integers (clamped, rounded), interleaved:
  /// the format the WAV writer and most devices use.
  std::vector<std::int16_t> ToPcm16() const;
  /// A complete 16-bit PCM RIFF/WAVE file image.
  std::vector<std::uint8_t> EncodeWav() const;
  /// Writes EncodeWav() to path; false (and an error in the log) on failure.
  bool SaveWav(const std::filesystem::path& path) const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

/// Clips are shared, read-only, by sources and back ends.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
