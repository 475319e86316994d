/*
 * Sets the flag and disables itself before raising, so handlers see Raised() true.
 */
#include "src/hangar/GameStartNotifier.h"

#include "src/core/GameEvent.h"

namespace Corvane {

void GameStartNotifier::LateUpdate() {
  if (raised_) return;
  raised_ = true;
  SetEnabled(false);
  onGameStarted->Raise();
}

}  // namespace Corvane
