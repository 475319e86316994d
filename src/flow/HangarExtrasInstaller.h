#pragma once
// The installer of two small hangar features the main scene's builder adds
// after the hangar's and the mission's installers: the best depth (kept and
// shown, BestDepthRecorder.h) and the tutorial shown again after the game reset
// (TutorialReopener.h).
//
//   BestDepthSetup records;
//   records.hangarText = &hangarBestDepthLabel;
//   records.missionEndText = &missionEndDepthLabel;
//   BestDepth best = InstallBestDepth(engine, records);
//   TutorialReopening tutorial = InstallTutorialReopener(engine);
//
// InstallBestDepth adds:
//   - the assets, found when another installer made them: the value
//     "distanceTraveled" and the events "onDrillExploded" and
//     "onResetGameButtonPressed";
//   - "BestDepth": a BestDepthRecorder with setup's labels and one
//     GameEventListener with the bindings
//       onDrillExploded          -> BestDepthRecorder.RecordMissionDepth
//       onResetGameButtonPressed -> BestDepthRecorder.Refresh
// InstallTutorialReopener adds:
//   - the event "onResetGameButtonPressed" (found or made);
//   - "TutorialReopener": a TutorialReopener and one GameEventListener with
//       onResetGameButtonPressed -> TutorialReopener.ShowTutorialAgain
// Each object is made inactive and woken at the end, every field set. The
// hangar's own reset (GameResetter.Reset, bound by InstallHangar) may answer
// the reset after these; neither depends on it having run first. One
// installation of each per engine.

#include "engine/object/Weak.h"

namespace engine {
class Engine;
class GameObject;
class Label;
}  // namespace engine

namespace Corvane::Data {
class IntVariable;
}

namespace Corvane::Events {
class GameEvent;
class GameEventListener;
}  // namespace Corvane::Events

namespace Corvane {

class BestDepthRecorder;
class TutorialReopener;

struct BestDepthSetup {
  /// The hangar's "Best depth" line (optional).
  engine::Weak<engine::Label> hangarText;
  /// The mission-end screen's depth lines (optional).
  engine::Weak<engine::Label> missionEndText;
};

/// What InstallBestDepth made.
struct BestDepth {
  Data::IntVariable* distanceTraveled = nullptr;
  Events::GameEvent* onDrillExploded = nullptr;
  Events::GameEvent* onResetGameButtonPressed = nullptr;
  engine::GameObject* object = nullptr;
  BestDepthRecorder* recorder = nullptr;
  Events::GameEventListener* listener = nullptr;
};

/// What InstallTutorialReopener made.
struct TutorialReopening {
  Events::GameEvent* onResetGameButtonPressed = nullptr;
  engine::GameObject* object = nullptr;
  TutorialReopener* reopener = nullptr;
  Events::GameEventListener* listener = nullptr;
};

BestDepth InstallBestDepth(engine::Engine& engine, const BestDepthSetup& setup);
TutorialReopening InstallTutorialReopener(engine::Engine& engine);

}  // namespace Corvane
