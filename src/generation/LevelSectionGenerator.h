#pragma once
// LevelSectionGenerator: phase 1 of the generation chain. GenerateSection (bound
// to onGenerateNewLevelSection) instantiates the section template at
// SectionOriginPosition and publishes its LevelSection in newLevelSection with
// phase Initialization, which raises onNewLevelSectionInitialized and so runs the
// rest of the chain inside the same call. Lives in the main scene; no per-frame work.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/scene/Template.h"

namespace Corvane::Data {
class NewLevelSection;
}

namespace Corvane {

class LevelSectionGenerator : public engine::Component {
 public:
  /// World position of every new section: the centre of its top-left cell.
  static constexpr engine::Vector2 SectionOriginPosition{-2.5f, -14.0f};

  // -- Authored fields --
  /// Record to publish the new section in.
  Data::NewLevelSection* newLevelSection = nullptr;
  /// The section template: a LevelSection, its lowest-row marker as a child, and
  /// the TransformMover that carries it up.
  engine::Template sectionPrefab;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("newLevelSection", newLevelSection);
    check.Require("sectionPrefab", sectionPrefab);
  }

  /// Instantiates a section (no rotation, no parent) and publishes it.
  void GenerateSection();
};

}  // namespace Corvane
