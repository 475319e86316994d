/*
 * Copies the active biome's textures and ground tint onto two renderers through their property
 * blocks. The two are handled independently, so a missing background does not stop the ground from
 * being updated.
 */
#include "src/generation/BiomeSwitcher.h"

#include "engine/log/Log.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"

namespace Corvane {

void BiomeSwitcher::Switch() {
  if (activeBiome == nullptr) return;
  const Data::BiomeConfig* biome = activeBiome->BiomeConfig();
  if (biome == nullptr) return;

  engine::MaterialPropertyBlock block;
  if (engine::SpriteRenderer* background = backgroundRenderer.Get()) {
    // The whole block is written back below, so it has to start from the renderer's current values
    // to keep entries set elsewhere.
    background->GetPropertyBlock(block);
    block.SetTexture(engine::material::kMainTex, biome->BackgroundTexture());
    background->SetPropertyBlock(block);
  } else {
    engine::log::Error("BiomeSwitcher: the background renderer is gone; the background keeps its picture");
  }
  if (engine::SpriteRenderer* ground = groundRenderer.Get()) {
    ground->GetPropertyBlock(block);
    block.SetTexture(engine::material::kMainTex, biome->GroundTexture());
    // Only the ground is tinted; the background receives just a texture.
    block.SetColor(engine::material::kTint, biome->Tint());
    ground->SetPropertyBlock(block);
  } else {
    engine::log::Error("BiomeSwitcher: the ground renderer is gone; the ground keeps its picture");
  }
}

}  // namespace Corvane
