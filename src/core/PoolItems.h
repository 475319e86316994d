#pragma once
// InstantiatePoolItems: the procedure the pool initializers share. Makes count
// clones, clone i of the template pick(i) returns, at the template's own position
// and rotation with no parent, names it the template's name followed by i in
// decimal (Rock0 … Rock143) and deactivates it. The clones belong to the scene of
// the initializer whose Start runs this.

#include "engine/object/GameObject.h"
#include "engine/object/Weak.h"
#include "engine/object/World.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace Corvane {

template <class Pick>
std::vector<engine::Weak<engine::GameObject>> InstantiatePoolItems(engine::World& world, int count, Pick&& pick) {
  std::vector<engine::Weak<engine::GameObject>> items;
  items.reserve(count > 0 ? static_cast<std::size_t>(count) : 0u);
  for (int i = 0; i < count; ++i) {
    const engine::Template& t = pick(i);
    engine::GameObject& object = world.Instantiate(t);
    object.SetName(t.Name() + std::to_string(i));
    object.SetActive(false);
    items.emplace_back(object);
  }
  return items;
}

}  // namespace Corvane
