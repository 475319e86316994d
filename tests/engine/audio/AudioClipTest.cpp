// AudioClip: frames and length, peak, the 16-bit WAV image used to listen to
// generated sounds, and deferred clips (samples made once, on first need, from
// whichever thread comes first).
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <future>
#include <stdexcept>
#include <thread>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace {

// Clips are built either from ready samples or from a maker function, and the tests check their
// figures, the bytes of their WAV image and the moment the maker runs. Three small readers pick
// little-endian numbers and four-letter tags out of the image at given offsets. A deferred clip is
// told its frame count at construction, so length can be asked at once, while the first call that
// needs samples runs the maker and later calls share the result. The two-thread test depends on a
// strict order of promises to hold one maker open while a second reader arrives.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // The top byte is widened before its shift because a byte is promoted to a signed int, where
  // 0x80 shifted by 24 would not fit.
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}
std::uint16_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
std::string TagAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

TEST(AudioClip, FramesLengthAndPeak) {
  const engine::AudioClip stereo("s", 8000, 2, {0.1f, -0.7f, 0.3f, 0.2f, 0.9f});  // a stray half frame
  // Five samples over two channels make 5 / 2 = 2 whole frames, so 4 samples stay and the length
  // is 2 / 8000 = 0.00025 s.
  EXPECT_EQ(stereo.FrameCount(), 2u);
  EXPECT_EQ(stereo.Samples().size(), 4u);
  EXPECT_DOUBLE_EQ(stereo.Length(), 2.0 / 8000.0);
  // Peak is a magnitude: -0.7 counts as 0.7.
  EXPECT_FLOAT_EQ(stereo.Peak(), 0.7f) << "the dropped sample does not count";
  const engine::AudioClip empty("e", 44100, 1, {});
  EXPECT_EQ(empty.FrameCount(), 0u);
  EXPECT_DOUBLE_EQ(empty.Length(), 0.0);
  EXPECT_FLOAT_EQ(empty.Peak(), 0.0f);
}

TEST(AudioClip, WavImageHasTheHeaderAndClampedSamples) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const engine::AudioClip clip("w", 22050, 2, {0.0f, 1.0f, -1.0f, 0.5f, 1.5f, -2.0f, nan, -0.25f});
  const std::vector<std::uint8_t> wav = clip.EncodeWav();
  ASSERT_EQ(wav.size(), 44u + 8u * 2u);
  EXPECT_EQ(TagAt(wav, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field themselves: 60 - 8 = 52.
  EXPECT_EQ(U32At(wav, 4), wav.size() - 8);
  EXPECT_EQ(TagAt(wav, 8), "WAVE");
  EXPECT_EQ(TagAt(wav, 12), "fmt ");
  EXPECT_EQ(U16At(wav, 20), 1) << "integer PCM";
  EXPECT_EQ(U16At(wav, 22), 2) << "channels";
  EXPECT_EQ(U32At(wav, 24), 22050u);
  // A frame is two channels of two bytes, so 22050 * 4 = 88200.
  EXPECT_EQ(U32At(wav, 28), 22050u * 4u) << "bytes per second";
  EXPECT_EQ(U16At(wav, 32), 4) << "block align";
  EXPECT_EQ(U16At(wav, 34), 16) << "bits";
  EXPECT_EQ(TagAt(wav, 36), "data");
  EXPECT_EQ(U32At(wav, 40), 16u);
  // Samples are clamped to -1..1, scaled by 32767 and rounded: 0.5 gives 16383.5, stored as 16384,
  // and -0.25 gives -8191.75, stored as -8192. The lowest value is thus -32767, and NaN becomes
  // silence.
  const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767, 0, -8192};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(static_cast<std::int16_t>(U16At(wav, 44 + 2 * i)), expected[i]) << "sample " << i;
  }
}

TEST(AudioClip, SaveWavWritesTheImageOrReportsFailure) {
  const engine::AudioClip clip("w", 44100, 1, std::vector<float>(441, 0.25f));
  // The process id keeps test processes running side by side from writing to the same file.
  const auto path =
      std::filesystem::temp_directory_path() / ("deepbore-audioclip-test-" + std::to_string(::getpid()) + ".wav");
  ASSERT_TRUE(clip.SaveWav(path));
  EXPECT_EQ(std::filesystem::file_size(path), clip.EncodeWav().size());
  std::filesystem::remove(path);

  engine::LogCapture log;
  EXPECT_FALSE(clip.SaveWav(std::filesystem::path("/nonexistent-dir/deepbore/x.wav")));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not write"));
}

