/*
 * Turns one finger's screen positions into a stick value. A press fixes the base and the pixel
 * radius, then moves and drags from the same finger go through Follow, which sets knob_ and value_
 * together. Release empties pointer_ and zeroes both, and Draw shows nothing unless a finger is
 * held.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

/// A white disc with a soft one-texel edge, made once and shared by every stick
/// without sprites.
const SpritePtr& DiscSprite() {
  // Built on the first call, when a stick without a usable sprite is first drawn, and kept for the
  // rest of the run.
  static const SpritePtr disc = [] {
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture>("ui_disc", kSize, kSize);
    const float centre = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float distance = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
        // Coverage falls from 1 to 0 over the last texel of the radius of 32: a texel centre 31.5
        // away gets 0.5, stored as alpha 128.
        const float coverage = std::clamp(centre - distance, 0.0f, 1.0f);
        texture->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))});
      }
    }
    return MakeSprite("ui_disc", std::move(texture));
  }();
  return disc;
}

void DrawDisc(RenderBackend& backend, const SpritePtr& sprite, Vector2 centre, float radius, Color color) {
  if (radius <= 0.0f || color.a <= 0.0f) return;
  const SpritePtr& picture = sprite && sprite->texture ? sprite : DiscSprite();
  TextureDraw draw;
  draw.source = picture->rect;
  draw.destination = {centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f};
  draw.color = color;
  backend.DrawTexture(picture->texture, draw);
}

float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

}  // namespace

void FloatingJoystick::OnPointerDown(const UiPointerEvent& event) {
  if (IsHeld()) return;
  pointer_ = event.pointerId;
  base_ = event.position;
  knob_ = {};
  value_ = {};
  // The radius is converted to pixels at the press and kept, so the value's range does not change
  // during a hold.
  radiusPixels_ = baseRadius_ * ScreenFrameOf(gameObject()).scale;
}

void FloatingJoystick::OnPointerMove(const UiPointerEvent& event) { Follow(event.pointerId, event.position); }

void FloatingJoystick::OnPointerUp(const UiPointerEvent& event) {
  if (pointer_ == event.pointerId) Release();
}

void FloatingJoystick::OnPointerCancel(int pointerId) {
  if (pointer_ == pointerId) Release();
}

// The same finger may report through both moves and drags; Follow depends only on the position, so
// handling one twice changes nothing.
void FloatingJoystick::OnBeginDrag(const UiDragEvent& event) { Follow(event.pointerId, event.position); }

void FloatingJoystick::OnDrag(const UiDragEvent& event) { Follow(event.pointerId, event.position); }

// The end of a drag does not let go of the stick; that is left to OnPointerUp and OnPointerCancel.
void FloatingJoystick::OnEndDrag(const UiDragEvent& /*event*/) {}

void FloatingJoystick::OnDisable() { Release(); }

void FloatingJoystick::Release() {
  pointer_.reset();
  knob_ = {};
  value_ = {};
}

void FloatingJoystick::Follow(int pointerId, Vector2 position) {
  if (pointer_ != pointerId) return;
  Vector2 offset = position - base_;
  const float radius = radiusPixels_;
  // Without a positive radius the divisions below would have no meaning, so the stick reads zero.
  if (radius <= 0.0f) {
    knob_ = {};
    value_ = {};
    return;
  }
  const float length = offset.Magnitude();
  // Shortens the offset but keeps its direction: (60, 80) has length 100, so with a radius of 50
  // it becomes (30, 40), and raw is (0.6, -0.8).
  if (length > radius) offset = offset * (radius / length);
  knob_ = offset;

  const Vector2 raw{offset.x / radius, -offset.y / radius};  // y up
  if (raw.Magnitude() < deadZone_) {
    value_ = {};
    return;
  }
  // The dead zone is applied again to each snapped axis. A raw of (0.08, 0.9) passes the length
  // test, yet with horizontal snapping and a dead zone of 0.1 it reads (0, 0.9).
  const auto axis = [this](float part, bool snap) {
    if (!snap) return part;
    return std::fabs(part) > deadZone_ ? Sign(part) : 0.0f;
  };
  // Rounding in the division can leave a part slightly beyond 1, so both are clamped.
  value_ = {std::clamp(axis(raw.x, snapHorizontal_), -1.0f, 1.0f), std::clamp(axis(raw.y, snapVertical_), -1.0f, 1.0f)};
}

void FloatingJoystick::Draw(UiDrawContext& context, const UiFrame& frame) {
  if (!IsHeld()) return;
  const Color tint = StateTint();
  DrawDisc(context.backend, baseSprite_, base_, baseRadius_ * frame.scale, MultiplyColor(baseColor_, tint));
  DrawDisc(context.backend, knobSprite_, base_ + knob_, knobRadius_ * frame.scale, MultiplyColor(knobColor_, tint));
}

}  // namespace engine
