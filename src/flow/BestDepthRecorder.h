#pragma once
// BestDepthRecorder: the deepest a drill has ever gone, kept in the preference
// store under "BestDepth" (an int, in metres: the mission's distanceTraveled)
// and shown in the hangar and on the mission-end screen. One in the main scene,
// on "BestDepth", installed and bound by InstallBestDepth
// (HangarExtrasInstaller.h). Enabled from the start (it shows the hangar text
// on its first frame); it does no work per frame unless a refresh is pending.
//
// Texts:
//   hangarText      "Best depth <color=#FFD24A>N m</color>", or "Best depth -"
//                   while nothing is recorded;
//   missionEndText  "Depth N m" for the mission just ended and, when it beat
//                   the record, a second line "<color=#FFD24A>New record</color>".
//
// RecordMissionDepth() (the answer to onDrillExploded): the mission's distance
// against the best; a greater one is written to "BestDepth" (not saved here:
// the store reaches the disk with the claim's save) and marks a new record; an
// equal one is no record. Both texts are updated.
// Refresh() (the answer to onResetGameButtonPressed): re-reads the store and
// shows the hangar text. The reset empties the store in a response that may run
// after this one (the listener registered last answers first), so the re-read
// waits for the end of the frame (LateUpdate), when every response has run.
//
// The stored value is outside input: a value of another type, or a negative
// one, reads as 0 (nothing recorded) with one error line naming the key.
// Texts are only set on these events, so steady frames make no heap call.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

#include <string_view>

namespace engine {
class Label;
}

namespace Corvane::Data {
class IntVariable;
}

namespace Corvane {

class BestDepthRecorder : public engine::Component {
 public:
  static constexpr std::string_view BestDepthKey = "BestDepth";

  // -- Authored fields --
  /// The mission's distance in metres (asset "distanceTraveled").
  Data::IntVariable* distanceTraveled = nullptr;
  /// Optional (never set: not shown; set and gone: one error line): the hangar's line.
  engine::Weak<engine::Label> hangarText;
  /// Optional, as hangarText: the mission-end screen's lines.
  engine::Weak<engine::Label> missionEndText;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Compares the mission's distance with the best and updates both texts.
  void RecordMissionDepth();
  /// Re-reads the store at the end of this frame and shows the hangar text.
  void Refresh();

  /// The best depth as last read or recorded (0: nothing recorded).
  int Best() const { return best_; }
  /// True when the last recorded mission beat the record.
  bool NewRecord() const { return newRecord_; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  /// Reads "BestDepth" (0 when absent or unusable, logged).
  void LoadBest();
  void ShowHangarText();
  void ShowMissionEndText(int depth);

  int best_ = 0;
  bool newRecord_ = false;
  bool refreshPending_ = false;
};

}  // namespace Corvane
