#pragma once
// OrthographicView: the mapping between world units and the pixels of the
// logical view for one orthographic camera. A plain value: Camera makes one from
// its transform and fields each frame, and Graphics draws a frame through it.
//
// World y points up, screen y points down. Screen pixels are measured from the
// top-left corner of the logical view (the view's top-left corner is (0, 0), its
// bottom-right corner is (width, height); pixel (i, j) covers [i, i+1) x [j, j+1)).
// Viewport coordinates are 0..1 from the bottom-left corner.

#include "engine/math/Vector.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct OrthographicView {
  /// World point at the middle of the view.
  Vector2 center;
  /// Half the view's height in world units.
  float orthographicSize = 5.0f;
  /// The logical view in pixels.
  PixelSize pixels = kDefaultLogicalSize;

  /// A positive size and a view with pixels; a degenerate view draws nothing.
  bool IsValid() const { return orthographicSize > 0.0f && pixels.width > 0 && pixels.height > 0; }
  /// Width over height of the view.
  float Aspect() const { return static_cast<float>(pixels.width) / static_cast<float>(pixels.height); }
  /// Screen pixels per world unit (the same along x and y).
  float PixelsPerUnit() const { return static_cast<float>(pixels.height) / (2.0f * orthographicSize); }
  /// Half the view's width and height in world units.
  Vector2 HalfExtents() const { return {orthographicSize * Aspect(), orthographicSize}; }

  Vector2 WorldToScreen(Vector2 world) const {
    const float ppu = PixelsPerUnit();
    return {(world.x - center.x) * ppu + static_cast<float>(pixels.width) * 0.5f,
            static_cast<float>(pixels.height) * 0.5f - (world.y - center.y) * ppu};
  }
  Vector2 ScreenToWorld(Vector2 screen) const {
    const float ppu = PixelsPerUnit();
    return {center.x + (screen.x - static_cast<float>(pixels.width) * 0.5f) / ppu,
            center.y + (static_cast<float>(pixels.height) * 0.5f - screen.y) / ppu};
  }
  Vector2 ViewportToWorld(Vector2 viewport) const {
    const Vector2 half = HalfExtents();
    return {center.x + (viewport.x * 2.0f - 1.0f) * half.x, center.y + (viewport.y * 2.0f - 1.0f) * half.y};
  }
  Vector2 WorldToViewport(Vector2 world) const {
    const Vector2 half = HalfExtents();
    return {((world.x - center.x) / half.x + 1.0f) * 0.5f, ((world.y - center.y) / half.y + 1.0f) * 0.5f};
  }
  /// World rectangle seen by the view.
  void WorldBounds(Vector2& min, Vector2& max) const {
    const Vector2 half = HalfExtents();
    min = center - half;
    max = center + half;
  }
};

}  // namespace engine
