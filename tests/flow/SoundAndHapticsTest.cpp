// The sound switch and the haptic feedback of the game flow: the switch's rule
// (exactly 1 goes to 0, anything else to 1) and its choice kept across runs under
// "SoundEnabled", the vibration kinds played without fallback, the launch's plain
// buzz, and the installer's bindings raised by their events' names.
#include "src/flow/AudioHapticsInstaller.h"
#include "support/TempDirectory.h"

#include "flow/AudioTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/GameEvent.h"
#include "src/flow/EventVibrationController.h"
#include "src/flow/HangarMusicManager.h"
#include "src/flow/LaunchButtonVibrationController.h"
#include "src/flow/SoundToggle.h"
#include "src/core/AudioPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using flow_testing::SilentAudio;
using Corvane::SoundToggle;
using engine::HapticCall;
using engine::HapticKind;

/// One run of the game as far as the sound switch goes: an engine on the
/// player's preference file, silent audio and the switch.
struct GameRun {
  // The engine comes first because the initialisers of audio and toggle below use it. In the other
  // order they would reach an engine not yet built.
  engine::Engine engine;
  engine::Audio& audio = engine.AddService<engine::Audio>(engine, SilentAudio());
  // Added after the audio service, and the stored choice is applied right here: the tests read the
  // volume of a new run without stepping a single frame.
  SoundToggle& toggle = engine.world().CreateObject("SoundToggle").AddComponent<SoundToggle>();

  explicit GameRun(const std::filesystem::path& prefs) : engine(Options(prefs)) {}
  // Static, so the constructor can call it before the engine exists, and the table test below can
  // open a bare engine on the same file without a switch.
  static engine::EngineOptions Options(const std::filesystem::path& prefs) {
    engine::EngineOptions options;
    options.preferenceFile = prefs;
    return options;
  }
};

