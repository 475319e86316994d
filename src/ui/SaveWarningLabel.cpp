/*
 * Mirrors the preference store's failing flag onto a weakly held label by polling, so no save
 * event needs binding.
 */
#include "src/ui/SaveWarningLabel.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Label.h"

namespace Corvane::UI {

void SaveWarningLabel::Awake() {
  label_ = engine::Weak<engine::Label>(gameObject().GetComponent<engine::Label>());
  // Sets the label during creation, before the first per-frame call.
  Update();
}

void SaveWarningLabel::Update() {
  engine::Label* label = label_.Get();
  if (label == nullptr) return;
  const bool failing = engine().prefs().SavesFailing();
  // Writes only on a mismatch.
  if (label->Enabled() != failing) label->SetEnabled(failing);
}

}  // namespace Corvane::UI
