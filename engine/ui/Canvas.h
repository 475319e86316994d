#pragma once
// Canvas: the root of a piece of the interface (the hangar, the mission HUD, the
// mission-end screen, a panel). A component owned by its GameObject; everything
// the canvas shows is the UI elements (Image, Label, FloatingJoystick) on its own
// object and on the objects below it.
//
// Shown or hidden as a whole: a canvas draws and takes pointer presses only while
// it is enabled and its object is active in the hierarchy. Either flag hides it:
// `canvas.SetEnabled(false)` (a canvas toggle) or `object.SetActive(false)`.
// A canvas on an object marked by Destroy is hidden at once.
//
// Root and nested canvases: a canvas with no canvas on any object above it is a
// root. Root canvases register with the UiSystem service while enabled on an
// active object (OnEnable / OnDisable; ones already enabled when the service is
// made are picked up by it) and are drawn in SortOrder, lower first, so a higher
// order is on top and is asked first when hit testing; ties go by registration
// order (enabled earlier, drawn earlier). A nested canvas (a panel inside the
// hangar) is laid out by its own UiRect like any child and drawn in its place
// in the parent's hierarchy order; its enabled flag hides its subtree, its
// SortOrder is not used.
//
// Scaling: layouts are authored in reference units at ReferenceResolution
// (1080 x 1920 by default). A root canvas covers the whole logical view and turns
// reference units into logical pixels with ScaleFactor: the smaller of
// width / reference width and height / reference height, so the reference frame
// fits the view (0.5 on the default 540 x 960).
//
// Building one (in a scene builder; positions in reference units, y up):
//
//   engine::GameObject& hangar = world.CreateObject("HangarCanvas");
//   hangar.AddComponent<engine::Canvas>().SetSortOrder(10);
//
//   engine::GameObject& launch = world.CreateObject("LaunchButton", &hangar);
//   launch.AddComponent<engine::UiRect>().SetPinned({0.5f, 0.0f}, {400, 160}, {0, 120});
//   launch.AddComponent<engine::Image>().SetSprite(art.Sprite("button_launch"));
//   launch.AddComponent<engine::Button>().OnClick().Add(launchButton, &LaunchButton::OnLaunchButtonPressed);
//
//   engine::GameObject& caption = world.CreateObject("Text", &launch);
//   caption.AddComponent<engine::UiRect>().SetStretch();
//   auto& text = caption.AddComponent<engine::Label>();
//   text.SetAlignment(engine::TextAlign::Center);
//   text.SetVerticalAlignment(engine::TextVerticalAlign::Middle);
//   text.SetText("LAUNCH");
//
// A canvas toggle is then `hangar.GetComponent<engine::Canvas>()->SetEnabled(false)`.
//
// Main thread only.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Canvas : public Component {
 public:
  /// The size layouts are authored at.
  static constexpr Vector2 kDefaultReferenceResolution{1080.0f, 1920.0f};

  /// Root canvases are drawn lower order first (underneath). Default 0.
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  /// Logical pixels per reference unit on a view of that size (1 for a reference
  /// resolution that is not positive).
  float ScaleFactor(PixelSize view) const;

  /// True when no object above this one carries a canvas.
  bool IsRoot() const;
  /// Enabled, active, not being destroyed, and (for a nested canvas) every canvas
  /// above it shown too: what the player sees.
  bool IsShown() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortOrder_ = 0;
  Vector2 referenceResolution_ = kDefaultReferenceResolution;
};

}  // namespace engine
