#include "src/generation/LevelSection.h"

#include "engine/object/GameObject.h"

namespace Corvane {

float LevelSection::YCoordinate() const {
  if (const engine::GameObject* marker = lowestRowMarker.Get()) return marker->transform().Position().y;
  return transform().Position().y;
}

bool LevelSection::IsVisible() const { return gameObject().ChildCount() > 1; }

}  // namespace Corvane
