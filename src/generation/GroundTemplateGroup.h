#pragma once
// GroundTemplateGroup: a collection of ground templates that share a character
// (say "easy" or "mined"). A data asset of the "Ground" group, loaded from
// content/generation/ground_templates.json; lives for the whole run.

#include "engine/asset/Asset.h"
#include "src/generation/GroundTemplate.h"

#include <vector>

namespace engine {
class Random;
}

namespace Corvane::Data {

class GroundTemplateGroup : public engine::Asset {
 public:
  /// Authored: the templates of the group.
  std::vector<GroundTemplate> groundTemplates;

  /// The templates.
  const std::vector<GroundTemplate>& GetTemplates() const { return groundTemplates; }
  /// Replaces the templates.
  void SetTemplates(std::vector<GroundTemplate> templates) { groundTemplates = std::move(templates); }
  /// The template at a random index in [0, count) drawn from random (one draw,
  /// also when the group is empty); nullptr for an empty group.
  const GroundTemplate* GetRandom(engine::Random& random) const;
};

}  // namespace Corvane::Data
