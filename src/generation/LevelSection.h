#pragma once
// LevelSection: the component on a level section's root object (the section
// template). The section's own position is the centre of its top-left cell; the
// cell in row r and column c is centred at (x + c, y − r), one world unit per cell.
//
// Owned by its scene object, which LevelSectionGenerator instantiates for every new
// section and LevelSectionManager destroys 0.01 s after removing it. Its children
// are the lowest-row marker and the level objects lent to it by the pools; the
// pooled objects go back under their holders before the section is destroyed.
// No per-frame work of its own; the section's TransformMover moves it.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "src/generation/LevelSectionCell.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Corvane {

class LevelSection : public engine::Component {
 public:
  /// Hands the storage of its cells to the next section (TakeCellStorage).
  ~LevelSection() override;

  /// Authored: the child marking the section's lowest row. It must be the only
  /// child besides the level objects.
  engine::Weak<engine::GameObject> lowestRowMarker;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("lowestRowMarker", lowestRowMarker);
  }

  /// The cells, row by row; set by the ground phase, updated in place by the trap
  /// and mineral phases. Empty until the ground phase ran.
  std::vector<LevelSectionCell>& Cells() { return cells_; }
  const std::vector<LevelSectionCell>& Cells() const { return cells_; }
  void SetCells(std::vector<LevelSectionCell> cells) { cells_ = std::move(cells); }
  /// An empty cell list for a new section: the storage a destroyed section left,
  /// when one is kept (a few are), so the stream of sections reuses the same
  /// buffers instead of taking and freeing heap memory for each. Main thread only.
  static std::vector<LevelSectionCell> TakeCellStorage();

  /// World y of the lowest-row marker (the section's own y without a marker).
  float YCoordinate() const;
  /// True while the section's object has more than one child (the marker and at
  /// least one level object).
  bool IsVisible() const;

 private:
  std::vector<LevelSectionCell> cells_;
};

}  // namespace Corvane
