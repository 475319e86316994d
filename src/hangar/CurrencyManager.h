#pragma once
// CurrencyManager: the only component that changes the player's currency during
// play. One in the main scene, tagged "CurrencyManager". It loads the currency
// from the preference store, applies every earning and spending in response to
// the event announcing it, and saves after each change.
//
// Responses (bound by the hangar installer):
//   onBountyClaimed          -> UpdateValueOnMissionEnd          (+ missionBounty)
//   onShieldUpgraded, onCoolantUpgraded, onSteerUpgraded, onOfflineIncomeUpgraded
//                            -> UpdateValueOnUpgradePurchase     (- latestUpgradeCost)
//   onDrillUnlocked          -> UpdateValueOnDrillUnlock         (- the selected drill's Cost)
//   onOfflineIncomeClaimed   -> UpdateValueOnOfflineIncomeClaim  (+ offlineIncome)
// Each computes the new amount without wrapping (held at the int range,
// SaturatingInt.h), assigns it to currentCurrency (clamped to the asset's range,
// then its change event runs) and saves: "Currency" is written and the whole
// store saved, so whatever was written before (an upgrade's record, the offline
// income level) reaches the disk with it.
//
// The updates do not check that the currency covers a price: a purchase is
// refused before it happens, by the manager that sells it (DrillUpgradeManager,
// DrillUnlocker, the offline income manager), so by the time the event arrives
// the goods have been handed over and must be paid.
//
// "Currency" is loaded when the manager is enabled and again on its first frame:
// the stored int, or 1000 when the key is absent. A value of another type is
// outside input: one error line naming the key, and 1000.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <string_view>

namespace Corvane::Data {
class IntVariable;
class SelectedDrill;
}  // namespace Corvane::Data

namespace Corvane {

class CurrencyManager : public engine::Component {
 public:
  static constexpr std::string_view CurrencyKey = "Currency";
  static constexpr std::string_view Tag = "CurrencyManager";
  /// What a new player (or one after the game reset) starts with.
  static constexpr int StartingCurrency = 1000;

  // -- Authored fields --
  Data::IntVariable* currentCurrency = nullptr;
  Data::SelectedDrill* selectedDrill = nullptr;
  Data::IntVariable* missionBounty = nullptr;
  Data::IntVariable* latestUpgradeCost = nullptr;
  Data::IntVariable* offlineIncome = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  void UpdateValueOnMissionEnd();
  void UpdateValueOnUpgradePurchase();
  void UpdateValueOnDrillUnlock();
  void UpdateValueOnOfflineIncomeClaim();

  /// Writes the current currency under "Currency" and saves the store. Every
  /// update ends with it.
  void SaveCurrency();
  /// currentCurrency <- the stored currency (see above).
  void LoadCurrency();

 protected:
  void OnEnable() override { LoadCurrency(); }
  void Start() override { LoadCurrency(); }

 private:
  void Apply(int amount);
};

}  // namespace Corvane
