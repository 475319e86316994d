#pragma once
// "TemplateGeneratorReview": the template generator (LevelSectionGeneratorFromTemplate)
// at work, since nothing in the game uses it. Pairs of 3 x 3 templates from
// content/generation/ground_templates.json rise from below the view at 7.5 units
// per second and are removed at y = 7 by their movers; an ObjectSpawner drops a
// crystal or a mine every few seconds. Behind them the Rrakis V ground scrolls
// (GroundSpriteSettings, ScrollSpeedSetter, GroundScroller). The content comes from
// SharedGenerationContent, so the scene shares its assets with other scenes.

#include "engine/core/Engine.h"

namespace Corvane::Content {

/// Registers "TemplateGeneratorReview".
void RegisterTemplateGeneratorReviewScene(engine::Engine& engine);

}  // namespace Corvane::Content
