/*
 * Lets a press through to the claim event after the guard, advert, claimed and event checks, in
 * that order; a press refused by one of them leaves claimed_ as it was.
 */
#include "src/ui/ClaimButton.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "src/core/BoolVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"

namespace Corvane::UI {

void ClaimButton::ValidateReferences(engine::ReferenceCheck& check) const {
  PressableButton::ValidateReferences(check);
  check.Require(ClaimEventField(), ClaimEvent());
}

bool ClaimButton::Claim(std::string_view handler) {
  if (!AcceptPress(handler)) return false;
  const char* refusal = nullptr;
  if (isAdvertInProgress != nullptr && isAdvertInProgress->Value()) {
    refusal = "an advert is in progress";
  } else if (claimed_) {
    refusal = "already claimed";
  }
  if (refusal != nullptr) {
    engine::log::Info("\"{0}\": {1} refused, {2}", gameObject().Name(), handler, refusal);
    return false;
  }
  if (!ReferencePresent(*this, ClaimEvent(), ClaimEventField(), "the claim")) return false;
  // Set before the event is raised, so a listener that leads back into Claim is refused, and a
  // listener that calls Arm keeps its effect.
  claimed_ = true;
  PlayClick();
  ClaimEvent()->Raise();
  return true;
}

}  // namespace Corvane::UI
