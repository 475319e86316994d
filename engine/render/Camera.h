#pragma once
// Camera: an orthographic camera component. Its transform's position is the
// middle of the view; orthographicSize is half the view's height in world units;
// the width follows from the render target's shape (aspect = width / height of
// the Graphics service's logical view, 540 x 960 when there is no service).
// Rotation of the camera's transform is not used.
//
// While enabled on an active object a camera is known to the Graphics service
// (registered in OnEnable, removed in OnDisable; no service, no registration).
// Graphics draws the frame through the camera tagged "MainSceneCamera" if one is
// enabled, else through the first enabled camera, and clears the frame with that
// camera's backgroundColor. The fields may be changed at any time, typically in
// LateUpdate (virtual cameras write the real camera's position and size there);
// the frame-end drawing reads them after every LateUpdate.
//
// Screen points are pixels from the top-left corner of the logical view (y down);
// viewport points are 0..1 from the bottom-left corner; world points have y up.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/render/OrthographicView.h"

#include <string_view>

namespace engine {

/// Tag of the camera Graphics prefers.
inline constexpr std::string_view kMainCameraTag = "MainSceneCamera";

class Camera : public Component {
 public:
  /// Half the view's height in world units.
  float orthographicSize = 5.0f;
  /// The colour the frame is cleared with when this camera draws it.
  Color backgroundColor = Color::Black();

  /// Width over height of the render target.
  float Aspect() const { return View().Aspect(); }
  /// Size of the render target's logical view in pixels.
  PixelSize PixelViewSize() const;
  /// The current mapping between world and screen (position, size, view).
  OrthographicView View() const;

  /// Screen pixels (from the top-left of the logical view) to a world point.
  Vector2 ScreenToWorldPoint(Vector2 screenPixels) const { return View().ScreenToWorld(screenPixels); }
  /// World point to screen pixels (from the top-left of the logical view).
  Vector2 WorldToScreenPoint(Vector2 world) const { return View().WorldToScreen(world); }
  /// Viewport point (0..1 from the bottom-left) to a world point.
  Vector2 ViewportToWorldPoint(Vector2 viewport) const { return View().ViewportToWorld(viewport); }
  /// World point to a viewport point (0..1 from the bottom-left).
  Vector2 WorldToViewportPoint(Vector2 world) const { return View().WorldToViewport(world); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
