// The generated sounds: every clip is there with a sensible length, nothing
// clips, edges are clean, effects are equally loud, the build repeats exactly,
// and the hangar music can loop. Set DEEPBORE_SOUND_DUMP_DIR to keep the WAV
// files of every clip for listening (sox, Audacity).
#include "content/audio/HangarMusic.h"
#include "content/audio/Loudness.h"
#include "content/audio/SoundLibrary.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <span>
#include <string>

namespace {

using Corvane::Content::SoundLibrary;

class SoundLibraryTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { library_ = std::make_unique<SoundLibrary>(); }
  static void TearDownTestSuite() { library_.reset(); }
  static const SoundLibrary& Library() { return *library_; }

 private:
  static std::unique_ptr<SoundLibrary> library_;
};
std::unique_ptr<SoundLibrary> SoundLibraryTest::library_;

bool IsMusic(std::string_view name) { return name == "hangar_music"; }

float MaxAbs(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST_F(SoundLibraryTest, HasEveryClipWithALengthInRange) {
  RecordProperty("build_ms", std::to_string(Library().BuildMilliseconds()));
  for (std::string_view name : SoundLibrary::kNames) {
    const engine::AudioClipPtr clip = Library().Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->Name(), name);
    EXPECT_EQ(clip->SampleRate(), 44100) << name;
    EXPECT_EQ(clip->Channels(), 1) << name;
    const double minimum = IsMusic(name) ? 30.0 : 0.05;
    const double maximum = IsMusic(name) ? 60.0 : 0.8;
    EXPECT_GE(clip->Length(), minimum) << name;
    EXPECT_LE(clip->Length(), maximum) << name;
  }
  EXPECT_EQ(Library().Get("button_click"), Library().Get("button_click")) << "one shared clip per name";
}

TEST_F(SoundLibraryTest, UnknownNameGivesNullAndOneError) {
  engine::LogCapture log;
  EXPECT_EQ(Library().Get("drill_whine"), nullptr);
  EXPECT_EQ(Library().Get(""), nullptr);
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("drill_whine"), std::string::npos);
}

TEST_F(SoundLibraryTest, NothingClipsAndEveryEdgeIsSilent) {
  for (std::string_view name : SoundLibrary::kNames) {
    const engine::AudioClip& clip = *Library().Get(name);
    const std::span<const float> samples = clip.Samples();
    EXPECT_LE(Corvane::Content::PeakDbfs(samples), -1.0) << name;
    const auto pcm = clip.ToPcm16();
    const int pcmPeak = std::accumulate(pcm.begin(), pcm.end(), 0, [](int m, std::int16_t s) { return std::max(m, std::abs(s)); });
    EXPECT_LE(pcmPeak, 29205) << name << ": -1 dBFS in 16 bits";

    EXPECT_LT(std::abs(samples.front()), 1e-4f) << name << " starts on zero";
    EXPECT_LT(std::abs(samples.back()), 1e-4f) << name << " ends on zero";
    // Attack and release: no full-level jump in the first half millisecond, and
    // the last millisecond already faded.
    const float peak = clip.Peak();
    EXPECT_LT(MaxAbs(samples.first(22)), 0.5f * peak) << name << " has a click at its start";
    EXPECT_LT(MaxAbs(samples.last(44)), 0.1f * peak) << name << " has a click at its end";
  }
}

TEST_F(SoundLibraryTest, EffectsAreEquallyLoudAndTheMusicSitsBelowThem) {
  for (std::string_view name : SoundLibrary::kNames) {
    if (IsMusic(name)) continue;
    const double loudness = Corvane::Content::WindowedLoudness(Library().Get(name)->Samples());
    EXPECT_NEAR(loudness, SoundLibrary::kEffectLoudness, 1.5) << name << " was held down by its peak";
  }
  const auto music = Library().Get("hangar_music")->Samples();
  EXPECT_NEAR(Corvane::Content::WindowedLoudness(music, 3.0), SoundLibrary::kMusicLoudness, 0.5);
  EXPECT_LT(Corvane::Content::WindowedLoudness(music), SoundLibrary::kEffectLoudness)
      << "even the music's loudest moment is below the effects";
}

TEST_F(SoundLibraryTest, BuildsTheSameSamplesEveryTime) {
  const SoundLibrary again;
  for (std::string_view name : SoundLibrary::kNames) {
    const auto a = Library().Get(name)->Samples();
    const auto b = again.Get(name)->Samples();
    ASSERT_EQ(a.size(), b.size()) << name;
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << name;
  }
}

TEST_F(SoundLibraryTest, HangarMusicCanLoopWithoutAClickOrAGap) {
  const engine::AudioClip& music = *Library().Get("hangar_music");
  const std::span<const float> samples = music.Samples();
  EXPECT_NEAR(music.Length(), Corvane::Content::HangarMusic::kLengthSeconds, 1e-3) << "whole bars";

  // No DC: an offset would thump when the game fades the track in or out.
  const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
  EXPECT_LT(std::abs(mean), 1e-3);

  // It ends in silence (the last ring-out is over), so the 2 s pause and the
  // restart do not cut anything.
  EXPECT_LT(Corvane::Content::PeakDbfs(samples.last(2205)), -40.0) << "the last 50 ms";

  // Music all the way through: every bar but the last carries sound.
  const std::size_t bar = samples.size() / Corvane::Content::HangarMusic::kBars;
  for (int i = 0; i + 1 < Corvane::Content::HangarMusic::kBars; ++i) {
    EXPECT_GT(Corvane::Content::WindowedLoudness(samples.subspan(i * bar, bar), 1.0), -40.0) << "bar " << i + 1;
  }
}

TEST_F(SoundLibraryTest, EveryClipWritesAWavFile) {
  const char* keep = std::getenv("DEEPBORE_SOUND_DUMP_DIR");
  const std::filesystem::path directory =
      keep != nullptr ? std::filesystem::path(keep)
                      : std::filesystem::temp_directory_path() / ("deepbore-sounds-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  for (std::string_view name : SoundLibrary::kNames) {
    const engine::AudioClip& clip = *Library().Get(name);
    const auto path = directory / (std::string(name) + ".wav");
    ASSERT_TRUE(clip.SaveWav(path)) << path;
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * clip.FrameCount()) << name;
  }
  if (keep == nullptr) std::filesystem::remove_all(directory);
}

}  // namespace
