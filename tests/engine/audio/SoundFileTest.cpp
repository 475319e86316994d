// Sound files: the WAV encodings and Ogg Vorbis decode to the right samples at
// the file's own rate and channels, and files that cannot be played, or that
// would take more memory than allowed, are refused with a reason.
#include "SoundFileTestSupport.h"

#include "engine/audio/SoundFile.h"
#include "support/TempDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace sound_file_test;

/// Records the largest block SDL is asked for while it lives (SDL's own
/// allocator does the work, so blocks made before or after are freed alike).
class LargestSdlAllocation {
 public:
  LargestSdlAllocation() {
    // The wrappers below forward to these saved pointers, which are null until this call fills
    // them, so it has to come before the wrappers are installed.
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    // SDL's own free stays in place because the wrappers return its allocator's blocks unchanged,
    // with no header of their own.
    SDL_SetMemoryFunctions(&Malloc, &Calloc, &Realloc, free_);
    // The maximum is static and outlives each object, so it starts again from zero here; otherwise
    // one case would inherit the peak of the case before.
    largest_ = 0;
  }
  // Only one of these may live at a time: a second would save the wrappers themselves as the
  // originals, and Malloc would then call itself without end.
  ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  LargestSdlAllocation(const LargestSdlAllocation&) = delete;
  LargestSdlAllocation& operator=(const LargestSdlAllocation&) = delete;

  // The size of the biggest single request, not a total: blocks of 100 and 300 bytes give 300.
  std::size_t Bytes() const { return largest_; }

 private:
  static void Note(std::size_t bytes) { largest_ = std::max(largest_, bytes); }
  // The comma operator records the size before the request is forwarded, so a huge request counts
  // even when the allocator turns it down.
  static void* Malloc(std::size_t bytes) { return Note(bytes), malloc_(bytes); }
  static void* Calloc(std::size_t count, std::size_t bytes) { return Note(count * bytes), calloc_(count, bytes); }
  static void* Realloc(void* block, std::size_t bytes) { return Note(bytes), realloc_(block, bytes); }

  // Static because SDL takes plain function pointers with no user data, which leaves the wrappers
  // no object to reach their state through.
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
  static inline std::size_t largest_ = 0;
};

TEST(SoundFile, ReadsWavEncodingsAsFloats) {
  struct Case {
    const char* what;
    WavFormat format;
    std::vector<std::uint8_t> data;
    std::vector<float> expected;
  };
  // Read as mono these are six frames, as stereo three; the expected list is the same for both,
  // since samples stay interleaved in file order.
  const std::int16_t pcm16[] = {0, 16384, -16384, 32767, -32768, 8192};
  const float floats[] = {0.25f, -0.5f, 1.5f, -0.125f};
  std::vector<std::uint8_t> floatBytes(sizeof floats);
  std::memcpy(floatBytes.data(), floats, sizeof floats);  // little-endian, as this machine
  // Integer samples are scaled by half their range: 16384 / 32768 = 0.5 for 16 bits, (192 - 128) /
  // 128 = 0.5 for unsigned 8 bits, where 128 is silence, and bytes 00 00 40 make 0x400000 /
  // 0x800000 = 0.5 for 24 bits.
  const Case cases[] = {
      {"16-bit mono", {1, 1, 22050, 16}, Pcm16(pcm16), {0.0f, 0.5f, -0.5f, 32767.0f / 32768.0f, -1.0f, 0.25f}},
      {"16-bit stereo at 48 kHz", {1, 2, 48000, 16}, Pcm16(pcm16), {0.0f, 0.5f, -0.5f, 32767.0f / 32768.0f, -1.0f, 0.25f}},
      {"8-bit unsigned", {1, 1, 8000, 8}, {128, 192, 64, 0}, {0.0f, 0.5f, -0.5f, -1.0f}},
      {"32-bit float, kept beyond full scale", {3, 2, 44100, 32}, floatBytes, {0.25f, -0.5f, 1.5f, -0.125f}},
      {"24-bit", {1, 1, 44100, 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, {0.5f, -0.5f}},
  };
  const testing_support::TempDirectory directory;
  for (const Case& c : cases) {
    const auto path = directory / "sound.wav";
    WriteFile(path, WavImage(c.format, c.data));
    std::string error;
    const engine::AudioClipPtr clip = engine::LoadSoundFile(path, "named", &error);
    ASSERT_NE(clip, nullptr) << c.what << ": " << error;
    EXPECT_EQ(clip->Name(), "named");
    EXPECT_EQ(clip->SampleRate(), static_cast<int>(c.format.rate)) << c.what;
    EXPECT_EQ(clip->Channels(), c.format.channels) << c.what;
    EXPECT_TRUE(clip->IsReady());
    const auto samples = clip->Samples();
    // Asserted rather than expected, because the loop below indexes c.expected by the clip's own
    // sample count.
    ASSERT_EQ(samples.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(samples[i], c.expected[i], 1e-3f) << c.what << " #" << i;
  }
}

TEST(SoundFile, DecodesOggVorbis) {
  std::string error;
  const engine::AudioClipPtr clip = engine::LoadSoundFile(TwoTonesOgg(), "tones", &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->SampleRate(), 22050);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->FrameCount(), kTwoTonesFrames) << "the exact length, not whole Vorbis blocks";
  // Left and right kept apart, at their levels (lossy, so roughly).
  float left = 0.0f, right = 0.0f;
  const auto samples = clip->Samples();
  // Samples alternate left and right, so each step of two is one frame.
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
    left = std::max(left, std::abs(samples[i]));
    right = std::max(right, std::abs(samples[i + 1]));
  }
  // The two accepted ranges, 0.45 to 0.55 and 0.20 to 0.30, do not overlap, so swapped or mixed
  // channels fail as well as wrong levels.
  EXPECT_NEAR(left, 0.5f, 0.05f);
  EXPECT_NEAR(right, 0.25f, 0.05f);
}

