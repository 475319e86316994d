/*
 * Shows the current heat as a share of its maximum by setting an image's fill amount whenever
 * UpdateValue is called.
 */
#include "src/mission/HeatMeterUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "src/core/FloatVariable.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void HeatMeterUI::Awake() { meterImage_ = gameObject().GetComponent<engine::Image>(); }

void HeatMeterUI::UpdateValue() {
  if (!ReferencePresent(*this, heat, "heat", "the heat meter")) return;
  engine::Image* image = meterImage_.Get();
  if (!ReferencePresent(*this, image, "meterImage", "the heat meter")) return;
  const float maximum = heat->MaxValue();
  // A heat of 30 with a maximum of 120 fills 0.25; the zero test avoids a division by zero.
  image->SetFillAmount(maximum != 0.0f ? heat->Value() / maximum : 0.0f);
}

}  // namespace Corvane
