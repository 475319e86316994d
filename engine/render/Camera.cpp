#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {

Graphics* FindGraphics(const Component& component) {
  if (!component.world().HasEngine()) return nullptr;
  return component.engine().FindService<Graphics>();
}

}  // namespace

PixelSize Camera::PixelViewSize() const {
  const Graphics* graphics = FindGraphics(*this);
  return graphics != nullptr ? graphics->LogicalSize() : kDefaultLogicalSize;
}

OrthographicView Camera::View() const {
  return {transform().Position().XY(), orthographicSize, PixelViewSize()};
}

void Camera::OnEnable() {
  if (Graphics* graphics = FindGraphics(*this)) graphics->Register(*this);
}

void Camera::OnDisable() {
  if (Graphics* graphics = FindGraphics(*this)) graphics->Unregister(*this);
}

}  // namespace engine
