#pragma once
// SectionSettings: the shape and motion of a level section as the designers
// author it in content/generation/section.json: grid size, automaton
// generations, where the lowest-row marker sits and how fast the section rises.
// A plain value; SectionTemplate() turns it into the section's object template.

#include "engine/math/Vector.h"
#include "engine/scene/Template.h"

namespace Corvane {

struct SectionSettings {
  /// Grid size of every section (the numberOfRows / numberOfColumns values).
  int numberOfRows = 12;
  int numberOfColumns = 6;
  /// Automaton generations per section (CellularAutomataGenerator).
  int numberOfGenerations = 2;
  /// The marker's position in the section's own space: the centre of the lowest
  /// row's first cell, (0, -(rows - 1)).
  engine::Vector2 lowestRowMarkerPosition{0.0f, -11.0f};
  /// The section's TransformMover: direction (own axes) and world units per second.
  engine::Vector2 moverDirection = engine::Vector2::Up();
  float moverSpeed = 3.0f;

  /// The section template: a root with a LevelSection, its "LowestRowMarker"
  /// child at lowestRowMarkerPosition, and (unless withMover is false: sections
  /// that stand still, for tests) a TransformMover with these values.
  engine::Template SectionTemplate(bool withMover = true) const;
};

}  // namespace Corvane
