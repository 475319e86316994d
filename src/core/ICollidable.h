#pragma once
// ICollidable: implemented by the level objects the drill can touch (minerals and
// mines). The collision resolver tells them apart by tag and reaches their other
// components through GetCollidableComponent.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

#include <string>

namespace Corvane {

class ICollidable {
 public:
  virtual ~ICollidable() = default;

  /// The tag of the collidable's scene object.
  const std::string& Tag() const { return CollidableObject().Tag(); }
  /// The component of type T on the collidable's scene object, or nullptr.
  template <class T>
  T* GetCollidableComponent() const {
    return CollidableObject().GetComponent<T>();
  }

 protected:
  /// The scene object carrying the collidable.
  virtual engine::GameObject& CollidableObject() const = 0;
};

}  // namespace Corvane
