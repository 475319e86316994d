// AudioPlayer over an engine AudioSource on the silent back end: which clip plays
// and from where, a shared player cutting off the clip still playing, the volume
// kept in 0..1 with the device following, the generated clips played by name, and
// an object without an AudioSource (refused with its scene; skipped with one
// error line at run time).
#include "src/core/AudioPlayer.h"
#include "support/TraceRecorder.h"

#include "content/audio/SoundLibrary.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Corvane::AudioPlayer;

/// A mono clip of silence at 1 kHz, so lengths are exact.
engine::AudioClipPtr Clip(std::string name, double seconds) {
  // One channel at 1000 samples a second makes the sample count the length in milliseconds: 0.5
  // seconds gives 500 samples. A fraction of a sample is cut off by the cast.
  return std::make_shared<engine::AudioClip>(std::move(name), 1000, 1,
                                             std::vector<float>(static_cast<std::size_t>(seconds * 1000.0), 0.0f));
}

// Every engine here gets its audio through these options. PlayerRig::backend() relies on the
// choice of back end, since it casts to the silent one.
engine::AudioOptions Silent() {
  engine::AudioOptions options;
  options.backend = engine::AudioBackendKind::Silent;
  return options;
}

/// An engine with silent audio and one object carrying a source and a player.
struct PlayerRig {
  // Members are initialised in the order declared and each line uses ones above it, so the order
  // must stay: the engine first, then the audio service, the object, its source and last the
  // player. All but the engine are references to what the engine holds.
  engine::Engine engine;
  engine::Audio& audio = engine.AddService<engine::Audio>(engine, Silent());
  engine::GameObject& speaker = engine.world().CreateObject("Speaker");
  engine::AudioSource& source = speaker.AddComponent<engine::AudioSource>();
  AudioPlayer& player = speaker.AddComponent<AudioPlayer>();

  // The cast is unchecked and holds only because Silent() picked this back end.
  engine::SilentAudioBackend& backend() { return static_cast<engine::SilentAudioBackend&>(audio.Backend()); }
  /// The clip the device is playing for the source, "" when it plays nothing.
  std::string Sounding() {
    // The voice is looked up anew on each call, so the answer follows the source from one clip to
    // the next. Find gives null when the device has no such voice.
    const engine::SilentAudioBackend::Voice* voice = backend().Find(source.Voice());
    return voice != nullptr ? voice->clipName : "";
  }
};

TEST(AudioPlayer, PlaysTheClipLastSetFromItsBeginningAndCutsOffTheOneBefore) {
  PlayerRig rig;
  rig.player.SetClip(Clip("mineral_pickup", 1.0));
  rig.player.Play();
  // Time moves only through Step, so two quarter-second frames put the position at 0.5 exactly,
  // inside the one-second clip.
  rig.engine.Step(0.25f);
  rig.engine.Step(0.25f);
  EXPECT_TRUE(rig.player.IsPlaying());
  EXPECT_FLOAT_EQ(rig.player.PlaybackPosition(), 0.5f);
  EXPECT_FLOAT_EQ(rig.player.ClipLength(), 1.0f);

  rig.player.Play();  // restarts
  // No frame has run since the second Play, so the position must drop to 0 within the call itself.
  EXPECT_FLOAT_EQ(rig.player.PlaybackPosition(), 0.0f);
  rig.engine.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.player.PlaybackPosition(), 0.25f) << "from the beginning, not from 0.5";
  EXPECT_EQ(rig.backend().ActiveVoiceCount(), 1u) << "a restart does not layer a second voice";

  // One player, several clips: the next one cuts off the one still playing.
  rig.player.SetClip(Clip("trap_hit", 2.0));
  rig.player.Play();
  EXPECT_EQ(rig.Sounding(), "trap_hit");
  EXPECT_EQ(rig.backend().ActiveVoiceCount(), 1u);
  EXPECT_FLOAT_EQ(rig.player.ClipLength(), 2.0f);
  // The two steps add up to 1.25 seconds: past the old clip's 1.0 but short of the new one's 2.0.
  // A player still timed by the old length would have finished by now.
  rig.engine.Step(0.5f);
  rig.engine.Step(0.75f);
  EXPECT_TRUE(rig.player.IsPlaying()) << "timed by the new clip's length, not the old one's";
  EXPECT_FLOAT_EQ(rig.player.PlaybackPosition(), 1.25f);

  // Stop also takes effect without a frame: the position returns to 0 and the voice is released
  // before the next Step.
  rig.player.Stop();
  EXPECT_FALSE(rig.player.IsPlaying());
  EXPECT_FLOAT_EQ(rig.player.PlaybackPosition(), 0.0f);
  EXPECT_EQ(rig.backend().ActiveVoiceCount(), 0u);
}

