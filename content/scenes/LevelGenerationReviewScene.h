#pragma once
// "LevelGenerationReview": the game's level generation on its own, as the main
// scene installs it (InstallLevelGeneration through LevelGenerationRig) with the
// authored content of content/generation and Rrakis V active: sections are made
// below the view, filled by the chain (automaton ground, traps, minerals, zones),
// rise at the authored speed and are removed once their level objects have
// retired at the top. The stream starts on the first frame. Behind them the
// Rrakis ground scrolls, tiled (GroundScroller::TilingFor) so that it rises at
// the sections' speed.

#include "engine/core/Engine.h"

namespace Corvane::Content {

/// Registers "LevelGenerationReview".
void RegisterLevelGenerationReviewScene(engine::Engine& engine);

}  // namespace Corvane::Content
