/*
 * Stamps virtual cameras for tie-breaking, moves them onto their targets and answers liveness
 * through the registry's brain. Enabling or re-prioritising takes a fresh recency stamp; tracking
 * runs from LateUpdate or from an earlier direct call to Track, and the stored frame number turns
 * the later call into a no-op.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"

#include <cmath>

namespace engine {

namespace {

// Enabling and re-prioritising stamp a camera with the next value, so ties go to
// the latest. One counter for the process, like the object table: main thread only.
std::uint64_t nextRecency = 1;

}  // namespace

void VirtualCamera::SetPriority(int priority) {
  if (priority == priority_) return;
  priority_ = priority;
  Touch();
}

void VirtualCamera::Touch() { recency_ = nextRecency++; }

CameraPose VirtualCamera::Pose() const { return {transform().Position().XY(), orthographicSize}; }

CameraBrain* VirtualCamera::Brain() const {
  if (!world().HasEngine()) return nullptr;
  const VirtualCameraRegistry* registry = VirtualCameraRegistry::Find(engine());
  return registry != nullptr ? registry->Brain() : nullptr;
}

bool VirtualCamera::CanBeLive() const { return IsActiveAndEnabled() && !gameObject().IsBeingDestroyed(); }

bool VirtualCamera::IsLive() const {
  const CameraBrain* brain = Brain();
  return brain != nullptr && brain->IsLive(*this);
}

void VirtualCamera::OnEnable() {
  Touch();
  if (world().HasEngine()) VirtualCameraRegistry::Of(engine()).Register(*this);
}

void VirtualCamera::OnDisable() {
  if (!world().HasEngine()) return;
  // Find rather than Of, so that leaving never creates a registry.
  if (VirtualCameraRegistry* registry = VirtualCameraRegistry::Find(engine())) registry->Unregister(*this);
}

void VirtualCamera::LateUpdate() { Track(); }

void VirtualCamera::Track() {
  if (!CanBeLive()) return;
  const Time& clock = time();
  if (trackedFrame_ == clock.frameCount) return;
  // Marked before the targets are read: a camera without a target has also used up its step, and a
  // target assigned later in this frame waits for the next one.
  trackedFrame_ = clock.frameCount;

  Vector2 goal;
  if (const GameObject* target = follow.Get()) {
    goal = target->transform().Position().XY() + followOffset;
  } else if (const GameObject* aim = lookAt.Get()) {
    goal = aim->transform().Position().XY();
  } else {
    return;
  }

  const Vector3 position = transform().Position();
  Vector2 next = goal;
  if (damping > 0.0f) {
    const Vector2 now = position.XY();
    // With damping 0.5 and deltaTime 0.1 this is 1 - e^-0.2, about 0.18, so a gap of 10 units
    // shrinks by about 1.8.
    const float closed = 1.0f - std::exp(-clock.deltaTime / damping);
    next = now + (goal - now) * closed;
  }
  if (next != position.XY()) transform().SetPosition({next.x, next.y, position.z});
}

}  // namespace engine
