/*
 * Writes the planet caption into a label looked up once in Awake, which must run before UpdateText
 * for there to be a label to write to.
 */
#include "src/ui/WorldNameUpdater.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"

namespace Corvane::UI {

void WorldNameUpdater::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("activeBiome", activeBiome);
  // Looks at the object and not at worldName, which stays empty until Awake has run.
  if (gameObject().GetComponent<engine::Label>() == nullptr) check.Fail("worldName", "is missing: the object carries no Label");
}

void WorldNameUpdater::Awake() { worldName = engine::Weak<engine::Label>(gameObject().GetComponent<engine::Label>()); }

void WorldNameUpdater::UpdateText() {
  if (!ReferencePresent(*this, activeBiome, "activeBiome", "the planet caption")) return;
  if (!ReferencePresent(*this, worldName, "worldName", "the planet caption")) return;
  // Replaces the previous caption; appending straight away would string the names together.
  text_.assign(Prefix);
  if (const Data::BiomeConfig* biome = activeBiome->BiomeConfig()) text_.append(biome->Name());
  worldName.Get()->SetText(text_);
}

}  // namespace Corvane::UI
