#pragma once
// DrillSpriteToggle: switches every sprite renderer of a drill (its object and
// its descendants, gathered on creation) on or off. On a drill; its operations
// are responses.

#include "engine/object/Component.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace Corvane {

class DrillSpriteToggle : public engine::Component {
 public:
  void EnableSprites() { SetSprites(true); }
  void DisableSprites() { SetSprites(false); }

 protected:
  void Awake() override;

 private:
  void SetSprites(bool enabled);

  std::vector<engine::Weak<engine::SpriteRenderer>> renderers;
};

}  // namespace Corvane
