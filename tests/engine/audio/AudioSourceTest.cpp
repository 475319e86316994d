// AudioSource playback on the silent back end: the clock the game relies on
// (position, end of clip, looping), restart, stop, volume and master gain, pause,
// real-time playback under time scale, and what makes a source stop or refuse.
#include "AudioTestSupport.h"

#include "engine/log/Log.h"
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using audio_test::SilentAudioFixture;
using audio_test::SilentClip;

// Sources are played on a silent back end and moved on by stepping the engine with chosen frame
// times, so positions can be predicted without waiting. Play starts a voice, each step advances
// the source's clock, and reaching the end or stopping gives the voice back. The tests compare
// both sides, the source's own state and the back end's record of voices, because one could be
// right while the other leaks. Gain, pause and clip changes pass through the Audio service that
// the fixture shares among its sources.
TEST(AudioSource, NonLoopingSourceAdvancesThenStopsAtTheClipEnd) {
  SilentAudioFixture f;
  engine::AudioSource& source = f.Source(SilentClip(1.0));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.0);
  // Quarters are exact in binary, so the sums carry no rounding and can be compared as doubles.
  for (double expected : {0.25, 0.5, 0.75}) {
    f.engine.Step(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), expected);
  }
  f.engine.Step(0.25f);  // reaches 1.0: the end
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.0) << "a finished source rewinds";
  EXPECT_EQ(source.Voice(), engine::kNoVoice);
  EXPECT_EQ(f.backend().ActiveVoiceCount(), 0u);
  EXPECT_EQ(f.audio.PlayingCount(), 0u);
  f.engine.Step(0.25f);
  EXPECT_FALSE(source.IsPlaying()) << "it stays stopped";
}

TEST(AudioSource, PositionStartsAdvancingTheFrameAfterPlay) {
  // Played from Update: the rest of that frame does not count.
  struct PlayOnFirstUpdate : engine::Component {
    engine::AudioSource* source = nullptr;
    void Start() override { source->Play(); }
  };
  SilentAudioFixture f;
  engine::AudioSource& source = f.Source(SilentClip(1.0));
  // The pointer is set before the first step, which is when Start runs and uses it.
  source.gameObject().AddComponent<PlayOnFirstUpdate>().source = &source;
  f.engine.Step(0.1f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.0);
  f.engine.Step(0.1f);
  // 0.1f is not exactly 0.1 once widened to double, hence the small tolerance.
  EXPECT_NEAR(source.Time(), 0.1, 1e-6);
}

TEST(AudioSource, LoopingSourceWrapsAndKeepsOneVoice) {
  SilentAudioFixture f;
  engine::AudioSource& source = f.Source(SilentClip(1.0), /*loop=*/true);
  source.Play();
  const engine::VoiceId voice = source.Voice();
  // Each step adds 0.4 and wraps at 1.0: 0.8 + 0.4 = 1.2 reads 0.2, and 0.6 + 0.4 reads 0.0. The
  // float 0.4f lies slightly above 0.4, so that last sum passes the end and does not stop just
  // short of it.
  const double expected[] = {0.4, 0.8, 0.2, 0.6, 0.0, 0.4};
  for (double position : expected) {
    f.engine.Step(0.4f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), position, 1e-5);
    EXPECT_LT(source.Time(), source.Length());
  }
  f.engine.Step(2.5f);  // a long hitch wraps more than once
  // From 0.4, adding 2.5 gives 2.9; two whole passes are dropped and 0.9 is left. Subtracting the
  // length once would leave 1.9, beyond the clip.
  EXPECT_NEAR(source.Time(), 0.9, 1e-5);
  EXPECT_EQ(source.Voice(), voice) << "the device loops by itself";
  // One start in total: wrapping the clock must not start the sound again, or it would double up
  // with the voice already looping.
  EXPECT_EQ(f.backend().StartCount(), 1u);
  ASSERT_NE(f.backend().Find(voice), nullptr);
  EXPECT_TRUE(f.backend().Find(voice)->loop);
}

