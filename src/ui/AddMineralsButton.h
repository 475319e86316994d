#pragma once
// AddMineralsButton: a hangar button that grants 10000 currency at once (for
// trying the upgrades and the unlocks), through the same path as a mission's
// bounty. Its object is named "AddMineralsButton" and carries an engine::Button
// and the Image that shows it (and, for a click sound, an AudioSource with an
// AudioPlayer); as a PressableButton it listens to the Button's clicks while
// enabled.
//
// AddMinerals (the click handler), only while the player can press the button
// (PressableButton's guard; else one information line and nothing changes):
//   1. missionBounty <- 10000;
//   2. the CurrencyManager on the object tagged "CurrencyManager" runs
//      UpdateValueOnMissionEnd: the currency grows by the bounty and is saved;
//   3. onSelectedDrillChanged is raised, so the widgets that depend on the
//      currency and the selection refresh.
// Without a tagged CurrencyManager nothing is done (one error line), so the
// bounty is not left at 10000 with nothing paid.
//
// Enable() / Disable() (responses) show and hide it: the Image on its own object
// and the first Label among its children.

#include "engine/object/ReferenceCheck.h"
#include "src/ui/PressableButton.h"

#include <string_view>

namespace Corvane::Data {
class IntVariable;
}

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::UI {

class AddMineralsButton : public PressableButton {
 public:
  static constexpr std::string_view ObjectName = "AddMineralsButton";
  /// What one press grants.
  static constexpr int MineralsGranted = 10000;

  // -- Authored fields --
  Data::IntVariable* missionBounty = nullptr;
  Events::GameEvent* onSelectedDrillChanged = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// The click handler (above).
  void AddMinerals();
  void Enable() { SetImageAndTextShown(true); }
  void Disable() { SetImageAndTextShown(false); }

 protected:
  void OnClicked() override { AddMinerals(); }
};

}  // namespace Corvane::UI
