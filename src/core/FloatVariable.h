#pragma once
// FloatVariable: a shared float value asset (heat, mission time, input). Every
// assignment of Value is clamped to [minValue, maxValue] (no limits when both are
// 0) and announced through eventToRaise. Changing MaxValue neither re-clamps nor
// raises; it applies from the next assignment. Add assigns twice (the sum, then
// the clamped sum) and so raises twice per call. Lives for the whole run.

#include "engine/asset/Asset.h"

#include <utility>

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::Data {

class FloatVariable : public engine::Asset {
 public:
  // -- Authored fields --
  Events::GameEvent* eventToRaise = nullptr;
  float minValue = 0.0f;
  float maxValue = 0.0f;
  float currentValue = 0.0f;

  float Value() const { return currentValue; }
  /// Stores the clamped value, then raises eventToRaise if set.
  void SetValue(float value);
  float MaxValue() const { return maxValue; }
  /// Stores the new maximum only.
  void SetMaxValue(float value) { maxValue = value; }
  float MinValue() const { return minValue; }

  /// Assigns the other asset's value, clamped once here and once by the assignment.
  void Set(FloatVariable& value);
  /// Value <- current + amount, then Value <- clamp(current + amount): two raises.
  void Add(float amount);
  void Add(FloatVariable& amount);
  /// (current value, maxValue).
  std::pair<float, float> GetCurrentAndMax() const { return {currentValue, maxValue}; }
  /// Authoring-time check: re-assigns the current value.
  void OnValidate() { SetValue(currentValue); }

 private:
  float Clamp(float value) const;
};

}  // namespace Corvane::Data