TEST(AudioSource, LoopFlagChangedDuringPlayTakesEffectAtTheClipEnd) {
  SilentAudioFixture f;
  {
    engine::AudioSource& looping = f.Source(SilentClip(1.0), true);
    looping.Play();
    f.engine.Step(0.6f);
    looping.SetLoop(false);
    // 0.6 + 0.3 = 0.9 is still inside the pass; the next 0.3 makes 1.2 and crosses the end.
    f.engine.Step(0.3f);
    EXPECT_TRUE(looping.IsPlaying()) << "the current pass finishes";
    f.engine.Step(0.3f);
    EXPECT_FALSE(looping.IsPlaying());
    // That voice was started as a loop and would repeat by itself, so the source has to halt it
    // when the pass ends.
    EXPECT_EQ(f.backend().ActiveVoiceCount(), 0u) << "the looping voice is halted";
  }
  {
    engine::AudioSource& once = f.Source(SilentClip(1.0), false);
    once.Play();
    f.engine.Step(0.6f);
    once.SetLoop(true);
    f.engine.Step(0.6f);
    EXPECT_TRUE(once.IsPlaying());
    // 0.6 + 0.6 = 1.2, so the 0.2 beyond the end carries into the new pass and the clock loses no
    // time.
    EXPECT_NEAR(once.Time(), 0.2, 1e-5);
    ASSERT_NE(f.backend().Find(once.Voice()), nullptr);
    // The voice is asked for afresh: the first one was started without looping, so a new one has
    // to take over.
    EXPECT_TRUE(f.backend().Find(once.Voice())->loop) << "the next pass is a looping voice";
    EXPECT_EQ(f.backend().ActiveVoiceCount(), 1u);
  }
}

TEST(AudioSource, PlayRestartsAndStopRewinds) {
  SilentAudioFixture f;
  engine::AudioSource& source = f.Source(SilentClip(1.0));
  source.Play();
  f.engine.Step(0.5f);
  const engine::VoiceId first = source.Voice();
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.0) << "restarted from the beginning";
  EXPECT_NE(source.Voice(), first);
  EXPECT_FALSE(f.backend().IsVoicePlaying(first)) << "the old sound is cut";
  EXPECT_EQ(f.backend().ActiveVoiceCount(), 1u);
  // Without the rewind this would be 0.5 + 0.75 = 1.25, past the end of the clip.
  f.engine.Step(0.75f);
  EXPECT_TRUE(source.IsPlaying()) << "the restart has its full length again";
  EXPECT_DOUBLE_EQ(source.Time(), 0.75);

  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.0);
  EXPECT_EQ(f.backend().ActiveVoiceCount(), 0u);
  source.Stop();  // stopping a stopped source is harmless
  f.engine.Step(0.1f);
  EXPECT_DOUBLE_EQ(source.Time(), 0.0);
}

