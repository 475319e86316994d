// The generated sounds: nothing is made before it is needed, every clip is there
// with a sensible length, nothing clips, edges are clean, effects are equally
// loud, the build repeats exactly, and the hangar music can loop. Set
// DEEPBORE_SOUND_DUMP_DIR to keep the WAV files of every clip for listening
// (sox, Audacity). Replacement files are in SoundOverrideTest.cpp.
#include "content/audio/HangarMusic.h"
#include "content/audio/Loudness.h"
#include "content/audio/SoundEffects.h"
#include "content/audio/SoundLibrary.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

TEST(SoundLibrary, MakesNothingUntilTheSamplesAreAskedFor) {
  const SoundLibrary library;
  for (std::string_view name : SoundLibrary::kNames) {
    const engine::AudioClipPtr clip = library.Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_FALSE(clip->IsReady()) << name << " was synthesized with the library";
    EXPECT_GT(clip->Length(), 0.0) << name << ": the length is known all the same";
  }
  // The announced lengths are the recipes' own (a mismatch would stop debug
  // builds when the samples are made; this names the recipe).
  struct Effect {
    std::string_view name;
    Corvane::Content::SampleBuffer (*build)();
  };
  using namespace Corvane::Content::SoundEffects;
  for (const Effect& effect : {Effect{"button_click", &ButtonClick}, Effect{"mineral_pickup", &MineralPickup},
                               Effect{"trap_hit", &TrapHit}, Effect{"block_break", &BlockBreak},
                               Effect{"explosion", &Explosion}}) {
    EXPECT_EQ(library.Get(effect.name)->FrameCount(), effect.build().Size()) << effect.name;
  }
  EXPECT_EQ(library.Get("button_click")->Samples().size(), library.Get("button_click")->FrameCount());
  EXPECT_TRUE(library.Get("button_click")->IsReady());
  EXPECT_FALSE(library.Get("hangar_music")->IsReady()) << "one clip asked for, one made";
}

TEST_F(SoundLibraryTest, HasEveryClipWithALengthInRange) {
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

TEST_F(SoundLibraryTest, TheAudioWorkerMakesTheSameSamplesWhileFramesRun) {
  // As GameBoot does with a device: every clip preloaded, made on the worker.
  engine::Engine engine;
  engine::AudioOptions options;
  options.backend = engine::AudioBackendKind::Mixer;  // on SDL's dummy driver in the tests
  auto& audio = engine.AddService<engine::Audio>(engine, options);
  if (audio.BackendKind() != engine::AudioBackendKind::Mixer) GTEST_SKIP() << "no dummy audio device here";
  const SoundLibrary library;
  for (std::string_view name : SoundLibrary::kNames) audio.Preload(library.Get(name));
  auto& speaker = engine.world().CreateObject("Speaker").AddComponent<engine::AudioSource>(library.Get("hangar_music"));
  speaker.Play();  // before it is made: starts when it is
  const auto allMade = [&] {
    return std::all_of(SoundLibrary::kNames.begin(), SoundLibrary::kNames.end(),
                       [&](std::string_view name) { return library.Get(name)->IsReady(); });
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!allMade() && std::chrono::steady_clock::now() < deadline) engine.Step(1.0f / 60.0f);
  ASSERT_TRUE(allMade());
  engine.Step(1.0f / 60.0f);
  EXPECT_NE(speaker.Voice(), engine::kNoVoice) << "the music started once made";
  for (std::string_view name : SoundLibrary::kNames) {
    const auto a = Library().Get(name)->Samples();
    const auto b = library.Get(name)->Samples();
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
