#pragma once
// TutorialReopener: shows the tutorial again after the game reset. One in the
// main scene, on "TutorialReopener", installed and bound by
// InstallTutorialReopener (HangarExtrasInstaller.h):
//   onResetGameButtonPressed -> TutorialReopener.ShowTutorialAgain
//
// The reset deletes every key of the store, "TutorialShowed" with it, so the
// player starts over as a new one, and a new player is shown the tutorial.
// ShowTutorialAgain() reloads "TutorialScene" (GameLoader::TutorialSceneName):
// when it is loaded it is unloaded first, and loaded again additively in the
// unload's completion (a frame later); when it is not loaded it is loaded at
// once (asynchronously, like the start-up's chain). When no scene of that name
// is registered: one error line, nothing else. A request while a reload is on
// its way is ignored (one information line), so two resets in a row load the
// tutorial once. A load that fails is one error line and the next reset may
// try again. No work per frame.

#include "engine/object/Component.h"

namespace Corvane {

class TutorialReopener : public engine::Component {
 public:
  /// Reloads the tutorial scene (above).
  void ShowTutorialAgain();

  /// True from a request until the tutorial's load has completed.
  bool Reloading() const { return reloading_; }

 private:
  void LoadTutorial();

  bool reloading_ = false;
};

}  // namespace Corvane