TEST(AudioSource, VolumeIsClampedToZeroOne) {
  struct Case {
    float assigned;
    float kept;
  };
  // The clamp has to deal with NaN on its own: comparisons with NaN are false, so a plain
  // std::clamp would let it through. Here it counts as 0, which is silence.
  const Case cases[] = {{0.5f, 0.5f},
                        {0.0f, 0.0f},
                        {1.0f, 1.0f},
                        {-0.2f, 0.0f},
                        {1.7f, 1.0f},
                        {std::numeric_limits<float>::infinity(), 1.0f},
                        {-std::numeric_limits<float>::infinity(), 0.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  SilentAudioFixture f;
  engine::AudioSource& source = f.Source(SilentClip(1.0));
  for (const Case& c : cases) {
    source.SetVolume(c.assigned);
    EXPECT_EQ(source.Volume(), c.kept) << "assigned " << c.assigned;
    // The constructor takes a volume too and must clamp it the same way; no clip is needed for
    // that.
    auto& constructed = source.gameObject().AddComponent<engine::AudioSource>(nullptr, c.assigned);
    EXPECT_EQ(constructed.Volume(), c.kept) << "constructed with " << c.assigned;
    f.audio.SetMasterVolume(c.assigned);
    EXPECT_EQ(f.audio.MasterVolume(), c.kept) << "master " << c.assigned;
  }
}

TEST(AudioSource, BackEndGainIsVolumeTimesMasterAndFollowsChanges) {
  SilentAudioFixture f;
  engine::AudioSource& source = f.Source(SilentClip(2.0));
  source.SetVolume(0.8f);
  f.audio.SetMasterVolume(0.0f);  // the sound switch off
  source.Play();
  EXPECT_FLOAT_EQ(f.audio.EffectiveGain(source), 0.0f);
  EXPECT_FLOAT_EQ(f.backend().VoiceGain(source.Voice()), 0.0f);
  EXPECT_TRUE(source.IsPlaying()) << "muted sounds still run their clock";

  f.audio.SetMasterVolume(1.0f);  // switched on mid-sound
  // No step lies between the change and this check, so a new master volume must reach voices that
  // are already sounding at once. The same holds for the source's own volume below.
  EXPECT_FLOAT_EQ(f.backend().VoiceGain(source.Voice()), 0.8f);
  source.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(f.backend().VoiceGain(source.Voice()), 0.25f);
  f.audio.SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(f.audio.EffectiveGain(source), 0.125f);
  EXPECT_FLOAT_EQ(f.backend().VoiceGain(source.Voice()), 0.125f);
}

TEST(AudioSource, EnginePauseHoldsPositionAndDevice) {
  SilentAudioFixture f;
  engine::AudioSource& source = f.Source(SilentClip(1.0));
  source.Play();
  f.engine.Step(0.25f);
  f.engine.SetPaused(true);
  // Ten steps of 0.25 add up to 2.5 s, far beyond the 1 s clip, so a clock that still ran would
  // have ended the source.
  f.engine.Run(10, 0.25f);
  EXPECT_TRUE(f.audio.Paused());
  EXPECT_TRUE(f.backend().Paused());
  EXPECT_TRUE(source.IsPlaying()) << "paused, not stopped";
  EXPECT_DOUBLE_EQ(source.Time(), 0.25);

  // Played while paused: clocked from the resume, voice started at the resume.
  engine::AudioSource& late = f.Source(SilentClip(1.0));
  late.Play();
  EXPECT_TRUE(late.IsPlaying());
  // Playing and having a voice are separate: the request is accepted under pause, but nothing is
  // started on the device.
  EXPECT_EQ(late.Voice(), engine::kNoVoice);

  f.engine.SetPaused(false);
  f.engine.Step(0.25f);
  EXPECT_FALSE(f.backend().Paused());
  EXPECT_DOUBLE_EQ(source.Time(), 0.5);
  EXPECT_NE(late.Voice(), engine::kNoVoice);
  // One step both starts the late voice and counts its full 0.25. That differs from a Play made
  // inside a step, whose frame is not counted.
  EXPECT_DOUBLE_EQ(late.Time(), 0.25);
}

TEST(AudioSource, PauseHoldKeepsSoundQuietAfterTheEnginePauseLifts) {
  SilentAudioFixture f;
  engine::AudioSource& source = f.Source(SilentClip(2.0));
  source.Play();
  f.engine.Step(0.25f);

  // The window loses focus, the game holds the pause; focus comes back.
  f.engine.SetPaused(true);
  // The hold is a second, independent reason to pause. Audio is paused while either one is set,
  // and runs only when both are clear.
  f.audio.SetPauseHeld(true);
  f.engine.Step(0.25f);
  f.engine.SetPaused(false);
  f.engine.Run(4, 0.25f);
  EXPECT_TRUE(f.audio.Paused()) << "the hold outlasts the engine's pause";
  EXPECT_TRUE(f.backend().Paused());
  // The four steps after the engine resumed would have brought this to 1.25 if the hold had not
  // stopped the clock.
  EXPECT_DOUBLE_EQ(source.Time(), 0.25);

  // Released: the sound goes on from where it stopped, at once with SyncPause.
  f.audio.SetPauseHeld(false);
  // Applies the combined state to the device now; otherwise it would wait for the next step.
  f.audio.SyncPause();
  EXPECT_FALSE(f.backend().Paused());
  f.engine.Step(0.25f);
  EXPECT_DOUBLE_EQ(source.Time(), 0.5);

  // A hold alone pauses too, and releasing it under an engine pause keeps the pause.
  f.audio.SetPauseHeld(true);
  f.audio.SyncPause();
  EXPECT_TRUE(f.backend().Paused());
  f.engine.SetPaused(true);
  // The hold goes, but the engine's pause is still set, so the position stays at 0.5 through the
  // step.
  f.audio.SetPauseHeld(false);
  f.engine.Step(0.25f);
  EXPECT_TRUE(f.backend().Paused());
  EXPECT_DOUBLE_EQ(source.Time(), 0.5);
}

TEST(AudioSource, PlaysInRealTimeWhateverTheTimeScale) {
  SilentAudioFixture f;
  engine::AudioSource& source = f.Source(SilentClip(2.0));
  source.Play();
  f.engine.time().timeScale = 0.0f;
  // With a time scale of 0 the game's delta is 0, so the 0.5 can only come from the unscaled frame
  // time.
  f.engine.Step(0.5f);
  EXPECT_DOUBLE_EQ(source.Time(), 0.5) << "a frozen game does not freeze its sound";
  f.engine.time().timeScale = 1.0f;
  // The cap would cut the next step to 0.1 and give 0.6. The source takes the uncapped 0.5, since
  // sound on a device does not wait for a slow frame.
  f.engine.time().maximumDeltaTime = 0.1f;
  f.engine.Step(0.5f);
  EXPECT_DOUBLE_EQ(source.Time(), 1.0) << "a hitch is not clamped: the device kept playing";
}

TEST(AudioSource, LengthComesFromTheClip) {
  struct Case {
    int rate;
    int channels;
    std::size_t samples;
    double length;
  };
  // Length is samples / channels / rate, with whole frames only: 48001 samples in two channels
  // make 24000 frames, and 24000 / 48000 = 0.5 s.
  const Case cases[] = {{44100, 1, 44100, 1.0}, {44100, 2, 44100, 0.5}, {22050, 1, 11025, 0.5},
                        {48000, 2, 48001, 0.5} /* a stray half frame is dropped */, {8000, 1, 0, 0.0}};
  SilentAudioFixture f;
  for (const Case& c : cases) {
    auto clip = std::make_shared<engine::AudioClip>("c", c.rate, c.channels, std::vector<float>(c.samples));
    EXPECT_DOUBLE_EQ(f.Source(clip).Length(), c.length) << c.rate << " Hz, " << c.channels << " ch, " << c.samples;
  }
  EXPECT_DOUBLE_EQ(f.Source(nullptr).Length(), 0.0) << "no clip";
}

TEST(AudioSource, RefusesToPlayWithoutClipServiceOrWhenDisabled) {
  engine::LogCapture log;
  SilentAudioFixture f;
  engine::AudioSource& noClip = f.Source(nullptr);
  noClip.Play();
  EXPECT_FALSE(noClip.IsPlaying());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without a clip"));

  engine::AudioSource& disabled = f.Source(SilentClip(1.0));
  disabled.SetEnabled(false);
  disabled.Play();
  EXPECT_FALSE(disabled.IsPlaying());

  engine::AudioSource& inactive = f.Source(SilentClip(1.0));
  inactive.gameObject().SetActive(false);
  inactive.Play();
  EXPECT_FALSE(inactive.IsPlaying());
  // One error each for the missing clip, the disabled source and the inactive object. This is
  // counted before the source without a service adds its own.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 3u);

  // The fixture's engine does have the service, so this shows that a source looks only to the
  // engine it belongs to.
  engine::Engine bare;  // no Audio service
  engine::AudioSource& orphan =
      bare.world().CreateObject("Speaker").AddComponent<engine::AudioSource>(SilentClip(1.0));
  orphan.Play();
  EXPECT_FALSE(orphan.IsPlaying());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no Audio service"));
  // Every refusal came before the back end was asked for a voice.
  EXPECT_EQ(f.backend().StartCount(), 0u);
}

TEST(AudioSource, StopsWhenDisabledDeactivatedDestroyedOrGivenAnotherClip) {
  SilentAudioFixture f;
  engine::AudioSource& disabled = f.Source(SilentClip(1.0));
  engine::AudioSource& deactivated = f.Source(SilentClip(1.0));
  engine::AudioSource& reclipped = f.Source(SilentClip(1.0));
  engine::AudioSource& destroyed = f.Source(SilentClip(1.0), true);
  for (engine::AudioSource* source : {&disabled, &deactivated, &reclipped, &destroyed}) source->Play();
  EXPECT_EQ(f.audio.PlayingCount(), 4u);

  disabled.SetEnabled(false);
  deactivated.gameObject().SetActive(false);
  // A new clip stops playback and is not started by itself, while the length follows the new clip
  // immediately.
  reclipped.SetClip(SilentClip(3.0, "other"));
  EXPECT_FALSE(disabled.IsPlaying());
  EXPECT_FALSE(deactivated.IsPlaying());
  EXPECT_FALSE(reclipped.IsPlaying());
  EXPECT_DOUBLE_EQ(reclipped.Length(), 3.0);

  // Destroy only marks the object; it is freed during the next step.
  f.engine.world().Destroy(&destroyed.gameObject());
  f.engine.Step(0.1f);  // freed at the flush, after the audio hook ran
  // The audio hook had already run when the object was freed, so destruction itself must take the
  // source off the list and halt its looping voice.
  EXPECT_EQ(f.audio.PlayingCount(), 0u);
  EXPECT_EQ(f.backend().ActiveVoiceCount(), 0u);
  // More frames give a leftover pointer the chance to be used, which an address sanitizer build
  // would report.
  f.engine.Run(3, 0.1f);  // nothing dangles (ASan)
}

TEST(AudioSource, StopAllStopsEverySource) {
  SilentAudioFixture f;
  engine::AudioSource& first = f.Source(SilentClip(1.0));
  engine::AudioSource& second = f.Source(SilentClip(1.0), true);
  first.Play();
  second.Play();
  EXPECT_EQ(f.audio.PlayingCount(), 2u);
  // Sources are stopped along with their voices, so the looping one does not come back.
  f.audio.StopAll();
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_FALSE(second.IsPlaying());
  EXPECT_EQ(f.audio.PlayingCount(), 0u);
  EXPECT_EQ(f.backend().ActiveVoiceCount(), 0u);
}

// The hangar's music pattern, built only on the public clock: fade in over 1 s,
// fade out over the last 2 s, then 2 s of silence and again. Game time is frozen
// to show the pattern runs on real time.
TEST(AudioSource, HangarStyleMusicLoopFadesAndRestartsAfterAPause) {
  struct MusicLoop : engine::Component {
    engine::AudioSource* music = nullptr;
    std::vector<double> starts;
    void Start() override { StartRoutine(Run()); }
    engine::Routine Run() {
      for (;;) {
        music->Play();
        // Unscaled time is recorded because game time stands still at a scale of 0, where every
        // start would read the same.
        starts.push_back(engine().time().unscaledTime);
        while (music->IsPlaying()) {
          const double t = music->Time();
          // The smallest of three limits: a rise over the first second, a fall over the last two,
          // and full volume. At 0.4 s that is 0.4, at 5 s it is 1, and with 0.6 s left it is 0.3.
          // At position 0 it is silent.
          const double fade = std::min({t / 1.0, (music->Length() - t) / 2.0, 1.0});
          music->SetVolume(static_cast<float>(fade));
          // Hands control back once per frame. Without it the loop would spin forever, since the
          // position moves only when the engine steps.
          co_await engine::NextFrame();
        }
        // The wait must run on real time too, or it would not end with the game frozen.
        co_await engine::WaitSecondsRealtime(2.0f);
      }
    }
  };
  SilentAudioFixture f;
  f.engine.time().timeScale = 0.0f;
  engine::AudioSource& music = f.Source(SilentClip(10.0, "hangar_music"));
  MusicLoop& loop = music.gameObject().AddComponent<MusicLoop>();
  loop.music = &music;

  // The first step only starts the track, so six steps give five advances. The tolerance of 0.11
  // allows for the volume being one frame behind the position.
  f.engine.Run(6, 0.1f);  // 0.5 s into the track
  EXPECT_NEAR(music.Volume(), 0.4f, 0.11f) << "fading in";
  f.engine.Run(45, 0.1f);
  EXPECT_FLOAT_EQ(music.Volume(), 1.0f) << "full volume mid-track";
  f.engine.Run(44, 0.1f);  // 9.5 s in
  EXPECT_NEAR(music.Volume(), 0.3f, 0.11f) << "fading out";
  f.engine.Run(10, 0.1f);
  EXPECT_FALSE(music.IsPlaying()) << "ended, waiting out the pause";
  EXPECT_EQ(loop.starts.size(), 1u);
  f.engine.Run(30, 0.1f);
  // Asserted because the next line reads both entries.
  ASSERT_EQ(loop.starts.size(), 2u);
  // The end of the track and the end of the wait are each noticed on a frame boundary, 0.1 s
  // apart, so the gap may run over 12 s by up to about two frames.
  EXPECT_NEAR(loop.starts[1] - loop.starts[0], 12.0, 0.25) << "10 s of track, then 2 s of silence";
  EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
