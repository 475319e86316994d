#pragma once
// FrameRateSetter: on its first frame (Start) sets the engine's target frame
// rate to 60 frames per second, for the rest of the run. Placed in the splash
// scene.

#include "engine/object/Component.h"

class FrameRateSetter : public engine::Component {
 public:
  static constexpr int TargetFrameRate = 60;

 protected:
  void Start() override;
};
