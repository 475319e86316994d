#pragma once
// GroundSpriteSettings: gives a ground sprite (ScrollingGround or Background
// material) its texture and tint once, on its first frame; for grounds that do
// not follow the active biome (the hangar floor, review scenes). The other
// properties of the renderer's block are kept.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/render/Texture.h"

namespace Corvane {

class GroundSpriteSettings : public engine::Component {
 public:
  // -- Authored fields --
  /// Texture for this ground object ("_MainTex").
  engine::TexturePtr texture;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("texture", texture.get());
  }
  /// Colour the texture is multiplied by ("_Tint").
  engine::Color tint = engine::Color::White();
  /// A value to look at while debugging; nothing reads it.
  float verticalOffset = 0.0f;

 protected:
  void Start() override;
};

}  // namespace Corvane
