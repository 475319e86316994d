/*
 * Shows one icon for each stat the active biome recommends, with a caption. Awake collects the
 * Images on and below the object and hides them; UpdateStatImages then gives the stat at position
 * j the Image at position j. Images past the last stat are hidden, so a refresh leaves no icon
 * from an earlier biome. With no biome or no stats, the caption and all icons go dark.
 */
#include "src/ui/RecommendedStatUpdater.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/core/SharedEnums.h"
#include "src/generation/BiomeConfig.h"

namespace Corvane::UI {

void RecommendedStatUpdater::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("activeBiome", activeBiome);
  check.Require("recommendedText", recommendedText);
  check.Require("shieldSprite", shieldSprite.get());
  check.Require("coolantSprite", coolantSprite.get());
  check.Require("steerSprite", steerSprite.get());
  if (gameObject().GetComponentsInChildren<engine::Image>(true).size() < static_cast<std::size_t>(TotalNumberOfStats)) {
    check.Fail("statImages", "needs three Images on the panel's object and below it");
  }
}

void RecommendedStatUpdater::Awake() {
  // Emptied so that the list holds each found Image once; the order in which they are found
  // becomes the icon order.
  statImages.clear();
  for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true)) {
    statImages.emplace_back(image);
  }
  HideFrom(0);
}

void RecommendedStatUpdater::SetImageShown(std::size_t index, bool shown) {
  if (engine::Image* image = statImages[index].Get()) image->SetEnabled(shown);
}

// Hides from the given index to the end: 0 hides every icon, and an index equal to the list's size
// hides none.
void RecommendedStatUpdater::HideFrom(std::size_t first) {
  for (std::size_t i = first; i < statImages.size(); ++i) SetImageShown(i, false);
}

void RecommendedStatUpdater::UpdateStatImages() {
  if (!ReferencePresent(*this, activeBiome, "activeBiome", "the recommended stats")) return;
  const Data::BiomeConfig* biome = activeBiome->BiomeConfig();
  engine::Label* caption = recommendedText.Get();
  if (biome == nullptr || biome->GetRecommendedStats().empty()) {
    // The caption is optional on this path: a missing one is passed over without an error line,
    // unlike below where it is needed.
    if (caption != nullptr) caption->SetEnabled(false);
    HideFrom(0);
    return;
  }
  if (ReferencePresent(*this, recommendedText, "recommendedText", "the recommended stats' caption")) {
    caption->SetEnabled(true);
  }
  const std::vector<DrillStat>& stats = biome->GetRecommendedStats();
  // Bounds the loop by both lists. Two stats with three icons give 2, and HideFrom(2) hides the
  // third; four stats with three icons give 3, and the fourth stat is reported instead of shown.
  const std::size_t shown = std::min(stats.size(), statImages.size());
  if (shown < stats.size() && !reportedOverflow_) {
    // Set on the first overflow so that later refreshes do not repeat the error line.
    reportedOverflow_ = true;
    engine::log::Error("RecommendedStatUpdater on \"{0}\": {1} recommended stats but {2} icons; the rest are not shown",
                       gameObject().Name(), stats.size(), statImages.size());
  }
  for (std::size_t j = 0; j < shown; ++j) {
    engine::Image* image = statImages[j].Get();
    // A destroyed Image costs only its own stat; the following stats keep their positions.
    if (image == nullptr) continue;
    switch (stats[j]) {
      case DrillStat::Shield: image->SetSprite(shieldSprite); break;
      case DrillStat::Coolant: image->SetSprite(coolantSprite); break;
      case DrillStat::Steer: image->SetSprite(steerSprite); break;
    }
    // Needed on each refresh because Awake or an earlier, shorter list may have switched this icon
    // off.
    image->SetEnabled(true);
  }
  HideFrom(shown);
}

}  // namespace Corvane::UI
