/*
 * Moves the texture by rewriting one float in the renderer's property block. Update, Reset and
 * Start share a single lazily made block, which also remembers the offset from one frame to the
 * next.
 */
#include "src/generation/GroundScroller.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "src/core/FloatVariable.h"

namespace Corvane {

void GroundScroller::Awake() {
  groundRenderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!groundRenderer_.Get()) {
    engine::log::Error("GroundScroller on \"{0}\" has no SpriteRenderer next to it", gameObject().Name());
  }
}

void GroundScroller::Start() { Block(); }

engine::MaterialPropertyBlock& GroundScroller::Block() {
  if (!propertyBlock_) propertyBlock_.emplace();
  return *propertyBlock_;
}

float GroundScroller::TilingFor(float unitsPerSecond, float textureHeightsPerSecond, float groundWidth,
                                float textureAspect) {
  // Written as negated comparisons so that NaN, like zero or a negative speed, gives a tiling of
  // 1.
  if (!(unitsPerSecond > 0.0f) || !(textureHeightsPerSecond > 0.0f)) return 1.0f;
  return groundWidth * textureAspect * textureHeightsPerSecond / unitsPerSecond;
}

float GroundScroller::Offset() const {
  return propertyBlock_ ? propertyBlock_->GetFloat(engine::material::kVerticalOffset) : 0.0f;
}

void GroundScroller::Update() {
  if (scrollSpeed == nullptr) return;
  float offset = Block().GetFloat(engine::material::kVerticalOffset);
  offset -= scrollSpeed->Value() * time().deltaTime;
  // For example, -0.98 less a step of 0.05 is -1.03, which becomes -0.03.
  if (offset < -1.0f) offset += 1.0f;
  WriteOffset(offset);
}

void GroundScroller::Reset() { WriteOffset(0.0f); }

void GroundScroller::WriteOffset(float offset) {
  engine::MaterialPropertyBlock& block = Block();
  engine::SpriteRenderer* renderer = groundRenderer_.Get();
  // Read first, write second: this picks up a texture or tint changed since the last frame, and
  // the offset must follow or the read would overwrite it.
  if (renderer != nullptr) renderer->GetPropertyBlock(block);
  block.SetFloat(engine::material::kVerticalOffset, offset);
  if (renderer != nullptr) renderer->SetPropertyBlock(block);
}

}  // namespace Corvane
