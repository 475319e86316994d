#pragma once
// LevelObjectGenerator: the base of the generators that fill a new level section
// (ground, traps, minerals, effect zones). Each is one phase of the generation
// chain: its Generate() is bound to the event of the phase before and ends by
// publishing the section in newLevelSection with its own phase, which raises the
// next event. The generators live in the main scene, hold no state between
// sections and read the rules in force each time they run.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/physics/Layers.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Physics2D;
class Random;
}  // namespace engine

namespace Corvane::Data {
class CurrentGenerationRules;
class IntVariable;
class NewLevelSection;
}  // namespace Corvane::Data

namespace Corvane {

class LevelSection;
class LevelSectionCell;

class LevelObjectGenerator : public engine::Component {
 public:
  // -- Authored fields --
  /// Record of the section under generation.
  Data::NewLevelSection* newLevelSection = nullptr;
  /// The rules in force.
  Data::CurrentGenerationRules* currentGenerationRules = nullptr;
  Data::IntVariable* numberOfRows = nullptr;
  Data::IntVariable* numberOfColumns = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("newLevelSection", newLevelSection);
    check.Require("currentGenerationRules", currentGenerationRules);
    check.Require("numberOfRows", numberOfRows);
    check.Require("numberOfColumns", numberOfColumns);
  }

  /// Runs the phase on the section in newLevelSection and publishes it.
  virtual void Generate() = 0;

 protected:
  /// What one phase works on: the section in newLevelSection, its cells, its
  /// world position and grid size, the engine's generator and physics queries.
  struct Placement {
    LevelSection& section;
    std::vector<LevelSectionCell>& cells;
    engine::Vector3 origin;
    int columns;
    int rows;
    engine::Random& random;
    engine::Physics2D* physics;
  };
  /// A cell an object may take: its index in the cell array and its centre.
  struct FreeCell {
    std::size_t index;
    engine::Vector3 position;
  };

  /// The section under generation, or nullptr with one error line when there is
  /// none (the chain raised with no section alive, as the G key can): the phase
  /// is then skipped.
  LevelSection* SectionUnderGeneration() const;
  /// Reads the section under generation and the grid size; empty (with the error
  /// line) when there is no section.
  std::optional<Placement> BeginPlacement();
  /// One placement attempt, as traps and minerals make them: a random column,
  /// then a random row; the attempt fails when the cell is occupied or when a
  /// circle of radius around the cell's centre finds a collider on mask.
  static std::optional<FreeCell> TryFreeCell(Placement& placement, float radius, engine::LayerMask mask,
                                             std::span<engine::Collider2D*> buffer);

  /// Puts a pooled object at position with no rotation, makes it a child of
  /// section keeping that world position, and activates it.
  static void PlaceInSection(engine::GameObject& object, LevelSection& section, engine::Vector3 position);
  /// The engine's physics queries, or nullptr when the engine has none (every
  /// free-space test then finds the space free).
  engine::Physics2D* Physics() const;
};

}  // namespace Corvane
