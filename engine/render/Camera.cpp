/*
 * Looks up the Graphics service afresh on each call, to register the camera while it is enabled
 * and to size its view, so nothing here holds a pointer to the service.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Graphics.h"

namespace engine {

PixelSize Camera::PixelViewSize() const {
  const Graphics* graphics = Graphics::Of(*this);
  return graphics != nullptr ? graphics->LogicalSize() : kDefaultLogicalSize;
}

OrthographicView Camera::View() const {
  return {transform().Position().XY(), orthographicSize, PixelViewSize()};
}

void Camera::OnEnable() {
  if (Graphics* graphics = Graphics::Of(*this)) graphics->Register(*this);
}

void Camera::OnDisable() {
  if (Graphics* graphics = Graphics::Of(*this)) graphics->Unregister(*this);
}

}  // namespace engine
