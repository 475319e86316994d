#pragma once
// GroundScroller: scrolls the mission area's ground texture so the rock seems to
// rise past the drill. Lives next to the ground's SpriteRenderer (ScrollingGround
// material) and changes only its "_VerticalOffset", keeping the texture and tint
// that BiomeSwitcher or GroundSpriteSettings put there.
//
// Every frame while enabled: offset -= scrollSpeed * deltaTime; below -1 it wraps
// once by +1 (the texture repeats, so the picture does not jump). StartScrolling
// and StopScrolling switch this on and off (bound to the mission's start and
// end); Reset puts the offset back to 0.

#include "src/core/StepOrder.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <optional>

namespace engine {
class SpriteRenderer;
}

namespace Corvane::Data {
class FloatVariable;
}

namespace Corvane {

class GroundScroller : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::LevelMotion;
  // -- Authored fields --
  /// Offset units (texture heights) per second; set by ScrollSpeedSetter.
  Data::FloatVariable* scrollSpeed = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("scrollSpeed", scrollSpeed);
  }

  /// Switches the per-frame scrolling on.
  void StartScrolling() { SetEnabled(true); }
  /// Switches the per-frame scrolling off; the offset stays where it is.
  void StopScrolling() { SetEnabled(false); }
  /// Sets the ground's "_VerticalOffset" to 0; scrolling goes on from there.
  void Reset();

  /// The offset this scroller wrote last (0 before it wrote any).
  float Offset() const;

  /// The ground's "_Tiling" (repetitions across its width) that makes it move at
  /// unitsPerSecond in the world while scrolled at textureHeightsPerSecond: one
  /// repetition is then unitsPerSecond / textureHeightsPerSecond units tall. A
  /// ground width wide, with a texture of that height / width, scrolled at the
  /// setter's 1.25 beside sections rising at 3 units/s: 6 x 1 x 1.25 / 3 = 2.5.
  static float TilingFor(float unitsPerSecond, float textureHeightsPerSecond, float groundWidth,
                         float textureAspect);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  /// The property set, made on first need (its first frame, or a Reset before it).
  engine::MaterialPropertyBlock& Block();
  /// Reads the renderer's values into the set, sets the offset, writes it back.
  void WriteOffset(float offset);

  engine::Weak<engine::SpriteRenderer> groundRenderer_;
  std::optional<engine::MaterialPropertyBlock> propertyBlock_;
};

}  // namespace Corvane
