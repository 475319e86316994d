/*
 * Keeps the best depth in memory, mirrors it to the preference store and writes it to two optional
 * labels. Waking loads the stored value, which Start then shows. After that, a finished mission
 * can raise the value at once, while a refresh only sets a flag that LateUpdate acts on.
 */
#include "src/flow/BestDepthRecorder.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"

#include <string>

namespace Corvane {

void BestDepthRecorder::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("distanceTraveled", distanceTraveled);
}

void BestDepthRecorder::Awake() { LoadBest(); }

void BestDepthRecorder::Start() { ShowHangarText(); }

void BestDepthRecorder::RecordMissionDepth() {
  if (!ReferencePresent(*this, distanceTraveled, "distanceTraveled", "recording the mission's depth")) return;
  const int depth = distanceTraveled->Value();
  // Set on each recorded mission, so an earlier record does not linger, and before
  // ShowMissionEndText, which reads it. With a best of 120, a depth of 120 gives false and 121
  // gives true.
  newRecord_ = depth > best_;
  if (newRecord_) {
    best_ = depth;
    engine().prefs().SetInt(BestDepthKey, best_);  // saved with the claim's save
  }
  ShowMissionEndText(depth);
  ShowHangarText();
}

// Several calls within a frame lead to a single reload.
void BestDepthRecorder::Refresh() { refreshPending_ = true; }

void BestDepthRecorder::LateUpdate() {
  if (!refreshPending_) return;
  refreshPending_ = false;
  LoadBest();
  newRecord_ = false;
  ShowHangarText();
}

void BestDepthRecorder::LoadBest() {
  // Reset first, so each early return below leaves 0. An absent key is normal and logs nothing.
  best_ = 0;
  const engine::PreferenceStore& store = engine().prefs();
  if (!store.HasKey(BestDepthKey)) return;
  // An int reads the same whatever the default; a value of another type reads as the default.
  const int stored = store.GetInt(BestDepthKey, 0);
  // Two different defaults reveal the type: a stored 42 reads as 42 both times, while a
  // non-integer reads as 0 and then 1.
  if (stored != store.GetInt(BestDepthKey, 1)) {
    engine::log::Error("Saved \"{0}\" is not an integer; the best depth starts at 0", BestDepthKey);
    return;
  }
  if (stored < 0) {
    engine::log::Error("Saved \"{0}\" is negative ({1}); the best depth starts at 0", BestDepthKey, stored);
    return;
  }
  best_ = stored;
}

void BestDepthRecorder::ShowHangarText() {
  if (hangarText.IsNull() || !ReferencePresent(*this, hangarText, "hangarText", "showing the best depth")) return;
  engine::Label* label = hangarText.Get();
  // A record must be greater than 0 to be taken, so 0 can stand for nothing recorded.
  if (best_ == 0) {
    label->SetText("Best depth -");
    return;
  }
  label->SetText("Best depth <color=#FFD24A>" + std::to_string(best_) + " m</color>");
}

void BestDepthRecorder::ShowMissionEndText(int depth) {
  if (missionEndText.IsNull() ||
      !ReferencePresent(*this, missionEndText, "missionEndText", "showing the mission's depth")) {
    return;
  }
  engine::Label* label = missionEndText.Get();
  std::string text = "Depth " + std::to_string(depth) + " m";
  if (newRecord_) text += "\n<color=#FFD24A>New record</color>";
  label->SetText(text);
}

}  // namespace Corvane
