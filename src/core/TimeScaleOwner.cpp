/*
 * Stops and restarts the engine's time with one flag per request: the running scale is saved when
 * the first request comes and written back when the last one goes.
 */
#include "src/core/TimeScaleOwner.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace Corvane {

TimeScaleOwner& TimeScaleOwner::Of(engine::Engine& engine) {
  if (TimeScaleOwner* owner = engine.FindService<TimeScaleOwner>()) return *owner;
  return engine.AddService<TimeScaleOwner>(engine);
}

const TimeScaleOwner* TimeScaleOwner::Find(const engine::Engine& engine) {
  return engine.FindService<TimeScaleOwner>();
}

bool TimeScaleOwner::Stopped() const { return std::ranges::any_of(held_, [](bool held) { return held; }); }

void TimeScaleOwner::Hold(Request request) {
  if (Holds(request)) return;
  engine::Time& time = engine_.time();
  // Must come before the flag is set, and only when nothing holds: with one request already
  // holding, timeScale is 0, and saving that would leave the game stopped after the last Release.
  if (!Stopped()) runningScale_ = time.timeScale;
  held_[Index(request)] = true;
  time.timeScale = 0.0f;
}

void TimeScaleOwner::Release(Request request) {
  if (!Holds(request)) return;
  held_[Index(request)] = false;
  engine::Time& time = engine_.time();
  if (request == Request::PauseOverlay) pauseOverlayReleasedFrame_ = time.frameCount;
  if (!Stopped()) time.timeScale = runningScale_;
}

bool TimeScaleOwner::PauseOverlayOwnsInput() const {
  return Holds(Request::PauseOverlay) || pauseOverlayReleasedFrame_ == engine_.time().frameCount;
}

}  // namespace Corvane
