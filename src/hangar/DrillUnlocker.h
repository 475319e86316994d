#pragma once
// DrillUnlocker: unlocks the drill selected in the hangar and publishes the
// unlock code (DrillRoster.h) for the biome picker. One in the hangar.
//
// First frame: every drill of the holder loads its record first
// (DrillDataLoader::Load, which runs once whoever asks first), then
// SetUnlockedDrillData, so the first code reflects the saved records whatever
// order the components were created in.
//
// UnlockSelectedDrill(raiseEvent), bound to onUnlockButtonPressed with true:
//   1. refused, with one log line and nothing changed, when no drill is selected,
//      the selected drill is already unlocked, or (raiseEvent true: the drill is
//      paid for) its price is negative or more than currentCurrency holds;
//   2. the drill's isUnlocked <- true;
//   3. the record's IsUnlocked <- true (read-modify-write: the levels stay);
//   4. raiseEvent: onDrillUnlocked is raised; its responses (the currency
//      manager's payment and save, displays, analytics) run now. The record is
//      written before them, so the payment's save carries the unlock with it: a
//      game killed at any moment has either neither or both on disk;
//   5. the store is saved;
//   6. SetUnlockedDrillData.
// With raiseEvent false nothing is paid (no event), the rest is the same.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <string_view>

namespace Corvane::Data {
class IntVariable;
class SelectedDrill;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class DrillUnlocker : public engine::Component {
 public:
  /// The prefix of a drill's preference key.
  static constexpr std::string_view DrillDataKey = "DrillData";

  // -- Authored fields --
  Data::SelectedDrill* selectedDrill = nullptr;
  /// Receives the unlock code.
  Data::IntVariable* unlockedDrillData = nullptr;
  /// The player's currency, to refuse an unlock it does not cover.
  Data::IntVariable* currentCurrency = nullptr;
  Events::GameEvent* onDrillUnlocked = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Recomputes the unlock code from the drill holder's drills and assigns it
  /// to unlockedDrillData (which announces it). Without a holder, one error
  /// line and the code stays.
  void SetUnlockedDrillData();
  /// Unlocks the selected drill (see above).
  void UnlockSelectedDrill(bool raiseEvent);

 protected:
  void Start() override;
};

}  // namespace Corvane
