#pragma once
// DrillNameUpdater: shows the selected drill's name in its label. On the label's
// object (drillName, found on creation); OnSelectedDrillChanged is the response
// to onSelectedDrillChanged (SelectedDrillLabel).

#include "src/hangar/SelectedDrillLabel.h"

namespace Corvane {

class DrillNameUpdater : public SelectedDrillLabel {
 public:
  void OnSelectedDrillChanged() { Refresh(); }

 protected:
  std::string_view LabelField() const override { return "drillName"; }
  /// The label's text <- the drill's name (empty with no drill).
  void Show(engine::Label& drillName, const DrillData* drill) override;
};

}  // namespace Corvane
