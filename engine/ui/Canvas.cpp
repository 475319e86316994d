/*
 * Answers how a canvas scales and whether it is root or visible by walking its parents on each
 * call, with nothing cached, and enters or leaves the UiSystem as it is switched on or off.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {

UiSystem* FindUi(const Component& component) {
  if (!component.world().HasEngine()) return nullptr;
  return component.engine().FindService<UiSystem>();
}

}  // namespace

float Canvas::ScaleFactor(PixelSize view) const {
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
  // A 540 x 1200 view at 1080 x 1920 gives min(0.5, 0.625) = 0.5, leaving spare height.
  return std::min(static_cast<float>(view.width) / referenceResolution_.x,
                  static_cast<float>(view.height) / referenceResolution_.y);
}

bool Canvas::IsRoot() const {
  for (const GameObject* above = gameObject().Parent(); above != nullptr; above = above->Parent()) {
    if (above->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

bool Canvas::IsShown() const {
  if (!IsActiveAndEnabled() || gameObject().IsBeingDestroyed()) return false;
  for (const GameObject* above = gameObject().Parent(); above != nullptr; above = above->Parent()) {
    // Only the enabled flag is tested here, since the active state was covered by
    // IsActiveAndEnabled above.
    if (const Canvas* canvas = above->GetComponent<Canvas>(); canvas != nullptr && !canvas->Enabled()) return false;
  }
  return true;
}

void Canvas::OnEnable() {
  if (UiSystem* ui = FindUi(*this)) ui->Register(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = FindUi(*this)) ui->Unregister(*this);
}

}  // namespace engine
