/*
 * Writes the authored texture and tint into the neighbouring sprite renderer's property block in a
 * single pass at Start; without a renderer it logs an error and changes nothing.
 */
#include "src/generation/GroundSpriteSettings.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"

namespace Corvane {

void GroundSpriteSettings::Start() {
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr) {
    engine::log::Error("GroundSpriteSettings on \"{0}\" has no SpriteRenderer next to it", gameObject().Name());
    return;
  }
  engine::MaterialPropertyBlock block;
  // Starts from the renderer's current block, since writing back a fresh one would lose its other
  // values.
  renderer->GetPropertyBlock(block);
  block.SetTexture(engine::material::kMainTex, texture);
  block.SetColor(engine::material::kTint, tint);
  renderer->SetPropertyBlock(block);
}

}  // namespace Corvane
