#pragma once
// Review scenes: scenes for looking at the engine's facilities and the generated
// content by eye (and for screenshot checks), until the game's own scenes exist.
//
//   "ArtSheet"          every generated sprite and animation on a grid, labelled
//                       by name; the camera scrolls slowly through the sheet.
//   "PhysicsPlayground" a few colliders on different layers, a box moving through
//                       them; the colliders it overlaps light up and a ray cast
//                       from it is drawn to its hit point.

#include "engine/core/Engine.h"

namespace Corvane::Content {

void RegisterReviewScenes(engine::Engine& engine);

}  // namespace Corvane::Content
