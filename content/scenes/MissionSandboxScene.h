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

#include "engine/core/Engine.h"

#include <optional>

namespace Corvane::Content {

/// Chosen on the command line (deepbore --drill ID); an engine service, read when
/// the scene is built.
struct MissionSandboxOptions {
  std::optional<int> drillID;
};

/// Seconds between the end of the explosion and the next mission.
inline constexpr float kMissionSandboxRestartDelay = 1.5f;

void RegisterMissionSandboxScene(engine::Engine& engine);

}  // namespace Corvane::Content
