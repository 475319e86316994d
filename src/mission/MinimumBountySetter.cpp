/*
 * Tops up an unearned bounty through the shared IntVariable; a second call finds 100 and changes
 * nothing.
 */
#include "src/mission/MinimumBountySetter.h"

#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void MinimumBountySetter::CheckBounty() {
  if (!ReferencePresent(*this, missionBounty, "missionBounty", "the minimum bounty")) return;
  if (missionBounty->Value() == 0) missionBounty->SetValue(MinimumBounty);
}

}  // namespace Corvane
