#pragma once
// CurrencyTextUpdater: shows the player's currency in the Label on its own object
// (IntValueLabel). UpdateValue is the response to the currency's change event (onCurrencyChanged).

#include "src/ui/IntValueLabel.h"

namespace Corvane::UI {

class CurrencyTextUpdater : public IntValueLabel {
 public:
  // -- Authored fields --
  Data::IntVariable* playerCurrency = nullptr;

  /// The label's text <- playerCurrency, as a decimal integer.
  void UpdateValue() { ShowValue(); }
  /// The label this readout writes.
  engine::Label* CurrencyText() const { return Label(); }

 protected:
  const Data::IntVariable* Value() const override { return playerCurrency; }
  std::string_view ValueField() const override { return "playerCurrency"; }
};

}  // namespace Corvane::UI
