/*
 * Accumulates speed times frame time in a private float and publishes the rounded total through a
 * shared integer variable. Enable zeroes both before counting starts. Update adds to the float
 * alone and derives the integer from it, so rounding errors do not feed back into the sum.
 */
#include "src/mission/DistanceCounter.h"

#include "engine/time/Time.h"
#include "src/core/FloatVariable.h"
#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"

#include <cmath>
#include <limits>

namespace Corvane {

int DistanceCounter::WholeDistance(float distance) {
  // NaN would fail both range tests below, and casting it to int is undefined, so it is turned
  // into 0 first.
  if (std::isnan(distance)) return 0;
  // Ties to even by rule, not by the floating-point rounding mode in force.
  // distance - floor(distance) is exact for floats, so a half is seen as one.
  const double below = std::floor(static_cast<double>(distance));
  const double fraction = static_cast<double>(distance) - below;
  double rounded = below;
  // The remainder tells whether the lower neighbour is odd: -2.5 has below -3 and remainder -1, so
  // it goes up to -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
  // Infinities also end at these limits instead of reaching the cast.
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

void DistanceCounter::Awake() {
  if (ReferencePresent(*this, verticalSpeed, "verticalSpeed", "setting the vertical speed")) {
    verticalSpeed->SetValue(DefaultVerticalSpeed);
  }
}

void DistanceCounter::SwitchOn(bool on) {
  SetEnabled(on);
}

void DistanceCounter::Enable() {
  distanceTraveled_ = 0.0f;
  if (ReferencePresent(*this, distanceTraveledSO, "distanceTraveledSO", "resetting the distance")) {
    distanceTraveledSO->SetValue(0);
  }
  SwitchOn(true);
}

void DistanceCounter::Disable() { SwitchOn(false); }

void DistanceCounter::Update() {
  if (!ReferencePresent(*this, verticalSpeed, "verticalSpeed", "counting the distance")) return;
  distanceTraveled_ += verticalSpeed->Value() * time().deltaTime;
  // The float has already grown here, so an unset output variable costs only the published number.
  if (!ReferencePresent(*this, distanceTraveledSO, "distanceTraveledSO", "counting the distance")) return;
  const int whole = WholeDistance(distanceTraveled_);
  if (whole != distanceTraveledSO->Value()) distanceTraveledSO->SetValue(whole);
}

}  // namespace Corvane
