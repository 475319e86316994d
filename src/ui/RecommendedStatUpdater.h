#pragma once
// RecommendedStatUpdater: the hangar panel of the stats recommended for the
// current planet. On the panel's object; its icons are the Images on that
// object and below it, in hierarchy order (statImages, gathered on creation and
// all hidden then).
//
// UpdateStatImages(), run on the first frame and as the response to
// onActiveBiomeChanged:
//   1. stats <- the active biome's recommended stats;
//   2. none (or no biome): the caption (recommendedText) and every icon hidden;
//   3. otherwise the caption shown, and icon j shows stat j (shieldSprite,
//      coolantSprite or steerSprite; any other value keeps the sprite) for
//      each stat in order;
//   4. the icons from the number of stats up to TotalNumberOfStats - 1 hidden.
// A biome with more stats than the panel has icons shows as many as fit; the
// rest are dropped with one error line.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace Corvane::Data {
class ActiveBiome;
}

namespace Corvane::UI {

class RecommendedStatUpdater : public engine::Component {
 public:
  static constexpr int TotalNumberOfStats = 3;

  // -- Authored fields --
  Data::ActiveBiome* activeBiome = nullptr;
  /// The caption of the panel.
  engine::Weak<engine::Label> recommendedText;
  engine::SpritePtr shieldSprite;
  engine::SpritePtr coolantSprite;
  engine::SpritePtr steerSprite;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Shows the active biome's recommended stats (above).
  void UpdateStatImages();

  /// The icons, in hierarchy order.
  const std::vector<engine::Weak<engine::Image>>& StatImages() const { return statImages; }

 protected:
  void Awake() override;
  void Start() override { UpdateStatImages(); }

 private:
  void SetImageShown(std::size_t index, bool shown);
  void HideFrom(std::size_t first);

  std::vector<engine::Weak<engine::Image>> statImages;
  bool reportedOverflow_ = false;
};

}  // namespace Corvane::UI