/// A deferred clip of `frames` frames of 0.5 whose maker counts its runs.
std::shared_ptr<engine::AudioClip> CountedClip(std::atomic<int>& runs, std::size_t frames, int channels = 1) {
  // The vector holds frames times channels, matching the announced count. The counter is captured
  // by reference, so it must outlive the clip.
  return std::make_shared<engine::AudioClip>("later", 1000, channels, frames, [&runs, frames, channels] {
    ++runs;
    return std::vector<float>(frames * static_cast<std::size_t>(channels), 0.5f);
  });
}

TEST(AudioClip, DeferredClipKnowsItsLengthAndMakesItsSamplesOnceOnFirstNeed) {
  std::atomic<int> runs = 0;
  const auto clip = CountedClip(runs, 250, 2);
  EXPECT_EQ(clip->Name(), "later");
  EXPECT_EQ(clip->FrameCount(), 250u);
  EXPECT_DOUBLE_EQ(clip->Length(), 0.25);
  EXPECT_FALSE(clip->IsReady());
  EXPECT_EQ(runs, 0) << "knowing the length costs nothing";

  // Peak has to look at the samples, so this is the call that runs the maker; the readers after it
  // must leave the count at 1.
  EXPECT_FLOAT_EQ(clip->Peak(), 0.5f);
  EXPECT_TRUE(clip->IsReady());
  EXPECT_EQ(clip->Samples().size(), 500u);
  EXPECT_EQ(clip->EncodeWav().size(), 44u + 500u * 2u);
  EXPECT_EQ(runs, 1);

  // A maker that fails leaves the clip unmade; the next reader tries again.
  int attempts = 0;
  const engine::AudioClip flaky("flaky", 1000, 1, 2, [&attempts] {
    if (++attempts == 1) throw std::runtime_error("out of luck");
    return std::vector<float>{0.1f, 0.2f};
  });
  EXPECT_THROW(flaky.Samples(), std::runtime_error);
  EXPECT_FALSE(flaky.IsReady());
  EXPECT_EQ(flaky.Samples().size(), 2u);
  EXPECT_EQ(attempts, 2);
}

TEST(AudioClip, ReadersOnTwoThreadsShareOneMaking) {
  std::promise<void> started;
  std::promise<void> release;
  std::atomic<int> runs = 0;
  const engine::AudioClip clip("slow", 1000, 1, 4, [&] {
    ++runs;
    started.set_value();
    // The maker stays blocked here, holding the clip half made for as long as the test needs.
    release.get_future().wait();
    return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f};
  });
  std::span<const float> seenByWorker;
  std::thread worker([&] { seenByWorker = clip.Samples(); });
  started.get_future().wait();  // the worker is inside the maker now
  EXPECT_FALSE(clip.IsReady());
  // A third thread has to do the release, since this one is about to block in Samples() until the
  // maker returns.
  std::thread releaser([&] { release.set_value(); });
  const std::span<const float> seenHere = clip.Samples();  // waits for the worker's making
  worker.join();
  releaser.join();
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(seenHere.size(), 4u);
  // Equal addresses show that both readers got the same storage, not two equal copies.
  EXPECT_EQ(seenHere.data(), seenByWorker.data()) << "one set of samples";
  EXPECT_FLOAT_EQ(seenHere[3], 0.4f);
}

TEST(AudioClip, DeferredClipNeverChangesItsAnnouncedLength) {
  // A maker that makes another length is a programming error: debug builds stop
  // on it, release builds keep the length already announced to the clock.
  for (const std::vector<float>& made : {std::vector<float>{0.5f}, std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}}) {
    const engine::AudioClip clip("odd", 1000, 1, 3, [made] { return made; });
    // In debug builds this runs in a child process that must die with the given text. With NDEBUG
    // the statement simply runs here, so the samples are already made when the checks below read
    // them.
    EXPECT_DEBUG_DEATH(clip.Samples(), "announced length");
#ifdef NDEBUG
    EXPECT_EQ(clip.Samples().size(), 3u);
    // One sample made for three frames leaves index 2 padded with 0; four made are cut to three,
    // so index 2 is still 0.5.
    EXPECT_FLOAT_EQ(clip.Samples()[2], made.size() > 3 ? 0.5f : 0.0f) << "cut, or padded with silence";
#endif
  }
}

}  // namespace
