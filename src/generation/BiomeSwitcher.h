#pragma once
// BiomeSwitcher: dresses the world as the active biome: the hangar background
// shows the biome's background texture, the mission area's scrolling ground its
// ground texture and tint. Bound to ActiveBiome's onActiveBiomeChanged.
//
// Only the properties it owns are changed: each renderer's property block is
// read first, so the ground's scroll offset (GroundScroller) and anything else
// set by others stays. No state of its own; each Switch reapplies the biome.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

namespace engine {
class SpriteRenderer;
}

namespace Corvane::Data {
class ActiveBiome;
}

namespace Corvane {

class BiomeSwitcher : public engine::Component {
 public:
  // -- Authored fields --
  /// The record holding the biome to show.
  Data::ActiveBiome* activeBiome = nullptr;
  /// The hangar background (Background material).
  engine::Weak<engine::SpriteRenderer> backgroundRenderer;
  /// The mission area's ground (ScrollingGround material).
  engine::Weak<engine::SpriteRenderer> groundRenderer;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("activeBiome", activeBiome);
    check.Require("backgroundRenderer", backgroundRenderer);
    check.Require("groundRenderer", groundRenderer);
  }

  /// Background "_MainTex" := the biome's BackgroundTexture; ground "_MainTex" :=
  /// its GroundTexture and "_Tint" := its Tint. Without a biome nothing changes;
  /// a renderer that is gone is skipped.
  void Switch();
};

}  // namespace Corvane
