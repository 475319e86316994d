/*
 * Funnels every write through SetValue, so sums, copies and validation are all clamped before the
 * event is raised.
 */
#include "src/core/IntVariable.h"

#include "src/core/GameEvent.h"

#include <cstdint>

namespace Corvane::Data {
namespace {

// Adding as unsigned avoids the undefined behaviour of signed overflow: 2147483647 + 1 becomes
// -2147483648, which Clamp then lifts to minValue when limits are set.
int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

int IntVariable::Clamp(int value) const {
  if (minValue == 0 && maxValue == 0) return value;
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}

void IntVariable::SetValue(int value) {
  currentValue = Clamp(value);
  if (eventToRaise != nullptr) eventToRaise->Raise();
}

void IntVariable::Set(IntVariable& value) { SetValue(value.Value()); }

void IntVariable::Add(int amount) { SetValue(WrappingAdd(currentValue, amount)); }

void IntVariable::Add(IntVariable& amount) { SetValue(WrappingAdd(currentValue, amount.Value())); }

void IntVariable::OnValidate() { SetValue(currentValue); }

}  // namespace Corvane::Data
