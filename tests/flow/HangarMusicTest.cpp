// The hangar music over an AudioPlayer on the silent back end: the fades and the
// pause of the loop (also for a clip shorter than its two fades), the fade-out of
// a launch ending in silence and a disabled manager whatever the authored step
// (none or a negative one stops at once) and wherever the playback is, Enable
// restarting the music only once the fade-out is over, and a missing player.
#include "src/flow/HangarMusicManager.h"

#include "flow/AudioTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/AudioPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using flow_testing::SilentAudio;
using Corvane::AudioPlayer;
using Corvane::HangarMusicManager;

constexpr float Frame = 0.1f;

engine::AudioClipPtr Clip(double seconds) {
  return std::make_shared<engine::AudioClip>("hangar_music", 1000, 1,
                                             std::vector<float>(static_cast<std::size_t>(seconds * 1000.0), 0.0f));
}

/// The music object as the game authors it: a source holding the clip, the
/// player and the manager (default timings: 2 s pause, 3 s fades, volume 0.5).
struct MusicRig {
  engine::Engine engine;
  engine::Audio& audio = engine.AddService<engine::Audio>(engine, SilentAudio());
  engine::GameObject& object = engine.world().CreateObject("HangarMusic");
  engine::AudioSource* source = nullptr;
  AudioPlayer* player = nullptr;
  HangarMusicManager* music = nullptr;

  explicit MusicRig(double clipSeconds, float fadeStep = 0.5f) {
    object.SetActive(false);
    source = &object.AddComponent<engine::AudioSource>(Clip(clipSeconds), 0.0f, false);
    player = &object.AddComponent<AudioPlayer>();
    music = &object.AddComponent<HangarMusicManager>();
    music->fadeStep = fadeStep;
    object.SetActive(true);
  }
  /// One frame; returns the playback position the manager's Update read in it.
  float Step() {
    const float position = player->PlaybackPosition();
    engine.Step(Frame);
    return position;
  }
  /// Steps until the playback position has reached seconds; returns the position
  /// read by the last frame's Update.
  float StepTo(float seconds) {
    float read = 0.0f;
    while (player->IsPlaying() && player->PlaybackPosition() < seconds) read = Step();
    return read;
  }
};

TEST(HangarMusic, FadesInAndOutAtTheClipsEndsAndPausesBetweenPlays) {
  struct Case {
    double clip;
    float at;  // seconds into the clip
    const char* window;
    float (*expected)(float read, float clip);
  };
  auto fadeIn = [](float p, float) { return 0.5f * p / 3.0f; };
  auto fadeOut = [](float p, float clip) { return 0.5f * (clip - p) / 3.0f; };
  const Case cases[] = {
      {10.0, 1.5f, "fade in", fadeIn},
      {10.0, 8.5f, "fade out", fadeOut},
      {4.0, 2.5f, "short clip: the fade-in test comes first", fadeIn},
      {4.0, 3.5f, "short clip: falling after the fade time", fadeOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " at " + std::to_string(c.at));
    MusicRig rig(c.clip);
    EXPECT_TRUE(rig.player->IsPlaying()) << "plays from the moment it is enabled";
    EXPECT_FLOAT_EQ(rig.music->ClipLength(), static_cast<float>(c.clip));
    const float read = rig.StepTo(c.at);
    EXPECT_NEAR(rig.player->CurrentVolume(), c.expected(read, static_cast<float>(c.clip)), 1e-5f);
  }

  // Between the fades the volume keeps the last value the fade-in wrote.
  MusicRig rig(10.0);
  const float lastFadeIn = rig.StepTo(3.0f);
  rig.StepTo(6.0f);
  EXPECT_NEAR(rig.player->CurrentVolume(), 0.5f * lastFadeIn / 3.0f, 1e-5f);

  // The pause of 2 s counts from the clip's end; then the clip starts again from its beginning.
  rig.StepTo(10.5f);
  ASSERT_FALSE(rig.player->IsPlaying());
  int silentFrames = 0;
  while (!rig.player->IsPlaying() && silentFrames < 100) {
    rig.Step();
    ++silentFrames;
  }
  EXPECT_NEAR(silentFrames * Frame, 2.0f + Frame, Frame * 1.5f);
  EXPECT_FLOAT_EQ(rig.player->PlaybackPosition(), 0.0f);
}

TEST(HangarMusic, TheFadeOutOfALaunchAlwaysEndsInSilenceAndADisabledManager) {
  struct Case {
    const char* what;
    float fadeStep;
    float disableAt;  // playback position of the Disable
    float notBefore;  // seconds after the Disable
    float within;
  };
  const Case cases[] = {
      {"no step authored: an immediate stop", 0.0f, 4.0f, 0.0f, 0.0f},
      {"a negative step: an immediate stop", -1.0f, 1.0f, 0.0f, 0.0f},
      {"a step between the fades", 0.5f, 4.0f, 0.8f, 1.2f},
      {"a step inside the fade-in: held back until it is over", 0.5f, 1.0f, 1.9f, 3.2f},
      {"a small step inside the clip's own fade-out: the clip's end helps", 0.05f, 9.0f, 0.9f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MusicRig rig(10.0, c.fadeStep);
    rig.StepTo(c.disableAt);
    rig.music->Disable();
    float elapsed = 0.0f;
    while (rig.music->Enabled() && elapsed < 20.0f) {
      rig.Step();
      elapsed += Frame;
    }
    EXPECT_GE(elapsed + 1e-4f, c.notBefore);
    EXPECT_LE(elapsed, c.within + 1e-4f);
    EXPECT_FALSE(rig.player->IsPlaying());
    rig.engine.Run(60, Frame);
    EXPECT_FALSE(rig.player->IsPlaying()) << "the loop does not start the music again";
  }
}

TEST(HangarMusic, EnableRestartsTheMusicOnlyOnceTheFadeOutIsOver) {
  MusicRig rig(10.0, 0.5f);
  rig.StepTo(5.0f);
  rig.music->Disable();
  rig.Step();
  rig.music->Enable();  // the return to the hangar while the fade still runs: nothing
  while (rig.player->IsPlaying()) rig.Step();
  EXPECT_FALSE(rig.music->Enabled());
  rig.engine.Run(30, Frame);
  EXPECT_FALSE(rig.player->IsPlaying());

  rig.music->Enable();
  EXPECT_TRUE(rig.player->IsPlaying());
  EXPECT_FLOAT_EQ(rig.player->PlaybackPosition(), 0.0f);
  rig.StepTo(1.5f);
  EXPECT_GT(rig.player->CurrentVolume(), 0.0f) << "fading in again";

  // Two fade-outs at once both end.
  rig.StepTo(4.0f);
  rig.music->Disable();
  rig.music->Disable();
  int frames = 0;
  while (rig.player->IsPlaying() && frames < 100) {
    rig.Step();
    ++frames;
  }
  EXPECT_LE(frames, 6) << "twice as fast as one";
  EXPECT_FALSE(rig.music->Enabled());
}

TEST(HangarMusic, WithoutAnAudioPlayerItReportsOnceAndTheFadeOutStillEnds) {
  engine::Engine engine;
  engine::LogCapture log;
  auto& music = engine.world().CreateObject("HangarMusic").AddComponent<HangarMusicManager>();
  music.fadeStep = 0.5f;
  engine.Run(5, Frame);
  music.Disable();
  engine.Run(5, Frame);
  EXPECT_FALSE(music.Enabled());
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
