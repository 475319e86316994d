#pragma once
// Time: the frame clock. The engine advances it once at the start of every frame
// (Engine::Step) and every component reads it through Component::time().
//
// deltaTime is the frame's step after the maximum-step clamp, times timeScale: a
// time scale of 0 freezes everything driven by scaled time (movement, delayed
// calls, WaitSeconds) while unscaled time goes on.

#include <algorithm>
#include <cstdint>

namespace engine {

struct Time {
  /// Scaled step of the current frame, in seconds.
  float deltaTime = 0.0f;
  /// Real step of the current frame, in seconds, without clamp or scale.
  float unscaledDeltaTime = 0.0f;
  /// Scaled time since the engine started, at the start of this frame.
  double time = 0.0;
  /// Unscaled time since the engine started, at the start of this frame.
  double unscaledTime = 0.0;
  /// Multiplier for scaled time; 0 freezes it. Negative values are treated as 0.
  float timeScale = 1.0f;
  /// Upper bound of one frame's (unscaled) step before scaling, so a long hitch
  /// does not turn into a huge jump.
  float maximumDeltaTime = 1.0f / 3.0f;
  /// Frames run so far; 1 during the first frame.
  std::int64_t frameCount = 0;

  /// Starts a new frame that lasted dt real seconds.
  void Advance(float dt) {
    const float real = std::max(dt, 0.0f);
    unscaledDeltaTime = real;
    deltaTime = std::min(real, maximumDeltaTime) * std::max(timeScale, 0.0f);
    time += deltaTime;
    unscaledTime += real;
    ++frameCount;
  }
};

}  // namespace engine
