#pragma once
// DrillStatsLabel: the hangar's line about what the selected drill is good and
// bad at, next to the default drill: "Strong: Shield, Steer" in green and
// "Weak: Coolant" in red, one per line (a line is left out when its list is
// empty; nothing at all for the default drill or with no drill selected). On the
// label's object, inside the strong and weak stat panel; OnSelectedDrillChanged
// is the response to onSelectedDrillChanged (SelectedDrillLabel). The text is
// built in a kept buffer, so a refresh makes no heap call once it has grown.

#include "src/hangar/SelectedDrillLabel.h"

#include <string>

namespace Corvane::UI {

class DrillStatsLabel : public SelectedDrillLabel {
 public:
  void OnSelectedDrillChanged() { Refresh(); }

  /// The text shown for a drill (empty for none): what Show writes.
  static void Describe(const DrillData* drill, std::string& text);

 protected:
  std::string_view LabelField() const override { return "statsText"; }
  void Show(engine::Label& statsText, const DrillData* drill) override;

 private:
  std::string text_;
};

}  // namespace Corvane::UI
