#pragma once
// WorldNameUpdater: the hangar's planet caption. On the label's object
// (worldName, found on creation). UpdateText(), run on the first frame and as
// the response to onActiveBiomeChanged, sets the label to "Planet: " followed
// directly by the active biome's name (just "Planet: " without a biome); the
// label changes only then.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

#include <string>
#include <string_view>

namespace engine {
class Label;
}

namespace Corvane::Data {
class ActiveBiome;
}

namespace Corvane::UI {

class WorldNameUpdater : public engine::Component {
 public:
  static constexpr std::string_view Prefix = "Planet: ";

  // -- Authored fields --
  Data::ActiveBiome* activeBiome = nullptr;

  /// Requires activeBiome and a Label on the object.
  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// The label <- "Planet: " + the biome's name.
  void UpdateText();

 protected:
  void Awake() override;
  void Start() override { UpdateText(); }

 private:
  engine::Weak<engine::Label> worldName;
  std::string text_;  // kept, so a new name reuses its storage
};

}  // namespace Corvane::UI
