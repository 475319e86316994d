#pragma once
// OfflineIncomeValueUpdater: shows the offline income worked out at this start in the Label on its own object
// (IntValueLabel). UpdateValue is the response to the offline income's change event (or onOfflineIncomeCalculated).

#include "src/ui/IntValueLabel.h"

namespace Corvane::UI {

class OfflineIncomeValueUpdater : public IntValueLabel {
 public:
  // -- Authored fields --
  Data::IntVariable* offlineIncome = nullptr;

  /// The label's text <- offlineIncome, as a decimal integer.
  void UpdateValue() { ShowValue(); }
  /// The label this readout writes.
  engine::Label* OfflineIncomeValue() const { return Label(); }

 protected:
  const Data::IntVariable* Value() const override { return offlineIncome; }
  std::string_view ValueField() const override { return "offlineIncome"; }
};

}  // namespace Corvane::UI
