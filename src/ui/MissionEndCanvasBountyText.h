#pragma once
// MissionEndCanvasBountyText: shows the mission's bounty on the mission-end screen in the Label on its own object
// (IntValueLabel). UpdateText is the response to onMissionBountyChanged (and the event that shows the screen).

#include "src/ui/IntValueLabel.h"

namespace Corvane::UI {

class MissionEndCanvasBountyText : public IntValueLabel {
 public:
  // -- Authored fields --
  Data::IntVariable* missionBounty = nullptr;

  /// The label's text <- missionBounty, as a decimal integer.
  void UpdateText() { ShowValue(); }
  /// The label this readout writes.
  engine::Label* BountyText() const { return Label(); }

 protected:
  const Data::IntVariable* Value() const override { return missionBounty; }
  std::string_view ValueField() const override { return "missionBounty"; }
};

}  // namespace Corvane::UI
