#pragma once
// DrillStatUpgradeButton: an upgrade button for one stat of the drill selected
// in the hangar (ShieldUpgradeButton, CoolantUpgradeButton, SteerUpgradeButton
// differ only in the stat and the event). It reads the DrillUpgradeData on the
// selected drill's object:
//   currentValueText <- the stat's current value (AppendGeneral: 1.5, 2, 0.25);
//   upgradeCostText  <- MaxUpgradeText at the stat's last level, else the price
//                       text of the stat's next price against the currency;
//   interactable     <- the drill is unlocked, not at the last level and
//                       currency >= the price (the upgrade manager sells
//                       nothing for a locked drill, so its button is greyed
//                       out rather than pressable for nothing).
// With no drill selected the texts are left as they are and the button is not
// interactable (there is nothing to buy). A drill without DrillUpgradeData is an
// authoring fault: one error line, the same as no drill.

#include "src/core/SharedEnums.h"
#include "src/ui/UpgradeButtonBase.h"

namespace Corvane {
class DrillUpgradeData;
}

namespace Corvane::UI {

class DrillStatUpgradeButton : public UpgradeButtonBase {
 public:
  DrillStat Stat() const { return stat_; }

  void UpdateText() override;
  bool CanBuyNextLevel() const override;

 protected:
  explicit DrillStatUpgradeButton(DrillStat stat) : stat_(stat) {}
  void ValidateOwnReferences(engine::ReferenceCheck& /*check*/) const override {}

 private:
  /// The selected drill's upgrades, or null (reported when the drill has none).
  const DrillUpgradeData* Upgrades() const;

  DrillStat stat_;
};

}  // namespace Corvane::UI
