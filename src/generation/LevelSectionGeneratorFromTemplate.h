#pragma once
// LevelSectionGeneratorFromTemplate: a simpler way of making level content than
// the automaton stream: pairs of authored 3 x 3 templates (GroundTemplateGroup)
// placed side by side below the view whenever a rising marker comes up to a
// height. Switched on and off by its own Enable and Disable; it uses no pools,
// records, cells or generation phases, and nothing in the game calls it (the
// "TemplateGeneratorReview" scene shows it).
//
// Enable makes the marker (an empty object with an ObjectMoveController, so it
// rises at 7.5 units per second) and places a first pair. Every frame after
// that, once the marker's world y is at or above SectionFullyVisibleY, the next
// pair is placed and the marker goes back below it. The placed objects are not
// parented or pooled: their own movers remove them.
//
// Placing a template at first-cell position (x0, y0) with vertical offset o puts
// cell (row i, column j) at (x0 + j, y0 + i + o): rows go upward and the whole
// template is raised by o. Each placed cell logs
// "Row: {0}. Column: {1}. Vertical offset: {2}".
//
// Draws from the engine's random generator, per pair: the left offset, the right
// offset, then for each template its index and, per mineral cell in row order,
// the mineral template.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "engine/scene/Template.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Corvane::Data {
class GroundTemplateGroup;
}

namespace Corvane {

class LevelSectionGeneratorFromTemplate : public engine::Component {
 public:
  /// First-cell position of the left template.
  static constexpr engine::Vector2 LeftSectionTopLeftPosition{-2.5f, -15.0f};
  /// First-cell position of the right template.
  static constexpr engine::Vector2 RightSectionTopLeftPosition{0.5f, -15.0f};
  /// Where the marker goes back to, lowered by the larger offset of the pair.
  static constexpr engine::Vector2 LowestRowPosition{-2.5f, -18.0f};
  /// Marker height at which the next pair is placed.
  static constexpr float SectionFullyVisibleY = -16.0f;
  /// Template size.
  static constexpr int NumberOfRows = 3;
  static constexpr int NumberOfColumns = 3;

  // -- Authored fields --
  /// Templates to draw from.
  Data::GroundTemplateGroup* groundTemplateGroup = nullptr;
  /// Instantiated for Ground cells.
  engine::Template groundBlockPrefab;
  /// Instantiated for Trap cells.
  engine::Template trapPrefab;
  /// One of them, chosen at random per cell, is instantiated for Mineral cells.
  std::vector<engine::Template> mineralPrefabs;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("groundTemplateGroup", groundTemplateGroup);
    check.Require("groundBlockPrefab", groundBlockPrefab);
    check.Require("trapPrefab", trapPrefab);
    check.RequireEach("mineralPrefabs", mineralPrefabs);
  }

  /// The rising marker made by Enable (empty before Enable, after Disable and
  /// once its mover has destroyed it).
  engine::Weak<engine::GameObject> lowestRowMarker;

  /// Makes a new marker with an ObjectMoveController (replacing one made by an
  /// earlier Enable), places a first pair and enables the component.
  void Enable();
  /// Destroys the marker and disables the component.
  void Disable();

  /// Places a pair: draws offsets o1 then o2 in 0..3, places the left template
  /// with o1 and the right one with o2, and puts the marker at
  /// LowestRowPosition + (0, -max(o1, o2)).
  void GenerateSections();

 protected:
  void Update() override;

 private:
  void PlaceTemplate(engine::Vector2 firstCell, int verticalOffset);
};

}  // namespace Corvane
