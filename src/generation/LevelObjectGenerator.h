#pragma once
// LevelObjectGenerator: the base of the generators that fill a new level section
// (ground, traps, minerals, effect zones). Each is one phase of the generation
// chain: its Generate() is bound to the event of the phase before and ends by
// publishing the section in newLevelSection with its own phase, which raises the
// next event. The generators live in the main scene, hold no state between
// sections and read the rules in force each time they run.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Physics2D;
}  // namespace engine

namespace Corvane::Data {
class CurrentGenerationRules;
class IntVariable;
class NewLevelSection;
}  // namespace Corvane::Data

namespace Corvane {

class LevelSection;

class LevelObjectGenerator : public engine::Component {
 public:
  // -- Authored fields --
  /// Record of the section under generation.
  Data::NewLevelSection* newLevelSection = nullptr;
  /// The rules in force.
  Data::CurrentGenerationRules* currentGenerationRules = nullptr;
  Data::IntVariable* numberOfRows = nullptr;
  Data::IntVariable* numberOfColumns = nullptr;

  /// Runs the phase on the section in newLevelSection and publishes it.
  virtual void Generate() = 0;

 protected:
  /// Puts a pooled object at position with no rotation, makes it a child of
  /// section keeping that world position, and activates it.
  static void PlaceInSection(engine::GameObject& object, LevelSection& section, engine::Vector3 position);
  /// The engine's physics queries, or nullptr when the engine has none (every
  /// free-space test then finds the space free).
  engine::Physics2D* Physics() const;
};

}  // namespace Corvane
