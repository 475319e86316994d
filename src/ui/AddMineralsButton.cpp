/*
 * Grants currency on an accepted press by writing the amount into the shared bounty value and
 * letting the CurrencyManager pay it out as after a mission.
 */
#include "src/ui/AddMineralsButton.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"
#include "src/hangar/CurrencyManager.h"

namespace Corvane::UI {

void AddMineralsButton::ValidateReferences(engine::ReferenceCheck& check) const {
  PressableButton::ValidateReferences(check);
  check.Require("missionBounty", missionBounty);
  check.Require("onSelectedDrillChanged", onSelectedDrillChanged);
}

void AddMineralsButton::AddMinerals() {
  if (!AcceptPress("AddMinerals")) return;
  CurrencyManager* currency = nullptr;
  if (const engine::GameObject* tagged = world().FindWithTag(CurrencyManager::Tag)) {
    currency = tagged->GetComponent<CurrencyManager>();
  }
  // Also stops when the tagged object lacks the component, as currency is then still null.
  if (!ReferencePresent(*this, currency, "the tagged CurrencyManager", "the grant") ||
      !ReferencePresent(*this, missionBounty, "missionBounty", "the grant")) {
    return;
  }
  PlayClick();
  // Written before the payout, which takes no argument and relies on this value; any earlier
  // bounty is overwritten.
  missionBounty->SetValue(MineralsGranted);
  currency->UpdateValueOnMissionEnd();
  // A missing event costs only the refresh, since the grant is already made.
  if (ReferencePresent(*this, onSelectedDrillChanged, "onSelectedDrillChanged", "the widgets' refresh")) {
    onSelectedDrillChanged->Raise();
  }
}

}  // namespace Corvane::UI
