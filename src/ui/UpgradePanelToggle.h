#pragma once
// UpgradePanelToggle: the CanvasToggle of the upgrade panel, which shows the
// panel only while the selected drill is unlocked, so a locked drill shows no
// upgrade buttons. UpdateCanvasVisibility() is the response to
// onSelectedDrillChanged, onDrillUnlocked and the game reset; with no drill
// selected the panel is hidden. It also runs on the first frame.

#include "src/ui/CanvasToggle.h"

namespace Corvane::Data {
class SelectedDrill;
}

namespace Corvane::UI {

class UpgradePanelToggle : public CanvasToggle {
 public:
  // -- Authored fields --
  Data::SelectedDrill* selectedDrill = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// EnableCanvas() for an unlocked drill, else DisableCanvas().
  void UpdateCanvasVisibility();

 protected:
  void Start() override { UpdateCanvasVisibility(); }
};

}  // namespace Corvane::UI
