/*
 * Writes the tutorial's marker under GameLoader's own key constant, so both share one spelling.
 */
#include "src/flow/TutorialShowedKeySetter.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/flow/GameLoader.h"

namespace Corvane::Utility {

void TutorialShowedKeySetter::Start() { engine().prefs().SetInt(GameLoader::TutorialShowedKey, 1); }

}  // namespace Corvane::Utility
