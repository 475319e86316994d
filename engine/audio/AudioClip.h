#pragma once
// AudioClip: a sound held in memory as 32-bit float PCM, interleaved when it has
// two channels. Clips are immutable once made and shared through AudioClipPtr by
// every AudioSource that plays them and by the mixer back end, which keeps a
// converted copy for as long as the clip lives.
//
// A clip is made either from its samples, or deferred: from its format, its
// length and a maker that produces the samples when something first needs them.
// The game's generated sounds are deferred (content/audio), so a run that never
// plays them through a device never pays for their synthesis:
//   - Name, SampleRate, Channels, FrameCount and Length are known at once, which
//     is all the playback clock and the silent back end need;
//   - Samples (and Peak, ToPcm16, EncodeWav, SaveWav, which read them) run the
//     maker on first use, on the calling thread; a caller that comes while another
//     thread is running it waits for that thread instead. The maker runs exactly
//     once (unless it throws: then the next caller tries again) and is dropped
//     afterwards;
//   - IsReady tells, without waiting, whether the samples exist.
// Any thread may call any member: the audio service's worker makes deferred
// clips ahead of their first play (Audio::Preload) while the main thread reads
// their length. A maker must therefore touch nothing but its own data.
//
// Samples are nominally in -1..1. Values outside are allowed in memory and are
// clamped when converted for output (device or WAV file).
//
//   auto clip = std::make_shared<engine::AudioClip>("beep", 44100, 1, std::move(samples));
//   auto later = std::make_shared<engine::AudioClip>("hum", 44100, 1, frames, [] { return Synthesize(); });
//   source.SetClip(clip);
//   clip->SaveWav("/tmp/beep.wav");   // for listening to a generated sound

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Produces the interleaved samples of a deferred clip (see AudioClip).
using AudioSampleMaker = std::function<std::vector<float>()>;

class AudioClip {
 public:
  /// A clip named name at sampleRate frames per second with channels (1 or 2)
  /// interleaved channels. A trailing partial frame is dropped; a sample rate
  /// below 1 or a channel count other than 1 or 2 is a programming error
  /// (asserted; release builds fall back to 44100 Hz mono).
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  /// A deferred clip of frameCount frames whose samples make() produces when
  /// first needed. A maker that returns another number of samples than
  /// frameCount × channels is a programming error (asserted; release builds cut
  /// or pad with silence, so the length never changes once announced).
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount, AudioSampleMaker make);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  /// Frames per second.
  int SampleRate() const { return sampleRate_; }
  /// 1 (mono) or 2 (stereo, interleaved left/right).
  int Channels() const { return channels_; }
  /// Number of sample frames (one sample per channel each).
  std::size_t FrameCount() const { return frameCount_; }
  /// Duration in seconds: FrameCount / SampleRate.
  double Length() const { return static_cast<double>(frameCount_) / sampleRate_; }

  /// True once the samples exist (always for a clip made from samples). Never waits.
  bool IsReady() const { return ready_.load(std::memory_order_acquire); }
  /// Every sample, interleaved; makes a deferred clip's samples first (see the
  /// class comment). The span stays valid for the clip's life.
  std::span<const float> Samples() const;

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
  void CheckFormat();

  std::string name_;
  int sampleRate_;
  int channels_;
  std::size_t frameCount_ = 0;
  // Deferred clips: maker_ and samples_ are written once, under making_, before
  // ready_ is set (release); a reader that sees ready_ (acquire) or takes
  // making_ after it sees the samples.
  mutable std::mutex making_;
  mutable AudioSampleMaker maker_;
  mutable std::vector<float> samples_;
  mutable std::atomic<bool> ready_{false};
};

/// Clips are shared, read-only, by sources and back ends.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
