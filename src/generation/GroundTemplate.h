#pragma once
// GroundTemplate: a small authored piece of level, 3 x 3 cells stored row by row
// (index = 3 x row + column). A plain value held by a GroundTemplateGroup;
// LevelSectionGeneratorFromTemplate places row 0 lowest and row 2 on top.

#include "src/generation/GroundTemplateCell.h"

#include <vector>

namespace Corvane {

class GroundTemplate {
 public:
  /// Authored: the cells, row by row; 9 entries.
  std::vector<GroundTemplateCell> cells;

  /// The cells, row by row.
  const std::vector<GroundTemplateCell>& GetCells() const { return cells; }
  /// Replaces the cells.
  void SetCells(std::vector<GroundTemplateCell> newCells) { cells = std::move(newCells); }
};

}  // namespace Corvane
