#pragma once
// Game boot: adds to an Engine the facilities the game runs on (drawing,
// physics, the sprite library) and registers every scene the executable can
// start in. Shared by the game executable, tools and integration tests, so they
// all boot the same way.

#include "engine/core/Engine.h"
#include "engine/services/ServicesConfig.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Content {

struct BootOptions {
  /// Draw into an off-screen surface instead of a window.
  bool headless = true;
  /// Use the silent audio back end (no sound device is opened).
  bool mute = false;
  /// False: the Graphics service has no back end, so no frame is drawn (not even
  /// recorded) and no text is rendered; for measurements and simulations that
  /// only need the game's logic. Needs headless.
  bool draw = true;
  /// The outside services' local stand-ins with these outcomes (the game: the
  /// defaults, or --services FILE); none: no OnlineServices (tools, tests).
  std::optional<engine::ServicesConfig> services;
  /// Where the stand-ins keep their files (analytics.jsonl, cloud_database.json).
  std::filesystem::path dataDir;
  /// Where the authored files live (sprites, sounds, tables, layer names).
  std::filesystem::path contentDir = DEEPBORE_CONTENT_DIR;
};

/// The layers the game's objects are sorted into and its queries select: the
/// layer table must name each of them.
inline constexpr std::string_view kGameLayers[] = {"Ground", "Trap", "Mineral", "EffectZone", "Drill", "DrillSelector"};

/// Adds, in this order: Graphics (window or headless), Physics2D and the layer
/// table, Input, the sprite library, Audio with the sound library (generated
/// sounds and the replacements in contentDir/sounds, see SoundLibrary.h), Haptics,
/// Application (pause on focus loss, quit on window close), the MainThreadQueue
/// and, when options.services is set, the OnlineServices stand-ins. Returns false with *error set when the window cannot be opened
/// or contentDir/physics/layers.json is faulty or lacks one of kGameLayers;
/// nothing is half-installed then.
bool InstallFacilities(engine::Engine& engine, const BootOptions& options, std::string* error);

/// Registers every scene by name ("ArtSheet", "PhysicsPlayground", ...).
void RegisterScenes(engine::Engine& engine);

/// The boot of tools, tests and benchmarks: the facilities headless and muted
/// (and without drawing when draw is false), then every scene registered. False
/// with *error set when a facility fails.
bool BootHeadless(engine::Engine& engine, std::string* error, bool draw = true);

/// The scene the game starts in when none is asked for.
inline constexpr const char* kDefaultScene = "SplashScene";

}  // namespace Corvane::Content
