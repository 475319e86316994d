// The trace of sounds: one "sound" record per Play the source accepts, named by the
// clip and stamped with the frame Play was called in, also when the clip starts
// sounding later (played while paused, or a deferred clip the mixer is still
// waiting for). Refused plays and loop wraps record no sound.
#include "AudioTestSupport.h"
#include "support/TraceRecorder.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using Entry = testing_support::TraceRecorder::Entry;
constexpr auto kSound = engine::TraceRecord::Kind::Sound;
constexpr auto kError = engine::TraceRecord::Kind::LogError;

// The recorder compares whole lists, so an extra record for a loop wrap or for the resume would
// fail as surely as a missing one.
TEST(SoundTrace, EveryAcceptedPlayIsOneRecordInTheFrameItIsAsked) {
  audio_test::SilentAudioFixture f;
  engine::AudioSource& music = f.Source(audio_test::SilentClip(0.5, "hangar_music"), /*loop=*/true);
  engine::AudioSource& effects = f.Source(audio_test::SilentClip(1.0, "mineral_pickup"));
  testing_support::TraceRecorder trace;
  // Moves off the starting frame, so the first two plays are stamped 1 and the next two, after
  // another Step, are stamped 2.
  f.engine.Step(0.1f);
  music.Play();
  effects.Play();
  f.engine.Step(0.1f);
  effects.Play();  // a restart is a new sound
  // The record takes its name from the clip held when Play is called, so the same source now
  // reports trap_hit.
  effects.SetClip(audio_test::SilentClip(1.0, "trap_hit"));
  effects.Play();
  // With the step before it, the loop brings the music to 1.1 s of a 0.5 s clip: it wraps at 0.5
  // and 1.0.
  for (int frame = 0; frame < 10; ++frame) f.engine.Step(0.1f);  // the music wraps twice
  f.engine.SetPaused(true);
  effects.Play();  // sounds at the resume; recorded now
  // Read while still paused, before the next Step moves the count on; the last record must carry
  // this frame and not the one that resumes.
  const std::int64_t pausedFrame = f.engine.time().frameCount;
  f.engine.SetPaused(false);
  f.engine.Step(0.1f);
  EXPECT_EQ(trace.Of(kSound), (std::vector<Entry>{
                                  {kSound, 1, "hangar_music"},
                                  {kSound, 1, "mineral_pickup"},
                                  {kSound, 2, "mineral_pickup"},
                                  {kSound, 2, "trap_hit"},
                                  {kSound, pausedFrame, "trap_hit"},
                              }));
}

TEST(SoundTrace, RefusedPlaysRecordOnlyTheirError) {
  // The console switch is global and is turned back on at the end. The checks in between are
  // EXPECTs, which do not return early, so a failed one still reaches that line.
  engine::log::SetConsoleEnabled(false);
  struct Case {
    const char* what;
    std::function<void(audio_test::SilentAudioFixture&)> play;
  };
  const std::vector<Case> cases = {
      {"no clip",
       [](audio_test::SilentAudioFixture& f) { f.Source(nullptr).Play(); }},
      {"disabled source",
       [](audio_test::SilentAudioFixture& f) {
         engine::AudioSource& source = f.Source(audio_test::SilentClip(1.0, "block_break"));
         source.SetEnabled(false);
         source.Play();
       }},
      {"inactive object",
       [](audio_test::SilentAudioFixture& f) {
         engine::AudioSource& source = f.Source(audio_test::SilentClip(1.0, "block_break"));
         source.gameObject().SetActive(false);
         source.Play();
       }},
  };
  for (const Case& c : cases) {
    // A new engine and recorder for every case keep one refusal's error out of the next one's
    // count. The recorder comes after the fixture, so it sees just what the play itself logs.
    audio_test::SilentAudioFixture f;
    testing_support::TraceRecorder trace;
    c.play(f);
    EXPECT_TRUE(trace.Of(kSound).empty()) << c.what;
    EXPECT_EQ(trace.Of(kError).size(), 1u) << c.what;
  }
  {
    // Speaker needs only a world, so a source can exist where no Audio service was added; Play
    // then has to refuse by itself.
    engine::Engine withoutAudio;
    engine::AudioSource& source = audio_test::Speaker(withoutAudio, audio_test::SilentClip(1.0, "block_break"));
    testing_support::TraceRecorder trace;
    source.Play();
    EXPECT_TRUE(trace.Of(kSound).empty()) << "an engine without Audio";
    EXPECT_EQ(trace.Of(kError).size(), 1u) << "an engine without Audio";
  }
  engine::log::SetConsoleEnabled(true);
}

TEST(SoundTrace, DeferredClipIsRecordedWhenPlayedNotWhenItStarts) {
  audio_test::MixerAudioFixture f;
  if (!f.HasMixer()) GTEST_SKIP() << "SDL could not open its dummy audio driver here";
  // Holds the maker back until set_value, so the clip is certain to be unmade when Play is called
  // and through the Step after it.
  std::promise<void> gate;
  auto clip = std::make_shared<engine::AudioClip>("hangar_music", 22050, 1, 2205,
                                                  [held = gate.get_future().share()] {
                                                    held.wait();
                                                    return std::vector<float>(2205, 0.0f);
                                                  });
  engine::AudioSource& source = f.Source(clip);
  testing_support::TraceRecorder trace;
  f.engine.Step(0.016f);
  source.Play();
  f.engine.Step(0.016f);
  EXPECT_EQ(source.Voice(), engine::kNoVoice) << "still being made";
  gate.set_value();
  // The worker finishes at its own pace, so this polls for up to 10 s; a stuck worker then fails
  // the ASSERT below and does not hang the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!clip->IsReady() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(clip->IsReady());
  f.engine.Step(0.016f);  // starts sounding here
  ASSERT_NE(source.Voice(), engine::kNoVoice);
  // Play came in frame 1 and the voice started two Steps later, in frame 3; the single record
  // keeps the 1.
  EXPECT_EQ(trace.Of(kSound), (std::vector<Entry>{{kSound, 1, "hangar_music"}}));
}

}  // namespace
