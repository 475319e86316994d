#pragma once
// DistanceCounter: accumulates the distance the drill bores in a mission, shown
// on screen in whole units. One in the main scene; the mission cycle calls
// Enable() when a mission starts and Disable() when the drill dies. It starts
// switched off, so nothing counts in the hangar.
//
// On creation it sets verticalSpeed to DefaultVerticalSpeed (5), whatever the
// asset held. Enable() starts a mission's count from 0 (distanceTraveled and
// distanceTraveledSO both 0) and switches counting on; Disable() stops counting
// and keeps the value on screen. Every frame while counting:
//   1. distanceTraveled += verticalSpeed x deltaTime;
//   2. d = distanceTraveled rounded to the nearest integer, an exact half going
//      to the even one (2.5 -> 2, 3.5 -> 4), held to the int range;
//   3. distanceTraveledSO <- d only when d differs from its current value, so
//      its change event is raised once per whole unit, not every frame.
// At 5 units per second the shown distance goes up by 1 every 0.2 s.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Data {
class FloatVariable;
class IntVariable;
}  // namespace Corvane::Data

namespace Corvane {

class DistanceCounter : public engine::Component {
 public:
  DistanceCounter() { StartDisabled(); }  // switched on by Enable()

  /// The vertical speed set on creation, distance units per second.
  static constexpr float DefaultVerticalSpeed = 5.0f;

  // -- Authored fields --
  /// The distance travelled in the current mission, whole units.
  Data::IntVariable* distanceTraveledSO = nullptr;
  /// The drill's vertical speed, distance units per second.
  Data::FloatVariable* verticalSpeed = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("distanceTraveledSO", distanceTraveledSO);
    check.Require("verticalSpeed", verticalSpeed);
  }

  /// Starts the count from 0 and switches counting on.
  void Enable();
  /// Switches counting off; the distance keeps its value.
  void Disable();

  /// The exact accumulated distance of this mission.
  float DistanceTraveled() const { return distanceTraveled_; }

  /// distance rounded to the nearest integer, halves to even, held to the int range.
  static int WholeDistance(float distance);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SwitchOn(bool on);

  float distanceTraveled_ = 0.0f;
};

}  // namespace Corvane
