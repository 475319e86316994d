/*
 * Stores the vector before raising the event, so listeners calling Value() get the new one.
 */
#include "src/core/Vector2Variable.h"

#include "src/core/GameEvent.h"

namespace Corvane::Data {

void Vector2Variable::SetValue(engine::Vector2 value) {
  currentValue = value;
  if (eventToRaise != nullptr) eventToRaise->Raise();
}

}  // namespace Corvane::Data
