#pragma once
// MissionIncomeTextUpdater: shows the income of the current mission in the Label on its own object
// (IntValueLabel). UpdateText is the response to the mission income's change event (onMissionBountyChanged).

#include "src/ui/IntValueLabel.h"

namespace Corvane::UI {

class MissionIncomeTextUpdater : public IntValueLabel {
 public:
  // -- Authored fields --
  Data::IntVariable* missionIncome = nullptr;

  /// The label's text <- missionIncome, as a decimal integer.
  void UpdateText() { ShowValue(); }
  /// The label this readout writes.
  engine::Label* MissionIncomeText() const { return Label(); }

 protected:
  const Data::IntVariable* Value() const override { return missionIncome; }
  std::string_view ValueField() const override { return "missionIncome"; }
};

}  // namespace Corvane::UI