TEST(SoundFile, RefusesFilesItCannotPlayWithAReason) {
  const testing_support::TempDirectory directory;
  const std::int16_t some[] = {1, 2, 3, 4, 5, 6};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  std::vector<std::uint8_t> oggHead = {'O', 'g', 'g', 'S'};
  // Only the four-byte capture pattern is genuine; the other 196 bytes are filler, so the data is
  // taken for Ogg and then fails to decode.
  oggHead.resize(200, 0x5A);
  const Case cases[] = {
      {"empty", {}, "is empty"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an Ogg Vorbis file"},
      {"truncated data", WavImage({1, 1, 22050, 16}, Pcm16(some), 4000), "not a WAV file that can be read"},
      {"no data", WavImage({1, 1, 22050, 16}, {}), "holds no sound"},
      {"six channels", WavImage({1, 6, 22050, 16}, Pcm16(some)), "has 6 channels"},
      {"4 kHz", WavImage({1, 1, 4000, 16}, Pcm16(some)), "4000 Hz"},
      {"broken Ogg", oggHead, "not an Ogg Vorbis file that can be read"},
  };
  for (const Case& c : cases) {
    // Every case uses a .wav name, even the Ogg one, so the expected reasons hold only if the
    // format is told from the content and not from the extension.
    const auto path = directory / "broken.wav";
    WriteFile(path, c.bytes);
    std::string error;
    EXPECT_EQ(engine::LoadSoundFile(path, "x", &error), nullptr) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_EQ(engine::LoadSoundFile(directory / "missing.wav", "x", &error), nullptr);
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST(SoundFile, LimitsAreKeptForEveryFormat) {
  const testing_support::TempDirectory directory;
  const std::vector<std::int16_t> second(22050, 1000);  // 1 s of mono at 22050 Hz
  const auto wav = directory / "second.wav";
  WriteFile(wav, WavImage({1, 1, 22050, 16}, Pcm16(second)));
  struct Case {
    const char* what;
    std::filesystem::path file;
    // In the order the cases fill it: bytes of the file, seconds, then samples counted over all
    // channels.
    engine::SoundFileLimits limits;
    const char* reason;  // nullptr: accepted
  };
  // Limits are inclusive: 22050 samples lasting exactly 1.0 s pass, while 22049 or 0.9 s refuse
  // them. The file size includes the header, 44 + 44100 = 44144 bytes, hence over 44100. The Ogg
  // holds 2 * 5513 = 11026 samples, so a limit two lower is short by a single stereo frame.
  const Case cases[] = {
      {"WAV within every limit", wav, {1 << 20, 1.0, 22050}, nullptr},
      {"WAV over the file size", wav, {44100, 10.0, 1 << 20}, "over the 44100 bytes"},
      {"WAV over the length", wav, {1 << 20, 0.9, 1 << 20}, "over the length"},
      {"WAV over the samples", wav, {1 << 20, 10.0, 22049}, "over the length"},
      {"Ogg within every limit", TwoTonesOgg(), {1 << 20, 0.26, 2 * kTwoTonesFrames}, nullptr},
      {"Ogg over the samples", TwoTonesOgg(), {1 << 20, 10.0, 2 * kTwoTonesFrames - 2}, "over the length"},
      {"Ogg over the length", TwoTonesOgg(), {1 << 20, 0.2, 1 << 20}, "over the length"},
  };
  for (const Case& c : cases) {
    std::string error;
    const engine::AudioClipPtr clip = engine::LoadSoundFile(c.file, "x", &error, c.limits);
    if (c.reason == nullptr) {
      EXPECT_NE(clip, nullptr) << c.what << ": " << error;
    } else {
      EXPECT_EQ(clip, nullptr) << c.what;
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
  }
}

// A few hundred bytes whose chunk claims gigabytes are refused before SDL is
// asked for the memory the claim would take.
TEST(SoundFile, AChunkLongerThanTheFileIsRefusedUnallocated) {
  const testing_support::TempDirectory directory;
  const std::int16_t some[] = {1, 2, 3, 4, 5, 6};
  std::vector<std::uint8_t> hugeFormat = WavImage({1, 1, 22050, 16}, Pcm16(some));
  hugeFormat[16] = hugeFormat[17] = hugeFormat[18] = 0xF0;  // the fmt chunk's length, 0xF0F0F010
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // Both data claims stand over just 12 real bytes, the six 16-bit values above.
  const Case cases[] = {
      {"data chunk of 4 GB", WavImage({1, 2, 22050, 16}, Pcm16(some), 0xFFFF0100u)},
      {"data chunk of 2 GB, 24-bit", WavImage({1, 1, 44100, 24}, Pcm16(some), 0x80000000u)},
      {"fmt chunk of 4 GB", hugeFormat},
  };
  for (const Case& c : cases) {
    const auto path = directory / "claims.wav";
    WriteFile(path, c.bytes);
    std::string error;
    // Created after the file is written and before the load, once per case, so the peak belongs to
    // this load alone and SDL's functions are restored before the next case.
    const LargestSdlAllocation largest;
    EXPECT_EQ(engine::LoadSoundFile(path, "x", &error), nullptr) << c.what;
    // One MiB leaves room for ordinary small buffers yet lies below every claimed length, so
    // allocating a claim in one block would show.
    EXPECT_LE(largest.Bytes(), std::size_t{1} << 20) << c.what;
    EXPECT_NE(error.find("truncated"), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