TEST(AudioPlayer, VolumeStaysBetweenZeroAndOneAndTheDeviceFollows) {
  // Each case sets start before Play and runs change while the clip is sounding; volume is the
  // level expected afterwards.
  struct Case {
    const char* what;
    float start;
    std::function<void(AudioPlayer&)> change;
    float volume;
  };
  // The cases cover both ends of the range. Lowering by a negative amount raises the volume, so
  // 0.5 less -0.8 would be 1.3 and is held at 1.0.
  const std::vector<Case> cases = {
      {"set", 1.0f, [](AudioPlayer& p) { p.SetVolume(0.4f); }, 0.4f},
      {"set above 1", 0.5f, [](AudioPlayer& p) { p.SetVolume(1.5f); }, 1.0f},
      {"set below 0", 0.5f, [](AudioPlayer& p) { p.SetVolume(-0.5f); }, 0.0f},
      {"lowered", 0.75f, [](AudioPlayer& p) { p.LowerVolume(0.25f); }, 0.5f},
      {"lowered by more than is left", 0.3f, [](AudioPlayer& p) { p.LowerVolume(0.5f); }, 0.0f},
      {"lowered again at 0", 0.0f, [](AudioPlayer& p) { p.LowerVolume(0.1f); }, 0.0f},
      {"lowered by a negative amount", 0.5f, [](AudioPlayer& p) { p.LowerVolume(-0.8f); }, 1.0f},
      {"a fade in steps", 1.0f,
       [](AudioPlayer& p) {
         // Twelve steps of 0.1 ask for 1.2 in total, more than the 1.0 there is, so the last steps
         // must rest at 0 and not go negative.
         for (int step = 0; step < 12; ++step) p.LowerVolume(0.1f);
       },
       0.0f},
  };
  for (const Case& c : cases) {
    PlayerRig rig;
    // A master volume other than 1 keeps the source's own volume and the device's gain apart: a
    // volume of 0.4 has to reach the device as 0.2.
    rig.audio.SetMasterVolume(0.5f);
    rig.player.SetClip(Clip("hangar_music", 10.0));
    rig.player.SetVolume(c.start);
    rig.player.Play();
    c.change(rig.player);
    EXPECT_NEAR(rig.player.CurrentVolume(), c.volume, 1e-6f) << c.what;
    EXPECT_NEAR(rig.source.Volume(), c.volume, 1e-6f) << c.what << ": the source's own volume";
    // The next check dereferences this voice. It must exist in the cases that end at 0 too, so a
    // muted clip keeps its voice.
    ASSERT_NE(rig.backend().Find(rig.source.Voice()), nullptr) << c.what;
    EXPECT_NEAR(rig.backend().Find(rig.source.Voice())->gain, c.volume * 0.5f, 1e-6f)
        << c.what << ": the playing sound follows at once";
  }
}

TEST(AudioPlayer, PlaysTheGeneratedClipsByNameAndEachPlayIsTraced) {
  const Corvane::Content::SoundLibrary sounds;
  PlayerRig rig;
  testing_support::TraceRecorder trace;
  // One frame runs before the first sound, which is why the trace is expected to carry frame 1
  // below.
  rig.engine.Step(0.016f);
  for (const char* name : {"button_click", "explosion"}) {
    rig.player.SetClip(sounds.Get(name));
    rig.player.Play();
    EXPECT_EQ(rig.Sounding(), name);
    EXPECT_FLOAT_EQ(rig.player.ClipLength(), static_cast<float>(sounds.Get(name)->Length())) << name;
  }
  const auto played = trace.Of(engine::TraceRecord::Kind::Sound);
  // A fatal check, because the lines below index both records. They are expected in the order
  // played.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].text, "button_click");
  EXPECT_EQ(played[1].text, "explosion");
  EXPECT_EQ(played[1].frame, 1);
}

