/*
 * Zeroes two shared steering values, each behind its own reference check, so one missing asset
 * does not keep the other from being reset.
 */
#include "src/mission/ValueResetter.h"

#include "src/core/FloatVariable.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void ValueResetter::Reset() {
  if (ReferencePresent(*this, horizontalInput, "horizontalInput", "resetting the input")) {
    horizontalInput->SetValue(0.0f);
  }
  if (ReferencePresent(*this, currentHorizontalSpeed, "currentHorizontalSpeed", "resetting the speed")) {
    currentHorizontalSpeed->SetValue(0.0f);
  }
}

}  // namespace Corvane
