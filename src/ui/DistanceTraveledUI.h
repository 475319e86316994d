#pragma once
// DistanceTraveledUI: shows the distance travelled in the current mission in the Label on its own object
// (IntValueLabel). OnDistanceTraveledChanged is the response to onDistanceTraveledChanged.

#include "src/ui/IntValueLabel.h"

namespace Corvane::UI {

class DistanceTraveledUI : public IntValueLabel {
 public:
  // -- Authored fields --
  Data::IntVariable* distanceTraveled = nullptr;

  /// The label's text <- distanceTraveled, as a decimal integer.
  void OnDistanceTraveledChanged() { ShowValue(); }
  /// The label this readout writes.
  engine::Label* DistanceText() const { return Label(); }

 protected:
  const Data::IntVariable* Value() const override { return distanceTraveled; }
  std::string_view ValueField() const override { return "distanceTraveled"; }
};

}  // namespace Corvane::UI
