#pragma once
// HangarSwipeDetector: turns a finished sideways drag over a drill into a swipe
// event. On the drill holder (the drills' colliders are its children, so the
// scene drag router hands it the drags that begin on a drill); one in the
// hangar.
//
// When a drag ends (press point p, release point e, screen pixels): p is turned
// into a world point through the main camera (the object tagged
// "MainSceneCamera", found on creation); if a collider on the layer
// "DrillSelector" holds that point and |e.x - p.x| >= minSwipeLength, the swipe
// counts: onPlayerSwipedRightInHangar when the finger moved right to left (p.x >
// e.x), else onPlayerSwipedLeftInHangar. The vertical movement is not looked at.
// Ongoing drags do nothing.
//
// The arrow keys swipe too, for a keyboard: Right as a right-to-left swipe (the
// next drill comes in), Left as the other way; read through the engine's Input
// service each frame, except while the pause overlay owns the input
// (TimeScaleOwner::PauseOverlayOwnsInput: paused, and the frame that resumed).
//
// Enable() / Disable() (responses) switch it on and off; while off it hears no
// drags and reads no keys (the hangar is inactive during a mission).

#include "engine/input/IDragHandler.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace engine {
class Camera;
}

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class HangarSwipeDetector : public engine::Component, public engine::IDragHandler {
 public:
  // -- Authored fields --
  Events::GameEvent* onPlayerSwipedRightInHangar = nullptr;
  Events::GameEvent* onPlayerSwipedLeftInHangar = nullptr;
  /// The shortest horizontal drag, in screen pixels, that counts as a swipe.
  float minSwipeLength = 60.0f;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }

  /// The swipe test for a drag from pressPosition to endPosition.
  void OnEndDrag(const engine::DragEvent& drag) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  /// The main camera, found on creation.
  engine::Weak<engine::Camera> mainCamera;
};

}  // namespace Corvane