TEST(SoundToggle, SwitchesTheMasterVolumeBetweenOnAndOff) {
  struct Case {
    float before;
    float after;
    int saved;
  };
  // 0.5 is the case that tells the rule apart from a plain "is there sound" check: it isn't
  // exactly 1, so the toggle turns it up to 1 and saves 1.
  const Case cases[] = {{1.0f, 0.0f, 0}, {0.0f, 1.0f, 1}, {0.5f, 1.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    engine::Engine engine;
    auto& audio = engine.AddService<engine::Audio>(engine, SilentAudio());
    auto& toggle = engine.world().CreateObject("SoundToggle").AddComponent<SoundToggle>();
    // Set after the switch was added, since adding it puts the stored choice on the master volume
    // and would overwrite an earlier value.
    audio.SetMasterVolume(c.before);
    toggle.ToggleSound();
    EXPECT_EQ(audio.MasterVolume(), c.after);
    // The fallback -1 is a value the switch doesn't save, so a missing key fails the check instead
    // of passing as "off".
    EXPECT_EQ(engine.prefs().GetInt(SoundToggle::SoundEnabledKey, -1), c.saved);
  }
}

TEST(SoundToggle, TheChoiceIsKeptAcrossRuns) {
  testing_support::TempDirectory dir;
  const std::filesystem::path prefs = dir / "prefs.json";
  {
    GameRun first(prefs);
    EXPECT_EQ(first.audio.MasterVolume(), 1.0f) << "a new player starts with sound";
    first.toggle.ToggleSound();
  }  // no save at quit: the toggle saved it
  {
    // Opened only once the first run is destroyed, so the 0 can have come from the file alone. The
    // toggle then saves 1 for the third run.
    GameRun second(prefs);
    EXPECT_EQ(second.audio.MasterVolume(), 0.0f);
    second.toggle.ToggleSound();
  }
  {
    GameRun third(prefs);
    EXPECT_EQ(third.audio.MasterVolume(), 1.0f);
  }

  // What a start makes of the stored value: only 0 is off.
  struct Case {
    const char* what;
    std::optional<int> stored;
    float volume;
  };
  const Case cases[] = {{"absent (first run, after a reset)", std::nullopt, 1.0f},
                        {"off", 0, 0.0f},
                        {"on", 1, 1.0f},
                        {"another number", 7, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      engine::Engine engine(GameRun::Options(prefs));
      // The file still holds the 1 saved by the second run. Without the wipe the "absent" case
      // would find that key and test nothing new.
      engine.prefs().DeleteAll();
      if (c.stored) engine.prefs().SetInt(SoundToggle::SoundEnabledKey, *c.stored);
      // The run below reads the file with its own engine, so the change has to be on disk before
      // this block ends.
      engine.prefs().Save();
    }
    GameRun run(prefs);
    EXPECT_EQ(run.audio.MasterVolume(), c.volume);
  }
}

// No audio service is added here. The toggle must then return early and write no key, or a choice
// nobody heard would decide the sound of the next run.
TEST(SoundToggle, WithoutAudioItDoesNothing) {
  engine::Engine engine;
  auto& toggle = engine.world().CreateObject("SoundToggle").AddComponent<SoundToggle>();
  toggle.ToggleSound();
  EXPECT_FALSE(engine.prefs().HasKey(SoundToggle::SoundEnabledKey));
}

TEST(Vibration, EachControllerPlaysItsKindWithoutFallbackOrAPlainBuzz) {
  engine::Engine engine;
  auto& haptics = engine.AddService<engine::Haptics>(engine);
  engine::GameObject& object = engine.world().CreateObject("Haptics");
  auto& event = object.AddComponent<Corvane::Utility::EventVibrationController>();
  for (HapticKind kind : {HapticKind::Selection, HapticKind::Success, HapticKind::Failure, HapticKind::HeavyImpact}) {
    event.type = kind;
    event.Vibrate();
    // Stops the test on an empty list, because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(haptics.Requests().empty());
    EXPECT_EQ(haptics.Requests().back().call, HapticCall::Play);
    EXPECT_EQ(haptics.Requests().back().kind, kind);
    EXPECT_FALSE(haptics.Requests().back().allowFallback);
  }
  object.AddComponent<Corvane::Utility::LaunchButtonVibrationController>().Vibrate();
  EXPECT_EQ(haptics.Requests().back().call, HapticCall::Vibrate);
  // Four kinds from the loop and one buzz make five, so each call made exactly one request and the
  // buzz didn't come along with a kind.
  EXPECT_EQ(haptics.Requests().size(), 5u);

  // Without the haptics service there is nothing to look at afterwards. The call only has to
  // return without crashing.
  engine::Engine withoutHaptics;
  withoutHaptics.world().CreateObject("Haptics").AddComponent<Corvane::Utility::EventVibrationController>().Vibrate();
}

TEST(AudioHapticsInstaller, BindsTheMusicTheSwitchAndTheVibrationsToTheirEvents) {
  engine::Engine engine;
  auto& audio = engine.AddService<engine::Audio>(engine, SilentAudio());
  auto& haptics = engine.AddService<engine::Haptics>(engine);
  Corvane::AudioHapticsSetup setup;
  setup.musicClip = std::make_shared<engine::AudioClip>("hangar_music", 1000, 1, std::vector<float>(20000, 0.0f));
  setup.eventVibrations = {{"onBountyClaimed", HapticKind::Success}, {"onDrillExploded", HapticKind::HeavyImpact}};
  Corvane::AudioHaptics installed = Corvane::InstallAudioAndHaptics(engine, setup);
  // Finds the event by its name alone and uses the result unchecked, so the name must be one that
  // the installer has already created.
  auto raise = [&engine](const char* name) { engine.assets().Find<Corvane::Events::GameEvent>(name)->Raise(); };

  // 50 frames of 0.1 s are 5 seconds, after which the music must have settled close to its volume
  // of 0.5.
  engine.Run(50, 0.1f);
  EXPECT_TRUE(installed.musicPlayer->IsPlaying()) << "from the first frame";
  EXPECT_NEAR(installed.musicPlayer->CurrentVolume(), 0.5f, 0.02f);

  raise("onLaunchButtonPressed");
  EXPECT_EQ(haptics.Requests().back().call, HapticCall::Vibrate);
  // From 0.5 at 0.5 a second the fade takes 1 second. 15 frames give 1.5 seconds, which leaves
  // room for rounding.
  engine.Run(15, 0.1f);  // 0.5 a second: silent within a second
  EXPECT_FALSE(installed.musicPlayer->IsPlaying());
  EXPECT_FALSE(installed.music->Enabled());
  raise("onDrillResetToHangar");
  // Checked with no frame in between: the return to the hangar starts the player inside the raise
  // itself.
  EXPECT_TRUE(installed.musicPlayer->IsPlaying());

  raise("onSoundToggleButtonPressed");
  EXPECT_EQ(audio.MasterVolume(), 0.0f);
  raise("onSoundToggleButtonPressed");
  EXPECT_EQ(audio.MasterVolume(), 1.0f);

  // Drops the buzz of the launch, so the count of two below covers just the bound vibrations.
  haptics.ClearRequests();
  // Raised in the opposite order to the setup list, so a binding that went by position instead of
  // by name would show the wrong kinds.
  raise("onDrillExploded");
  raise("onBountyClaimed");
  ASSERT_EQ(haptics.Requests().size(), 2u);
  EXPECT_EQ(haptics.Requests()[0].kind, HapticKind::HeavyImpact);
  EXPECT_EQ(haptics.Requests()[1].kind, HapticKind::Success);
}

}  // namespace
