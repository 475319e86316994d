#include "src/generation/LevelObjectGenerator.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "src/generation/LevelSection.h"

namespace Corvane {

void LevelObjectGenerator::PlaceInSection(engine::GameObject& object, LevelSection& section, engine::Vector3 position) {
  engine::Transform& t = object.transform();
  t.SetPosition(position);
  t.SetRotation(0.0f);
  t.SetParent(&section.transform(), true);
  object.SetActive(true);
}

engine::Physics2D* LevelObjectGenerator::Physics() const { return engine().FindService<engine::Physics2D>(); }

}  // namespace Corvane
