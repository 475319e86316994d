#pragma once
// IntValueLabel: the shared part of the readouts that show one shared integer
// (CurrencyTextUpdater, DistanceTraveledUI, MissionIncomeTextUpdater,
// MissionEndCanvasBountyText, OfflineIncomeValueUpdater). Each sits on its
// label's object (the Label there is found on creation) and names its value
// asset; its refresh operation, the response to that value's change event,
// writes the value as a decimal integer (digits, a leading '-' when negative,
// no grouping, nothing around it).
//
// The readouts do not refresh by themselves when created: the first text comes
// with the first change of the value or with an authored event. The text is
// written into a kept buffer, so a refresh makes no heap call once it has grown.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

#include <string>
#include <string_view>

namespace engine {
class Label;
}

namespace Corvane::Data {
class IntVariable;
}

namespace Corvane::UI {

class IntValueLabel : public engine::Component {
 public:
  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// The label found on this object on creation (null before, or once gone).
  engine::Label* Label() const { return label_.Get(); }

 protected:
  /// The label's text <- the value (skipped, one error line, when either is gone).
  void ShowValue();
  void Awake() override;

  virtual const Data::IntVariable* Value() const = 0;
  /// The value's field name, for the reference check and the error line.
  virtual std::string_view ValueField() const = 0;

 private:
  engine::Weak<engine::Label> label_;
  std::string text_;
};

}  // namespace Corvane::UI
