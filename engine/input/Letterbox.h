#pragma once
// Letterbox: where the logical view (540 x 960 by default) sits inside a window of
// another shape, and how window points map into it. The window back end keeps
// the view's 9:16 shape with SDL_RenderSetLogicalSize: the view is scaled by the
// largest factor that fits, centred, and the rest of the window is bars.
//
// Who maps what (checked against SDL 2.26):
//  - Mouse events already arrive in logical pixels: SDL's renderer rewrites them.
//  - Finger events arrive normalised 0..1, and with a logical size set SDL's
//    renderer has already re-normalised them to the *view* (not the window),
//    clamping points in the bars to the view's edge. Input therefore only scales
//    them by the logical size (FromViewNormalized); mapping them through the
//    letterbox again would pull every touch towards the middle.
//  - Tools and tests that have points in window space (window pixels, or 0..1
//    over the whole window) map them with WindowToLogical /
//    FromWindowNormalized, which follow SDL's rule, clamping included, so either
//    path gives the same logical point.

#include "engine/math/Vector.h"
#include "engine/render/RenderBackend.h"

#include <algorithm>

namespace engine {

struct Letterbox {
  /// The game's logical view in pixels.
  PixelSize logical = kDefaultLogicalSize;
  /// The window (or its drawable area) in the same pixels the points are in.
  PixelSize window = kDefaultLogicalSize;

  /// Window pixels per logical pixel (the same along x and y).
  float Scale() const {
    if (logical.width <= 0 || logical.height <= 0) return 1.0f;
    return std::min(static_cast<float>(window.width) / static_cast<float>(logical.width),
                    static_cast<float>(window.height) / static_cast<float>(logical.height));
  }

  /// The view's rectangle in window pixels; the bars are the rest of the window.
  RectF ViewRect() const {
    const float scale = Scale();
    const float width = static_cast<float>(logical.width) * scale;
    const float height = static_cast<float>(logical.height) * scale;
    return {(static_cast<float>(window.width) - width) * 0.5f, (static_cast<float>(window.height) - height) * 0.5f,
            width, height};
  }

  /// A window pixel to a logical pixel; points in the bars are clamped to the
  /// view's nearest edge, as SDL does for fingers.
  Vector2 WindowToLogical(Vector2 windowPixels) const {
    const RectF view = ViewRect();
    if (view.width <= 0.0f || view.height <= 0.0f) return {};
    const float u = std::clamp((windowPixels.x - view.x) / view.width, 0.0f, 1.0f);
    const float v = std::clamp((windowPixels.y - view.y) / view.height, 0.0f, 1.0f);
    return FromViewNormalized({u, v}, logical);
  }

  /// A point 0..1 over the whole window (a raw finger event) to a logical pixel.
  Vector2 FromWindowNormalized(Vector2 normalized) const {
    return WindowToLogical({normalized.x * static_cast<float>(window.width),
                            normalized.y * static_cast<float>(window.height)});
  }

  /// A point 0..1 over the view (a finger event after SDL's renderer) to a logical pixel.
  static Vector2 FromViewNormalized(Vector2 normalized, PixelSize logical) {
    return {normalized.x * static_cast<float>(logical.width), normalized.y * static_cast<float>(logical.height)};
  }
};

}  // namespace engine
