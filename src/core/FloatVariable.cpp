/*
 * Passes assignments and additions through SetValue, which stores the clamped value before
 * raising, so listeners read the new one.
 */
#include "src/core/FloatVariable.h"

#include "src/core/GameEvent.h"

namespace Corvane::Data {

float FloatVariable::Clamp(float value) const {
  if (minValue == 0.0f && maxValue == 0.0f) return value;
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}

void FloatVariable::SetValue(float value) {
  currentValue = Clamp(value);
  if (eventToRaise != nullptr) eventToRaise->Raise();
}

void FloatVariable::Set(FloatVariable& value) { SetValue(Clamp(value.Value())); }

void FloatVariable::Add(float amount) {
  // Computed once, because the first SetValue changes currentValue: with 90 + 20 and limits 0 to
  // 100, both calls store 100.
  const float sum = currentValue + amount;
  SetValue(sum);
  SetValue(Clamp(sum));
}

void FloatVariable::Add(FloatVariable& amount) {
  const float sum = currentValue + amount.Value();
  SetValue(sum);
  SetValue(Clamp(sum));
}

}  // namespace Corvane::Data
