#pragma once
// LevelSectionCell: one cell of a level section's grid, a plain value held in the
// section's Cells array (row by row, index = row × columns + column). The ground
// phase makes one per cell with its block (or none); the trap and mineral phases
// occupy cells they place an object in.

#include "engine/object/Weak.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class LevelSectionCell {
 public:
  LevelSectionCell() = default;
  /// A cell holding connectedObject (or none), not occupied.
  explicit LevelSectionCell(engine::Weak<engine::GameObject> connected) : connectedObject(connected) {}

  /// The level object placed in the cell last (a ground block, then possibly a
  /// trap or mineral that replaced it here), or none.
  engine::Weak<engine::GameObject> connectedObject;

  /// True once a trap or a mineral has been placed in the cell; a ground block
  /// alone does not occupy it.
  bool IsOccupied() const { return isOccupied_; }
  void SetIsOccupied(bool occupied) { isOccupied_ = occupied; }
  /// True when connectedObject is none, destroyed or not active in the hierarchy.
  bool IsEmpty() const;
  /// Stores object as connectedObject and marks the cell occupied.
  void Occupy(engine::Weak<engine::GameObject> object) {
    connectedObject = object;
    isOccupied_ = true;
  }

 private:
  bool isOccupied_ = false;
};

}  // namespace Corvane
