/*
 * Shows or hides the panel through its Canvas's enabled flag, which is also the only record of
 * whether it is showing. ShowIfSomethingToClaim and Hide pair that flag with arming and disarming
 * the claim button.
 */
#include "src/ui/OfflineIncomePanel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"
#include "src/ui/ClaimOfflineIncomeButton.h"

namespace Corvane::UI {

void OfflineIncomePanel::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("offlineIncome", offlineIncome);
  check.Require("claimButton", claimButton);
  if (gameObject().GetComponent<engine::Canvas>() == nullptr) check.Fail("canvas", "is missing: the object carries no Canvas");
}

void OfflineIncomePanel::ShowIfSomethingToClaim() {
  if (!ReferencePresent(*this, offlineIncome, "offlineIncome", "the offline income panel")) return;
  const bool somethingToClaim = offlineIncome->Value() > 0;
  if (somethingToClaim) {
    // Armed before the canvas is enabled; if the button is gone, the panel still shows.
    if (ClaimOfflineIncomeButton* button = claimButton.Get()) button->Arm();
  }
  SetShown(somethingToClaim);
}

void OfflineIncomePanel::Hide() {
  // Disarming comes first and does not depend on the canvas, so it still happens when SetShown
  // stops at a missing one.
  if (ClaimOfflineIncomeButton* button = claimButton.Get()) button->Disarm();
  SetShown(false);
}

bool OfflineIncomePanel::Showing() const {
  const engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
  return canvas != nullptr && canvas->Enabled();
}

void OfflineIncomePanel::SetShown(bool shown) {
  engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
  if (!ReferencePresent(*this, canvas, "canvas", "the offline income panel")) return;
  canvas->SetEnabled(shown);
}

}  // namespace Corvane::UI
