#pragma once
// "MissionSandbox": the whole mission loop without the hangar. The selected
// drill (or the one --drill names, locked or not) waits at the mission start
// under the mission camera; the mission starts at once: the section stream and
// the ground scrolling run, the heat meter, distance and bounty show on screen,
// and the drill steers by keyboard (arrows, A / D), the floating joystick or a
// swipe over the lower screen. On a death the explosion plays and the bounty is
// shown; a new mission starts by itself RestartDelay seconds after the explosion
// (at once on Return). Nothing is paid into the currency: the sandbox runs on the
// player's store and leaves the hangar's progress alone.
//
// It plays on Rrakis V, or on the planet --biome names: that planet's ground
// texture and tint, block tint and generation rules, its heat or slow zones
// included. For reviewing the zones it logs (so the --trace file shows) each
// mission's planet as it starts ("Mission 2 on Jotnarra"), every new section
// that has zones ("Jotnarra: a section with 0 heat zones and 1 slow zone"), and,
// with each mission's end, how long the drill was in each kind of zone
// ("Mission 2 over: bounty 100, 24 m; 0.0 s in heat zones, 1.3 s in slow
// zones").

#include "engine/core/Engine.h"

#include <optional>
#include <string>
#include <string_view>

namespace Corvane {
struct GenerationContent;
}

namespace Corvane::Content {

/// Chosen on the command line (deepbore --drill ID, --biome NAME); an engine
/// service, read when the scene is built.
struct MissionSandboxOptions {
  std::optional<int> drillID;
  /// The planet: its index in GenerationContent::biomes (the chance table's ID:
  /// 0 Rrakis V, 1 Infernus, 2 Jotnarra); none: 0. An unknown one is an error
  /// line and 0.
  std::optional<int> biomeID;
};

/// The planet a --biome value names: a biome's name as content/generation writes
/// it, in any case ("jotnarra", "RRAKIS V"), or its index ("2"); none when no
/// biome has that name or index.
std::optional<int> FindBiome(const GenerationContent& content, std::string_view name);
/// The biomes' names in index order, for a message: "Rrakis V, Infernus, Jotnarra".
std::string BiomeNames(const GenerationContent& content);

/// Seconds between the end of the explosion and the next mission.
inline constexpr float kMissionSandboxRestartDelay = 1.5f;

void RegisterMissionSandboxScene(engine::Engine& engine);

}  // namespace Corvane::Content
