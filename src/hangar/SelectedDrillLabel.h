#pragma once
// SelectedDrillLabel: the shared part of the labels that show something of the
// drill selected in the hangar (DrillNameUpdater, DrillLockedIndicator). On the
// label's object; the Label there is found on creation. Each label's
// OnSelectedDrillChanged, the response to onSelectedDrillChanged, runs Refresh,
// which hands the label and the selected drill (null when none) to Show.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <string_view>

namespace engine {
class Label;
}

namespace Corvane::Data {
class SelectedDrill;
}

namespace Corvane {

class DrillData;

class SelectedDrillLabel : public engine::Component {
 public:
  Data::SelectedDrill* selectedDrill = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Shows the selected drill in the label.
  void Refresh();

 protected:
  /// The label's field name, for the reference check.
  virtual std::string_view LabelField() const = 0;
  virtual void Show(engine::Label& label, const DrillData* drill) = 0;
  void Awake() override;

 private:
  engine::Weak<engine::Label> label_;
};

}  // namespace Corvane
