/*
 * Holds a table of recipes and turns each entry into a named clip whose samples are built and
 * mastered by a callback when they are needed. The constructor first fills the clip map from the
 * table and then lets files from the override directory take the place of individual entries, so
 * the override step can check names against a complete map. Lookups afterwards only read the two
 * maps.
 */
#include "content/audio/SoundLibrary.h"

#include "content/audio/HangarMusic.h"
#include "content/audio/Loudness.h"
#include "content/audio/SoundEffects.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

namespace Corvane::Content {

namespace {

/// Effects are measured over their loudest 100 ms, the music over windows of
/// 3 s (its loudness, not its kicks).
constexpr double kEffectWindowSeconds = 0.1;
constexpr double kMusicWindowSeconds = 3.0;

/// How one generated clip is made.
struct Recipe {
  std::string_view name;
  // Declare announces the clip's frame count from this value, so it must match what build returns.
  double seconds;  // the length the recipe's buffer has
  SampleBuffer (*build)();
  // The target level that Master is given for this clip, measured over windowSeconds.
  double loudness;
  double windowSeconds;
};

// Static storage matters here: the deferred callbacks keep references to these entries and may run
// long after the library was made.
constexpr Recipe kRecipes[] = {
    {"button_click", SoundEffects::kButtonClickSeconds, &SoundEffects::ButtonClick, SoundLibrary::kEffectLoudness,
     kEffectWindowSeconds},
    {"mineral_pickup", SoundEffects::kMineralPickupSeconds, &SoundEffects::MineralPickup,
     SoundLibrary::kEffectLoudness, kEffectWindowSeconds},
    {"trap_hit", SoundEffects::kTrapHitSeconds, &SoundEffects::TrapHit, SoundLibrary::kEffectLoudness,
     kEffectWindowSeconds},
    {"block_break", SoundEffects::kBlockBreakSeconds, &SoundEffects::BlockBreak, SoundLibrary::kEffectLoudness,
     kEffectWindowSeconds},
    {"explosion", SoundEffects::kExplosionSeconds, &SoundEffects::Explosion, SoundLibrary::kEffectLoudness,
     kEffectWindowSeconds},
    {"hangar_music", HangarMusic::kLengthSeconds, &HangarMusic::Compose, SoundLibrary::kMusicLoudness,
     kMusicWindowSeconds},
};

// Evaluated at compile time. Sizes are compared first, so the loop never indexes past the shorter
// list; a clip added to only one list stops the build.
constexpr bool RecipesFollowTheNames() {
  if (std::size(kRecipes) != SoundLibrary::kNames.size()) return false;
  for (std::size_t i = 0; i < SoundLibrary::kNames.size(); ++i) {
    if (kRecipes[i].name != SoundLibrary::kNames[i]) return false;
  }
  return true;
}
static_assert(RecipesFollowTheNames(), "one recipe per clip name, in the order of kNames");

/// The clip, announced now and synthesized and mastered when first needed (on
/// whichever thread asks: the recipe reads nothing but constants).
engine::AudioClipPtr Declare(const Recipe& recipe) {
  // The callback captures the recipe by reference, so Declare must be given an entry of kRecipes,
  // not a temporary. Building and mastering both happen inside it, which keeps construction of the
  // library cheap.
  return std::make_shared<engine::AudioClip>(
      std::string(recipe.name), kSampleRate, 1, SampleBuffer::Frames(recipe.seconds), [&recipe] {
        SampleBuffer buffer = recipe.build();
        Master(buffer, recipe.loudness, SoundLibrary::kPeakCeilingDbfs, recipe.windowSeconds);
        // The buffer is finished with, so its samples are taken from it as an rvalue.
        return std::move(buffer).TakeSamples();
      });
}

/// ".wav" or ".ogg" in any case.
bool IsSoundFile(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // The unsigned char parameter keeps tolower defined for characters outside ASCII, which may be
  // negative as plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".wav" || extension == ".ogg";
}

}  // namespace

SoundLibrary::SoundLibrary(const std::filesystem::path& overrideDir) {
  // Must come before ApplyOverrides, which accepts only file names already present in clips_.
  for (const Recipe& recipe : kRecipes) clips_.emplace(std::string(recipe.name), Declare(recipe));
  if (!overrideDir.empty()) ApplyOverrides(overrideDir);
  engine::log::Info("SoundLibrary: {0} sounds, {1} of them from files; the generated ones are made when first needed",
                    clips_.size(), overrides_.size());
}

void SoundLibrary::ApplyOverrides(const std::filesystem::path& overrideDir) {
  std::error_code ec;
  // With the error code, a missing or unreadable directory gives false instead of an exception,
  // and the generated sounds stay.
  if (!std::filesystem::is_directory(overrideDir, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(overrideDir, ec)) {
    if (IsSoundFile(entry.path()) && entry.is_regular_file(ec)) files.push_back(entry.path());
  }
  // Directory order is up to the file system; sorted, the log reads the same every run.
  std::sort(files.begin(), files.end());
  // The sorted order also settles duplicates: explosion.ogg comes before explosion.wav and wins if
  // it loads. If it fails, nothing is recorded in overrides_, so the .wav still gets its turn.
  for (const std::filesystem::path& file : files) {
    // The extension is matched in any case, but the stem must equal the clip name exactly:
    // "Explosion.wav" finds no clip.
    const std::string name = file.stem().string();
    const auto clip = clips_.find(name);
    if (clip == clips_.end()) {
      engine::log::Info("Sound override {0} ignored: there is no sound named '{1}'", file.string(), name);
      continue;
    }
    if (const auto earlier = overrides_.find(name); earlier != overrides_.end()) {
      engine::log::Info("Sound override {0} ignored: '{1}' is already replaced by {2}", file.string(), name,
                        earlier->second.string());
      continue;
    }
    std::string error;
    engine::AudioClipPtr loaded = engine::LoadSoundFile(file, name, &error, kOverrideLimits);
    if (!loaded) {
      engine::log::Error("Sound override for '{0}' not used, the generated sound stays: {1} {2}", name, file.string(),
                         error);
      continue;
    }
    engine::log::Info("Sound '{0}' replaced by {1} ({2:.2f} s, {3} Hz, {4})", name, file.string(), loaded->Length(),
                      loaded->SampleRate(), loaded->Channels() == 1 ? "mono" : "stereo");
    // The generated clip is let go only now, after a successful load. The log line above has to
    // come first because the move empties loaded.
    clip->second = std::move(loaded);
    overrides_.emplace(name, file);
  }
}

engine::AudioClipPtr SoundLibrary::Get(std::string_view name) const {
  // The maps use std::less<>, so a string_view is looked up without building a std::string.
  if (auto found = clips_.find(name); found != clips_.end()) return found->second;
  engine::log::Error("SoundLibrary: no sound named \"{0}\"", name);
  return nullptr;
}

std::filesystem::path SoundLibrary::OverrideFile(std::string_view name) const {
  // An unknown name gives the same empty path as a generated clip, and nothing is logged.
  const auto found = overrides_.find(name);
  return found != overrides_.end() ? found->second : std::filesystem::path{};
}

}  // namespace Corvane::Content
