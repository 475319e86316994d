/*
 * Stores the flag before raising the matching event, so a listener that reads Value() sees the new
 * state.
 */
#include "src/core/BoolVariable.h"

#include "src/core/GameEvent.h"

namespace Corvane::Data {

void BoolVariable::SetValue(bool value) {
  const bool old = currentValue_;
  currentValue_ = value;
  if (value == old) return;
  Events::GameEvent* evt = value ? eventWhenTrue : eventWhenFalse;
  if (evt != nullptr) evt->Raise();
}

}  // namespace Corvane::Data
