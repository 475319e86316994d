#pragma once
// OfflineIncomePanel: the panel that offers what the drills earned while the game
// was closed. On the panel's object, which carries the panel's Canvas (hidden
// when the scene is built). It shows only when there is something to claim:
//
//   ShowIfSomethingToClaim()  the response to onOfflineIncomeCalculated (the
//                             absence worked out after the main scene's first
//                             frame): offlineIncome > 0 shows the panel and arms
//                             its claim button (one claim per showing); 0 or less
//                             hides it.
//   Hide()                    the response to onOfflineIncomeClaimed (the claim,
//                             or the doubled claim after an advert): hides the
//                             panel and disarms the claim button, so a press
//                             that still lands claims nothing twice.
//
// The panel's claim button and its readout are the panel's own children; the
// scene binds them. An unset value or a canvas gone is one error line and the
// panel stays as it is.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

namespace Corvane {
class ClaimOfflineIncomeButton;
}

namespace Corvane::Data {
class IntVariable;
}

namespace Corvane::UI {

class OfflineIncomePanel : public engine::Component {
 public:
  // -- Authored fields --
  /// The income of the absence (the hangar's "offlineIncome").
  Data::IntVariable* offlineIncome = nullptr;
  /// The panel's claim button.
  engine::Weak<ClaimOfflineIncomeButton> claimButton;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  void ShowIfSomethingToClaim();
  void Hide();
  /// The panel's canvas is shown.
  bool Showing() const;

 private:
  void SetShown(bool shown);
};

}  // namespace Corvane::UI
