#pragma once
// DrillToggle: hides the drills other than the selected one while it is on a
// mission, and brings them back. Both operations look up the drill holder by
// its tag at each call and never touch the selected drill itself. One in the
// hangar; its operations are responses (launch, return).

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Data {
class SelectedDrill;
}

namespace Corvane {

class DrillToggle : public engine::Component {
 public:
  Data::SelectedDrill* selectedDrill = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("selectedDrill", selectedDrill);
  }

  /// Deactivates every drill of the holder that is not the selected one.
  void DisableInactiveDrills() { SetOthersActive(false); }
  /// Activates them again.
  void EnableInactiveDrills() { SetOthersActive(true); }

 private:
  void SetOthersActive(bool active);
};

}  // namespace Corvane
