/*
 * Gathers weak references to the sprite renderers once, on creation, and switches the ones still
 * alive; a renderer added to the drill later is not covered.
 */
#include "src/hangar/DrillSpriteToggle.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Corvane {

void DrillSpriteToggle::Awake() {
  renderers.clear();
  for (engine::SpriteRenderer* renderer : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    renderers.emplace_back(renderer);
  }
}

void DrillSpriteToggle::SetSprites(bool enabled) {
  for (const auto& renderer : renderers) {
    if (auto* live = renderer.Get()) live->SetEnabled(enabled);
  }
}

}  // namespace Corvane
