#pragma once
// DrillLockedIndicator: shows its label only while the selected drill is locked.
// On the label's object (lockedText, found on creation); OnSelectedDrillChanged
// is the response to onSelectedDrillChanged (SelectedDrillLabel).

#include "src/hangar/SelectedDrillLabel.h"

namespace Corvane {

class DrillLockedIndicator : public SelectedDrillLabel {
 public:
  void OnSelectedDrillChanged() { Refresh(); }

 protected:
  std::string_view LabelField() const override { return "lockedText"; }
  /// The label is enabled exactly when the selected drill is locked.
  void Show(engine::Label& lockedText, const DrillData* drill) override;
};

}  // namespace Corvane
