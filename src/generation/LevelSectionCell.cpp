/*
 * Judges a cell by its object's current state, so the answer can change without the cell being
 * written.
 */
#include "src/generation/LevelSectionCell.h"

#include "engine/object/GameObject.h"

namespace Corvane {

bool LevelSectionCell::IsEmpty() const {
  const engine::GameObject* object = connectedObject.Get();
  return object == nullptr || !object->ActiveInHierarchy();
}

}  // namespace Corvane