TEST(AudioPlayer, ObjectWithoutAnAudioSourceIsRefusedWithItsScene) {
  // The refused scene logs an error on purpose, so console output is off for the test; LogCapture
  // still receives the line.
  engine::log::SetConsoleEnabled(false);
  engine::Engine engine;
  engine.AddService<engine::Audio>(engine, Silent());
  engine.scenes().Register("Broken", [](engine::World& world, engine::Scene&) {
    world.CreateObject("ClickSpeaker").AddComponent<AudioPlayer>();
  });
  engine.scenes().Register("Authored", [](engine::World& world, engine::Scene&) {
    engine::GameObject& speaker = world.CreateObject("ClickSpeaker");
    speaker.AddComponent<AudioPlayer>();  // before its source: found all the same
    speaker.AddComponent<engine::AudioSource>();
  });
  engine::LogCapture log;
  EXPECT_FALSE(engine.scenes().LoadScene("Broken"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "object \"ClickSpeaker\", component AudioPlayer: field \"audioSource\" has no AudioSource"))
      << "the line names object, component and field";
  // Drops the lines of the refused scene, so the check for no errors covers the second load alone.
  log.Clear();
  ASSERT_TRUE(engine.scenes().LoadScene("Authored"));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  engine::GameObject* speaker = engine.world().Find("ClickSpeaker");
  ASSERT_NE(speaker, nullptr);
  AudioPlayer* player = speaker->GetComponent<AudioPlayer>();
  player->SetClip(Clip("button_click", 0.5));
  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  engine::log::SetConsoleEnabled(true);
}

TEST(AudioPlayer, WithoutItsSourceAtRunTimeDoesNothingAndSaysSoOnce) {
  engine::log::SetConsoleEnabled(false);
  // make returns a player whose object has no source by the time the test uses it, reached in a
  // different way in each case.
  struct Case {
    const char* what;
    std::function<AudioPlayer&(engine::Engine&)> make;
  };
  const std::vector<Case> cases = {
      {"never had one",
       [](engine::Engine& engine) -> AudioPlayer& {
         return engine.world().CreateObject("Speaker").AddComponent<AudioPlayer>();
       }},
      {"destroyed since",
       [](engine::Engine& engine) -> AudioPlayer& {
         engine::GameObject& speaker = engine.world().CreateObject("Speaker");
         // Destroy does not remove the source at once, so the player joins the object while it is
         // still there. The Step below has to run before the player is returned.
         engine.world().Destroy(&speaker.AddComponent<engine::AudioSource>());
         AudioPlayer& player = speaker.AddComponent<AudioPlayer>();
         engine.Step(0.016f);  // the source is freed at the frame's end
         return player;
       }},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    engine.AddService<engine::Audio>(engine, Silent());
    AudioPlayer& player = c.make(engine);
    // Capturing starts after make, so only the calls below count towards the single error line.
    engine::LogCapture log;
    player.SetClip(Clip("hangar_music", 5.0));
    player.SetVolume(1.0f);
    // With SetClip, SetVolume, Play and Stop around it, the loop brings the calls to seven, all
    // without a source, yet one line is expected for the lot.
    for (int frame = 0; frame < 3; ++frame) {
      player.LowerVolume(0.1f);  // a fade, frame after frame
      engine.Step(0.016f);
    }
    player.Play();
    player.Stop();
    EXPECT_FALSE(player.IsPlaying()) << c.what;
    EXPECT_EQ(player.PlaybackPosition(), 0.0f) << c.what;
    EXPECT_EQ(player.ClipLength(), 0.0f) << c.what;
    EXPECT_EQ(player.CurrentVolume(), 0.0f) << c.what;
    // Read after the four getters, so they too must answer with false or 0 without adding a line.
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0], "AudioPlayer on \"Speaker\" has no AudioSource on its object; its sound is skipped")
        << c.what;

    // A source added later is found and used.
    auto& source = player.gameObject().AddComponent<engine::AudioSource>();
    // The clip is set again because the earlier SetClip ran while there was no source.
    player.SetClip(Clip("hangar_music", 5.0));
    player.Play();
    EXPECT_TRUE(source.IsPlaying()) << c.what;
    EXPECT_TRUE(player.IsPlaying()) << c.what;
  }
  // The console switch outlives the test's scope, so it is turned back on by hand for the tests
  // that follow.
  engine::log::SetConsoleEnabled(true);
}

}  // namespace
