/*
 * Writes a constant scroll speed into a shared variable at start.
 */
#include "src/generation/ScrollSpeedSetter.h"

#include "src/core/FloatVariable.h"

namespace Corvane {

void ScrollSpeedSetter::Start() {
  if (scrollSpeed != nullptr) scrollSpeed->SetValue(ScrollSpeed);
}

}  // namespace Corvane
