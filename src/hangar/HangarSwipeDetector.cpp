/*
 * Turns two kinds of input, a finished drag and the arrow keys, into the same pair of swipe
 * events. The drag path needs the camera cached at wake-up and the physics service, while the key
 * path needs neither. Both raise the events directly, so the two event fields must be set before
 * any input arrives.
 */
#include "src/hangar/HangarSwipeDetector.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "src/core/TimeScaleOwner.h"
#include "src/core/GameEvent.h"

#include <array>
#include <cmath>

namespace Corvane {

void HangarSwipeDetector::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("onPlayerSwipedRightInHangar", onPlayerSwipedRightInHangar);
  check.Require("onPlayerSwipedLeftInHangar", onPlayerSwipedLeftInHangar);
}

void HangarSwipeDetector::Awake() {
  if (const engine::GameObject* camera = world().FindWithTag(engine::kMainCameraTag)) {
    mainCamera = camera->GetComponent<engine::Camera>();
  }
}

void HangarSwipeDetector::OnEndDrag(const engine::DragEvent& drag) {
  if (!IsActiveAndEnabled()) return;
  // Null when Awake found no tagged object or no Camera on it.
  const engine::Camera* camera = mainCamera.Get();
  auto* physics = engine().FindService<engine::Physics2D>();
  if (camera == nullptr || physics == nullptr) {
    engine::log::Error("HangarSwipeDetector: no main camera or no physics; the swipe is ignored");
    return;
  }
  const engine::Vector2 point = camera->ScreenToWorldPoint(drag.pressPosition);
  // One slot is enough: only whether something was hit matters, not which drill.
  std::array<engine::Collider2D*, 1> hit{};
  if (physics->OverlapPoint(point, engine::LayerMask::FromNames({"DrillSelector"}), hit) == 0) return;
  // With minSwipeLength 60, a press at x 300 released at 240 counts and raises the right event;
  // released at 241 it is dropped.
  if (std::fabs(drag.position.x - drag.pressPosition.x) < minSwipeLength) return;
  if (drag.pressPosition.x > drag.position.x) {
    onPlayerSwipedRightInHangar->Raise();
  } else {
    onPlayerSwipedLeftInHangar->Raise();
  }
}

void HangarSwipeDetector::Update() {
  const engine::Input* input = engine().FindService<engine::Input>();
  if (input == nullptr) return;
  // While the game is paused (and in the frame that resumed) the keys are the pause overlay's.
  if (const TimeScaleOwner* owner = TimeScaleOwner::Find(engine()); owner && owner->PauseOverlayOwnsInput()) return;
  // If both keys go down in one frame, Right wins and one event is raised.
  if (input->GetKeyDown(engine::Key::Right)) {
    onPlayerSwipedRightInHangar->Raise();
  } else if (input->GetKeyDown(engine::Key::Left)) {
    onPlayerSwipedLeftInHangar->Raise();
  }
}

}  // namespace Corvane
