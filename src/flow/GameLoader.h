#pragma once
// GameLoader: the start-up's scene chain. Lives in the splash scene (the scene
// the engine opens first), beside the splash canvas and the SceneUnloader that
// removes the splash scene; one per run.
//
// On its first frame (Start) it begins loading "AdManagerScene" additively and
// asynchronously, without waiting for it. LoadRemainingScenes, the answer to
// "onGoogleMobileAdsInitialized" (raised by the advert start-up on its first
// frame inside "AdManagerScene"), then loads the rest strictly one at a time,
// each load begun in the completion of the one before:
//
//   "FirebaseServicesScene" -> "FacebookServicesScene" -> "MainScene"
//   -> "TutorialScene", only while the store has no "TutorialShowed" key (its
//      presence counts, never its value; the game reset deletes it)
//   -> onDisableSplashScreenCanvas, then onUnloadSplashScene.
//
// Sounder than a bare chain:
//   - a scene that fails to load is one error line and the chain goes on with
//     the next step, so the splash never sticks; when "AdManagerScene" fails
//     (so nobody will raise "onGoogleMobileAdsInitialized") the loader runs
//     LoadRemainingScenes itself;
//   - a second LoadRemainingScenes is ignored (one warning line);
//   - onMainSceneStarted (optional) is raised once, at the end of the frame in
//     which "MainScene" finished loading: its objects woke when the load
//     completed (the frame's scene step), every one of its components then ran
//     Start, Update and LateUpdate in that same frame, and the raise comes from
//     a frame-end hook, after all of them. So whatever answers it (the offline
//     income of the absence) reads what every manager of the main scene loaded
//     in its first frame. Not raised when "MainScene" failed to load.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <string_view>

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class GameLoader : public engine::Component {
 public:
  static constexpr std::string_view AdManagerSceneName = "AdManagerScene";
  static constexpr std::string_view FirebaseServicesSceneName = "FirebaseServicesScene";
  static constexpr std::string_view FacebookServicesSceneName = "FacebookServicesScene";
  static constexpr std::string_view MainSceneName = "MainScene";
  static constexpr std::string_view TutorialSceneName = "TutorialScene";
  /// The preference key whose presence means the tutorial has been shown.
  static constexpr std::string_view TutorialShowedKey = "TutorialShowed";

  /// Raised when every scene of the chain has loaded: the splash scene can go.
  Events::GameEvent* onUnloadSplashScene = nullptr;
  /// Raised just before onUnloadSplashScene: the splash canvas is switched off.
  Events::GameEvent* onDisableSplashScreenCanvas = nullptr;
  /// Optional: raised once after the main scene's first frame (above).
  Events::GameEvent* onMainSceneStarted = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("onUnloadSplashScene", onUnloadSplashScene);
    check.Require("onDisableSplashScreenCanvas", onDisableSplashScreenCanvas);
  }

  /// Loads the remaining scenes, one after another (above). Only the first
  /// request runs the chain.
  void LoadRemainingScenes();

  /// True once LoadRemainingScenes has begun the chain.
  bool ChainRequested() const { return chainRequested_; }
  /// True once the two closing events have been raised.
  bool ChainFinished() const { return chainFinished_; }

 protected:
  void Start() override;

 private:
  enum class Step { FirebaseServices, FacebookServices, Main, Tutorial };

  void Begin(Step step);
  void AfterLoad(Step step, bool succeeded);
  void AnnounceMainSceneStarted();
  void Finish();

  bool chainRequested_ = false;
  bool chainFinished_ = false;
};

}  // namespace Corvane
