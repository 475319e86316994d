// The game's boot without a sound device (--mute, or SDL's dummy driver as in
// CI): the sound library is there, and no sound is synthesized, not even when
// it is played, because nobody would hear it.
#include "engine/audio/AudioTestSupport.h"

#include "content/audio/SoundLibrary.h"
#include "content/boot/GameBoot.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SoundBoot, NoDeviceMeansNoSynthesisEvenWhenPlayed) {
  const audio_test::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");  // as in CI
  for (const bool mute : {true, false}) {
    engine::Engine engine;
    Corvane::Content::BootOptions options;
    options.mute = mute;
    std::string error;
    ASSERT_TRUE(Corvane::Content::InstallFacilities(engine, options, &error)) << error;
    const auto& sounds = engine.GetService<Corvane::Content::SoundLibrary>();
    auto& audio = engine.GetService<engine::Audio>();
    EXPECT_EQ(audio.BackendKind(), engine::AudioBackendKind::Silent);

    auto& speaker = engine.world().CreateObject("Speaker").AddComponent<engine::AudioSource>();
    speaker.SetClip(sounds.Get("hangar_music"));
    speaker.SetLoop(true);
    speaker.Play();
    for (int frame = 0; frame < 3; ++frame) engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(speaker.IsPlaying()) << (mute ? "muted" : "dummy driver");
    EXPECT_GT(speaker.Time(), 0.0) << "the clock runs as with a device";

    for (std::string_view name : Corvane::Content::SoundLibrary::kNames) {
      EXPECT_FALSE(sounds.Get(name)->IsReady()) << name << (mute ? " (muted)" : " (dummy driver)");
    }
    EXPECT_FALSE(audio.Worker().Started());
  }
}

}  // namespace
