// The Audio service: which back end it picks, and the SDL_mixer back end driven
// through SDL's dummy driver (a device that opens without hardware), so the real
// device path (conversion, channels, gains, finished voices) runs in CI too.
#include "AudioTestSupport.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using audio_test::ScopedEnvironment;

// The choice of back end is checked first as a plain table, with the driver name passed in so that
// no device or environment is involved. Then whole services are built, and the back end they
// report is compared. The remaining tests play through the real mixer and skip themselves when SDL
// cannot open its dummy driver. There the device runs on its own clock, so a clip's end is waited
// for in real time and reaches the source on the next engine step.
TEST(AudioService, ChoosesTheBackEnd) {
  using Kind = engine::AudioBackendKind;
  struct Case {
    Kind requested;
    bool mute;
    const char* driver;
    Kind chosen;
  };
  const Case cases[] = {
      {Kind::Automatic, false, nullptr, Kind::Mixer},
      {Kind::Automatic, false, "pulseaudio", Kind::Mixer},
      {Kind::Automatic, false, "dummy", Kind::Silent},
      {Kind::Automatic, false, "Dummy", Kind::Silent},
      {Kind::Automatic, false, "disk", Kind::Silent},
      {Kind::Automatic, true, nullptr, Kind::Silent},
      {Kind::Silent, false, nullptr, Kind::Silent},
      {Kind::Mixer, false, "dummy", Kind::Mixer},  // asked for explicitly: tests use it
      {Kind::Mixer, true, "alsa", Kind::Silent},   // --mute wins
  };
  for (const Case& c : cases) {
    engine::AudioOptions options;
    options.backend = c.requested;
    options.mute = c.mute;
    EXPECT_EQ(engine::Audio::ChooseBackend(options, c.driver), c.chosen)
        << engine::ToString(c.requested) << (c.mute ? " muted" : "") << " driver " << (c.driver ? c.driver : "unset");
  }
}

TEST(AudioService, DummyDriverAndMuteGiveTheSilentBackEnd) {
  // Set before either engine is built, because the service has its back end as soon as it is
  // added.
  ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  {
    engine::Engine engine;
    auto& audio = engine.AddService<engine::Audio>(engine);
    EXPECT_EQ(audio.BackendKind(), engine::AudioBackendKind::Silent);
  }
  {
    engine::Engine engine;
    engine::AudioOptions options;
    options.mute = true;
    options.masterVolume = 3.0f;
    auto& audio = engine.AddService<engine::Audio>(engine, options);
    EXPECT_EQ(audio.BackendKind(), engine::AudioBackendKind::Silent);
    // The volume of 3.0 from the options is held to 1.0, as it would be through the setter.
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f) << "the initial master volume is clamped too";
  }
}

using MixerFixture = audio_test::MixerAudioFixture;

TEST(AudioService, MixerBackEndPlaysStopsAndAppliesGain) {
  MixerFixture f;
  // A machine where the driver will not open says nothing about this code, so the test is skipped
  // and not failed.
  if (!f.HasMixer()) GTEST_SKIP() << "SDL could not open its dummy audio driver here";
  engine::AudioSource& source = f.Source(0.5, false);
  f.audio.Preload(source.Clip());  // converted now; Play reuses it
  source.SetVolume(0.5f);
  source.Play();
  ASSERT_NE(source.Voice(), engine::kNoVoice);
  EXPECT_TRUE(f.audio.Backend().IsVoicePlaying(source.Voice()));
  EXPECT_FLOAT_EQ(f.audio.Backend().VoiceGain(source.Voice()), 0.5f);
  f.audio.SetMasterVolume(0.3f);  // 0.15 on a 0..128 channel volume
  // The mixer stores whole steps: 0.5 * 0.3 = 0.15, times 128 is 19.2, kept as a whole number such
  // as 19, or about 0.148. One step of tolerance covers that.
  EXPECT_NEAR(f.audio.Backend().VoiceGain(source.Voice()), 0.15f, 1.0f / 128.0f);
  f.audio.SetMasterVolume(0.0f);
  EXPECT_FLOAT_EQ(f.audio.Backend().VoiceGain(source.Voice()), 0.0f);

  // Copied before the stop, so the question below is about the voice that was sounding, whatever
  // the source reports afterwards.
  const engine::VoiceId voice = source.Voice();
  source.Stop();
  EXPECT_FALSE(f.audio.Backend().IsVoicePlaying(voice));
  EXPECT_EQ(f.audio.Backend().ActiveVoiceCount(), 0u);

  // Many sounds at once get a channel each (the mixer starts with 32).
  std::vector<engine::AudioSource*> crowd;
  // Looping sources cannot run out while the others start, so the count of 40 does not depend on
  // timing. It exceeds the 32 starting channels, which forces the back end to make more.
  for (int i = 0; i < 40; ++i) crowd.push_back(&f.Source(0.5, true));
  for (engine::AudioSource* s : crowd) s->Play();
  EXPECT_EQ(f.audio.Backend().ActiveVoiceCount(), 40u);
  f.audio.StopAll();
  EXPECT_EQ(f.audio.Backend().ActiveVoiceCount(), 0u);
}

TEST(AudioService, MixerFinishingAClipEndsTheSourceAndLoopsKeepGoing) {
  MixerFixture f;
  if (!f.HasMixer()) GTEST_SKIP() << "SDL could not open its dummy audio driver here";
  engine::AudioSource& once = f.Source(0.05, false);
  engine::AudioSource& looping = f.Source(0.05, true);
  once.Play();
  looping.Play();
  // A 0.05 s clip should end long before this; the limit keeps a stuck device from hanging the
  // run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (f.audio.Backend().IsVoicePlaying(once.Voice()) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The step is what lets the source learn that its voice has ended. The loop above asked only the
  // back end.
  f.engine.Step(0.001f);  // the frame clock alone would say 1 ms of 50 have played
  EXPECT_FALSE(once.IsPlaying()) << "the device has played the whole clip";
  EXPECT_DOUBLE_EQ(once.Time(), 0.0);
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_TRUE(f.audio.Backend().IsVoicePlaying(looping.Voice()));

  f.engine.SetPaused(true);
  // Pausing reaches the audio during a step, so the voice is examined after one.
  f.engine.Step(0.001f);
  EXPECT_TRUE(f.audio.Backend().IsVoicePlaying(looping.Voice())) << "a paused voice is held, not lost";
}

TEST(AudioService, ASecondMixerInOneProcessFallsBackToSilent) {
  MixerFixture f;
  if (!f.HasMixer()) GTEST_SKIP() << "SDL could not open its dummy audio driver here";
  engine::LogCapture log;
  engine::Engine other;
  // The fixture still holds the mixer, so this service cannot open it again. It logs an error and
  // comes up silent; the engine still gets a working Audio service.
  auto& second = other.AddService<engine::Audio>(other, MixerFixture::MixerOptions());
  EXPECT_EQ(second.BackendKind(), engine::AudioBackendKind::Silent);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already open"));
}

}  // namespace
