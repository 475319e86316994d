/*
 * Holds clip samples, makes them on demand and turns them into 16-bit PCM and WAV bytes. Both
 * constructors pass through CheckFormat, then either store the samples and set ready_, or keep a
 * maker for later. Samples is the gate to the data: it runs the maker under making_ if needed and
 * publishes the result through ready_. Peak and ToPcm16 read through it, EncodeWav builds on
 * ToPcm16, and SaveWav writes what EncodeWav returns.
 */
#include "engine/audio/AudioClip.h"

#include "engine/file/PrivateFile.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

/// Writes little-endian fields into a preallocated file image.
class ByteWriter {
 public:
  // out must already have room for every field: writes go through operator[] and never grow it.
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void U16(std::uint16_t value) {
    out_[at_++] = static_cast<std::uint8_t>(value & 0xFFu);
    out_[at_++] = static_cast<std::uint8_t>(value >> 8);
  }
  void U32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out_[at_++] = static_cast<std::uint8_t>((value >> shift) & 0xFFu);
  }
  // The array length of 5 is four characters plus the terminating zero, which is not written.
  void Tag(const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<std::uint8_t>(tag[i]);
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::size_t at_ = 0;
};

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  // Must come before the division below: it leaves channels_ at 1 or 2, so the divisor is never 0.
  CheckFormat();
  // Seven stereo samples become six, which is three whole frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
  frameCount_ = samples_.size() / static_cast<std::size_t>(channels_);
  ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount, AudioSampleMaker make)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), maker_(std::move(make)) {
  CheckFormat();
  frameCount_ = frameCount;
  assert(maker_ && "AudioClip: a deferred clip needs a maker");
}

void AudioClip::CheckFormat() {
  assert(sampleRate_ > 0 && "AudioClip: the sample rate must be positive");
  assert((channels_ == 1 || channels_ == 2) && "AudioClip: only mono and stereo clips are supported");
  // Reached with bad values when asserts are compiled out. One bad value replaces both: 48000 Hz
  // with 6 channels becomes 44100 Hz mono.
  if (sampleRate_ <= 0 || (channels_ != 1 && channels_ != 2)) {
    sampleRate_ = 44100;
    channels_ = 1;
  }
}

std::span<const float> AudioClip::Samples() const {
  if (!IsReady()) {
    // Not std::call_once: with a maker that throws it hangs on some platforms
    // (and under ThreadSanitizer).
    const std::lock_guard lock(making_);
    // A thread that waited for the lock may find the clip already made. Relaxed is enough here
    // because the mutex orders the earlier writes.
    if (!ready_.load(std::memory_order_relaxed)) {
      std::vector<float> made = maker_ ? maker_() : std::vector<float>{};  // a throw leaves the clip unmade
      const std::size_t expected = frameCount_ * static_cast<std::size_t>(channels_);
      assert(made.size() == expected && "AudioClip: the maker did not make the announced length");
      made.resize(expected, 0.0f);
      samples_ = std::move(made);
      maker_ = nullptr;  // whatever it captured is not needed any more
      // Must follow the write to samples_: from here on readers skip the lock, and samples_ is not
      // changed again, so spans already handed out stay valid.
      ready_.store(true, std::memory_order_release);
    }
  }
  return samples_;
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  // An empty clip gives 0. A NaN sample is passed over, because std::max keeps its first argument
  // when the comparison is false.
  for (float sample : Samples()) peak = std::max(peak, std::fabs(sample));
  return peak;
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
  const std::span<const float> samples = Samples();
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
    // NaN compares false everywhere and ends up as 0.
    const float clamped = sample >= -1.0f ? std::min(sample, 1.0f) : (sample < -1.0f ? -1.0f : 0.0f);
    // The scale is symmetric: -1 gives -32767, not -32768, and 0.5 gives 16383.5, which rounds to
    // 16384.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
  });
  return pcm;
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
  const std::vector<std::int16_t> pcm = ToPcm16();
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * sizeof(std::int16_t));
  const auto channels = static_cast<std::uint16_t>(channels_);
  const auto rate = static_cast<std::uint32_t>(sampleRate_);
  std::vector<std::uint8_t> out(44 + std::size_t{dataBytes});
  ByteWriter writer(out);
  writer.Tag("RIFF");
  // The RIFF size leaves out its own 8-byte tag and size: 1000 stereo frames give 4000 data bytes,
  // 4036 here and 4044 in the whole image.
  writer.U32(36 + dataBytes);
  writer.Tag("WAVE");
  writer.Tag("fmt ");
  writer.U32(16);
  writer.U16(1);  // integer PCM
  writer.U16(channels);
  writer.U32(rate);
  writer.U32(rate * channels * 2u);
  writer.U16(static_cast<std::uint16_t>(channels * 2u));
  writer.U16(16);
  writer.Tag("data");
  writer.U32(dataBytes);
  for (std::int16_t sample : pcm) writer.U16(static_cast<std::uint16_t>(sample));
  return out;
}

bool AudioClip::SaveWav(const std::filesystem::path& path) const {
  // Encoded before the file is opened, so a maker that throws does so before path is touched.
  const std::vector<std::uint8_t> bytes = EncodeWav();
  std::string error;
  PrivateFile file = OpenPrivateFile(path, &error);
  if (file) {
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    if (ClosePrivateFile(std::move(file), path, &error)) return true;
  }
  log::Error("AudioClip {0}: could not write the WAV file ({1})", name_, error);
  return false;
}

}  // namespace engine
