#pragma once
// Vector2Variable: a shared 2D vector asset. Every assignment stores the vector
// (no clamping) and raises eventToRaise if set. Lives for the whole run.

#include "engine/asset/Asset.h"
#include "engine/math/Vector.h"

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::Data {

class Vector2Variable : public engine::Asset {
 public:
  // -- Authored fields --
  Events::GameEvent* eventToRaise = nullptr;
  engine::Vector2 currentValue{};

  engine::Vector2 Value() const { return currentValue; }
  void SetValue(engine::Vector2 value);
};

}  // namespace Corvane::Data
