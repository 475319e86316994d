#pragma once
// WorldLabels: draws short texts next to scene objects (review scenes, debug
// views). It draws through a Graphics overlay while it is enabled; a label whose
// object is gone is skipped.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

#include <string>
#include <vector>

namespace Corvane::Content {

class WorldLabels : public engine::Component {
 public:
  struct Label {
    engine::Weak<engine::GameObject> anchor;
    std::string text;
    engine::Vector2 offset;  ///< World units from the anchor's position.
  };

  /// Adds a label under anchor, centred, offset world units away.
  void Add(engine::GameObject& anchor, std::string text, engine::Vector2 offset = {0.0f, -0.9f});
  /// A line of text at a fixed screen position (top-left in logical pixels).
  void SetHeadline(std::string text) { headline_ = std::move(text); }
  int pixelSize = 11;
  engine::Color color{0.92f, 0.92f, 0.88f, 1.0f};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Label> labels_;
  std::string headline_;
  int overlay_ = 0;
};

}  // namespace Corvane::Content
