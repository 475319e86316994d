#pragma once
// Test helper: an engine with the Physics2D service and short ways to place box
// and circle colliders on named objects, plus the names of a query's results.

#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"

#include <span>
#include <string>
#include <vector>

namespace physics_test {

using engine::Vector2;
using engine::Vector3;

/// Layer indices of the built-in table, named for readability.
inline constexpr int kDefault = 0;
inline constexpr int kGround = 6;
inline constexpr int kTrap = 7;
inline constexpr int kMineral = 8;
inline constexpr int kEffectZone = 9;
inline constexpr int kDrill = 10;

struct PhysicsWorld {
  engine::Engine engine;
  engine::Physics2D& physics = engine.AddService<engine::Physics2D>(engine);

  engine::World& world() { return engine.world(); }

  engine::GameObject& Object(const std::string& name, Vector2 position, int layer = kDefault,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& object = world().CreateObject(name, parent);
    object.SetLayer(layer);
    object.transform().SetLocalPosition(Vector3(position));
    return object;
  }
  engine::BoxCollider2D& Box(const std::string& name, Vector2 position, Vector2 size = {1.0f, 1.0f},
                             int layer = kDefault, engine::GameObject* parent = nullptr) {
    return Object(name, position, layer, parent).AddComponent<engine::BoxCollider2D>(size);
  }
  engine::CircleCollider2D& Circle(const std::string& name, Vector2 position, float radius, int layer = kDefault,
                                   engine::GameObject* parent = nullptr) {
    return Object(name, position, layer, parent).AddComponent<engine::CircleCollider2D>(radius);
  }
};

/// The object names of colliders, in the order given.
inline std::vector<std::string> Names(std::span<engine::Collider2D* const> colliders) {
  std::vector<std::string> names;
  for (const engine::Collider2D* collider : colliders) names.push_back(collider->gameObject().Name());
  return names;
}

}  // namespace physics_test
