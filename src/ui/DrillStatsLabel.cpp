/*
 * Builds the rich text for a drill's strong and weak stats in a kept buffer and hands it to the
 * label when it differs from what is shown.
 */
#include "src/ui/DrillStatsLabel.h"

#include "engine/ui/Label.h"
#include "src/core/SharedEnums.h"
#include "src/hangar/DrillData.h"

#include <span>

namespace Corvane::UI {
namespace {

const char* StatName(DrillStat stat) {
  switch (stat) {
    case DrillStat::Shield:
      return "Shield";
    case DrillStat::Coolant:
      return "Coolant";
    case DrillStat::Steer:
      return "Steer";
  }
  return "?";
}

// Shield and Steer under "Strong:" give "Strong: <color=#9CF29C>Shield, Steer</color>". The line
// break goes in front, so a weak line on its own doesn't start with a blank one.
void AppendLine(std::string& text, const char* heading, const char* colour, std::span<const DrillStat> stats) {
  if (stats.empty()) return;
  if (!text.empty()) text += '\n';
  text += heading;
  text += " <color=";
  text += colour;
  text += '>';
  for (std::size_t i = 0; i < stats.size(); ++i) {
    if (i > 0) text += ", ";
    text += StatName(stats[i]);
  }
  text += "</color>";
}

}  // namespace

void DrillStatsLabel::Describe(const DrillData* drill, std::string& text) {
  text.clear();
  // The text is cleared first, so a drill without a config shows nothing instead of the previous
  // drill's stats.
  if (drill == nullptr || drill->drillConfig == nullptr) return;
  const auto stats = drill->StrongAndWeakStats();
  AppendLine(text, "Strong:", "#9CF29C", stats.first);
  AppendLine(text, "Weak:", "#FF8A6A", stats.second);
}

void DrillStatsLabel::Show(engine::Label& statsText, const DrillData* drill) {
  Describe(drill, text_);
  if (statsText.Text() != text_) statsText.SetText(text_);
}

}  // namespace Corvane::UI
