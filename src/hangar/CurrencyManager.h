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
//
// The ledger. Every load and every change is written as an information line
// (so also to the trace) that scripts parse, words separated by single spaces:
//   Ledger: cause=load balance=1250                 after each load
//   Ledger: cause=bounty delta=250 balance=1500     a change, before its save
//   Ledger: saved balance=1500                      that save completed
//   Ledger: unsaved balance=1500                    that save failed (the store
//                                                   logged why)
// cause is bounty (UpdateValueOnMissionEnd, also the minerals button's grant),
// upgrade, unlock or offline (the offline income's claim); delta is the change
// the assignment made (after saturation and the asset's clamp, so possibly 0),
// balance the currency after it. A change line without its "saved" line means
// the process ended during that save: the disk holds the balance before or
// after it. The game reset sets the currency to 1000 itself, without a change
// line here: its own line "GameResetter: resetting the player's progress" marks
// it. Lines are written only on loads and changes, never in a steady frame.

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
  /// What every ledger line starts with.
  static constexpr std::string_view LedgerPrefix = "Ledger:";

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
  /// update ends with it. Returns the store's Save result.
  bool SaveCurrency();
  /// currentCurrency <- the stored currency (see above); a "load" ledger line.
  void LoadCurrency();

 protected:
  void OnEnable() override { LoadCurrency(); }
  void Start() override { LoadCurrency(); }

 private:
  /// currentCurrency <- amount, then the change line; the save at the step's end
  /// and its outcome line.
  void Apply(std::string_view cause, int amount);
};

}  // namespace Corvane
