/*
 * Turns a derived readout's integer into label text: Awake looks the Label up once, while
 * ShowValue asks the virtual Value() on each refresh, so it follows a reassigned asset field.
 */
#include "src/ui/IntValueLabel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"
#include "src/ui/WidgetText.h"

namespace Corvane::UI {

void IntValueLabel::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require(ValueField(), Value());
  if (gameObject().GetComponent<engine::Label>() == nullptr) check.Fail("label", "is missing: the object carries no Label");
}

void IntValueLabel::Awake() { label_ = engine::Weak<engine::Label>(gameObject().GetComponent<engine::Label>()); }

void IntValueLabel::ShowValue() {
  const Data::IntVariable* value = Value();
  if (!ReferencePresent(*this, value, ValueField(), "the readout") ||
      !ReferencePresent(*this, label_, "label", "the readout")) {
    return;
  }
  // Emptied first because the digits are appended: without this, 7 shown after 12 would read
  // "127".
  text_.clear();
  AppendInteger(text_, value->Value());
  label_.Get()->SetText(text_);
}

}  // namespace Corvane::UI
