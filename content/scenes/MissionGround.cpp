/*
 * Builds the backdrop object behind the mission's tunnel and leaves it ready to scroll. The
 * texture tiling is worked out once, from the sections' speed, and the two components added last
 * share one named speed variable, so the backdrop's rate and its tiling have to agree.
 */
#include "content/scenes/MissionGround.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "src/core/FloatVariable.h"
#include "src/core/Wiring.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/GenerationContent.h"
#include "src/generation/GroundScroller.h"
#include "src/generation/GroundSpriteSettings.h"
#include "src/generation/ScrollSpeedSetter.h"

namespace Corvane::Content {

GroundScroller& AddMissionGround(engine::World& world, const GenerationContent& content,
                                 const Data::BiomeConfig& biome, float centerY) {
  constexpr float kGroundWidth = 6.0f;
  constexpr float kGroundHeight = 20.0f;
  engine::GameObject& ground = world.CreateObject("Ground");
  ground.transform().SetPosition({0.0f, centerY, 1.0f});
  auto& renderer = ground.AddComponent<engine::SpriteRenderer>();
  renderer.SetMaterial(engine::MaterialKind::ScrollingGround);
  renderer.SetSortingOrder(-10);
  renderer.SetSize({kGroundWidth, kGroundHeight});
  auto& settings = ground.AddComponent<GroundSpriteSettings>();
  settings.texture = biome.GroundTexture();
  settings.tint = biome.Tint();
  // A biome without a texture gets no property block, which also keeps the aspect division from
  // reading a null texture.
  if (settings.texture) {
    engine::MaterialPropertyBlock block;
    // Height over width, so a 512 x 1024 texture gives 2; the casts keep a 1024 x 512 one from
    // being truncated to 0.
    const float aspect = static_cast<float>(settings.texture->Height()) / static_cast<float>(settings.texture->Width());
    block.SetFloat(engine::material::kTiling, GroundScroller::TilingFor(content.section.moverSpeed,
                                                                        ScrollSpeedSetter::ScrollSpeed, kGroundWidth,
                                                                        aspect));
    renderer.SetPropertyBlock(block);
  }
  // Both components below must be given this same variable, and looking it up by name reuses one
  // already among the engine's assets.
  auto* speed = FindOrCreate<Data::FloatVariable>(world.engine().assets(), "groundScrollSpeed");
  auto& scroller = ground.AddComponent<GroundScroller>();
  scroller.scrollSpeed = speed;
  ground.AddComponent<ScrollSpeedSetter>().scrollSpeed = speed;
  return scroller;
}

}  // namespace Corvane::Content
