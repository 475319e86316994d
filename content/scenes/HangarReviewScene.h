#pragma once
// "HangarReview": the hangar carousel on its own, installed as the main scene
// installs it (InstallHangar with the authored roster and upgrade configs of
// content/hangar): the three drills, the selected one at the centre with its
// name above it and "LOCKED" under it while it is locked. Swipe sideways across
// the drill with the mouse or a finger, or press the left and right arrow keys,
// to bring in the previous or next drill; the roster wraps both ways.
// It loads and creates the drills' records as the game does, but leaves the
// offline income of the player's absence alone (no onGameStarted).

#include "engine/core/Engine.h"

namespace Corvane::Content {

/// Registers "HangarReview".
void RegisterHangarReviewScene(engine::Engine& engine);

}  // namespace Corvane::Content
