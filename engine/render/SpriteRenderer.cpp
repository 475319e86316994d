/*
 * Keeps Graphics' registration in step with the component's enabled state, and works out the world
 * rectangle the renderer covers. WorldBounds combines Size, EffectivePivot and the transform: the
 * scale's sign goes only into the pivot and its magnitude only into the size, so a mirror counts
 * once. Nothing is cached, so each call reads the transform afresh.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void SpriteRenderer::OnEnable() {
  if (Graphics* graphics = Graphics::Of(*this)) graphics->Register(*this);
}

void SpriteRenderer::OnDisable() {
  if (Graphics* graphics = Graphics::Of(*this)) graphics->Unregister(*this);
}

Vector2 SpriteRenderer::Size() const {
  if (material_ == MaterialKind::Sprite) return sprite_ ? sprite_->Size() : Vector2{};
  return size_;
}

Vector2 SpriteRenderer::EffectivePivot() const {
  if (material_ != MaterialKind::Sprite) return {0.5f, 0.5f};
  Vector2 pivot = sprite_ ? sprite_->pivot : Vector2{0.5f, 0.5f};
  const Vector3 scale = transform().LossyScale();
  // Two mirrors cancel: a flip together with a negative scale leaves the pivot alone. With just
  // one of them, a pivot of 0.25 becomes 0.75.
  if (flipX_ != (scale.x < 0.0f)) pivot.x = 1.0f - pivot.x;
  if (flipY_ != (scale.y < 0.0f)) pivot.y = 1.0f - pivot.y;
  return pivot;
}

void SpriteRenderer::WorldBounds(Vector2& min, Vector2& max) const {
  const Vector3 position = transform().Position();
  const Vector3 scale = transform().LossyScale();
  const Vector2 size = Size();
  const float width = size.x * std::fabs(scale.x);
  const float height = size.y * std::fabs(scale.y);
  const Vector2 pivot = EffectivePivot();
  // Corners relative to the transform's position, before rotation.
  const float left = -pivot.x * width;
  const float bottom = -pivot.y * height;
  const float corners[4][2] = {{left, bottom}, {left + width, bottom}, {left, bottom + height},
                               {left + width, bottom + height}};
  const float radians = transform().Rotation() * 3.14159265358979f / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  min = {kInfinity, kInfinity};
  max = {-kInfinity, -kInfinity};
  // Any corner can become the extreme once turned, so all four are tried. A centred 2 x 1
  // rectangle turned 90 degrees spans -0.5..0.5 in x and -1..1 in y.
  for (int i = 0; i < 4; ++i) {
    const float x = position.x + corners[i][0] * c - corners[i][1] * s;
    const float y = position.y + corners[i][0] * s + corners[i][1] * c;
    min = {std::min(min.x, x), std::min(min.y, y)};
    max = {std::max(max.x, x), std::max(max.y, y)};
  }
}

}  // namespace engine
