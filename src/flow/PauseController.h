#pragma once
// PauseController: stops the game behind the pause overlay and starts it again.
// One in the main scene, on its own always-active object "PauseController" (not
// under the overlay's canvas, which is inactive while hidden); installed and
// bound by InstallPauseOverlay (PauseOverlayInstaller.h). Always enabled.
//
// What pauses:
//   - the window losing focus or the game going to the background, anywhere
//     (the engine's OnApplicationPause(true));
//   - Escape (the phone's back) or the controller's back button during a
//     mission: between OnMissionStarted and OnMissionEnded. Outside a mission
//     Escape belongs to the hangar's options and the advert overlay.
// Pause(): the overlay is shown, the game's time is stopped (the request
// PauseOverlay to the TimeScaleOwner, the one writer of the time scale),
// the engine is paused (Engine::SetPaused(true): every component hears
// OnApplicationPause(true), which is where the game's own pause save happens)
// and the sound is held paused (Audio::SetPauseHeld, applied at once). With the
// UiSystem the resume button takes the keyboard and controller focus, so Return
// or confirm presses it and not a button hidden under the overlay; the previous
// focus comes back on resume.
//
// What resumes: only the player, by the tap anywhere on the overlay (the
// full-screen resume button), Return or the controller's confirm. Focus coming
// back (OnApplicationPause(false)) lifts the engine's pause but leaves the
// overlay up, time stopped and the sound held. Escape while paused does nothing.
// Resume(): the overlay hidden, the request let go (the time runs again at its
// earlier scale unless another request holds), the engine's pause lifted and
// the sound hold released.
//
// While paused only the overlay answers input: its canvas sorts above every
// other one, the advert's video included, so every tap lands on the resume
// button, and the keys and the controller belong to it until the end of the
// frame that resumed (TimeScaleOwner::PauseOverlayOwnsInput, which the advert's
// overlay and the tutorial ask before they read a key).
//
// Pause while paused and Resume while running do nothing. A mission that ends
// while paused leaves the overlay up until the player resumes. Quitting while
// paused needs nothing special; the sound hold is released when the game quits
// or the controller goes. Polls the keys each frame (no heap use).

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Corvane {

class PauseController : public engine::Component {
 public:
  // -- Authored fields --
  /// The overlay's root ("PauseCanvas"): active while the game is paused.
  engine::Weak<engine::GameObject> overlay;
  /// Optional: the full-screen resume button, given the UI focus while paused.
  engine::Weak<engine::Button> resumeButton;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Stops the game and shows the overlay (above); nothing when already paused.
  void Pause();
  /// Hides the overlay and starts the game again (above); nothing when not paused.
  void Resume();
  /// A mission began: Escape pauses from now on.
  void OnMissionStarted();
  /// The mission ended (the drill died): Escape no longer pauses.
  void OnMissionEnded();

  /// True while the overlay is up.
  bool IsPausedByPlayer() const { return paused_; }
  bool InMission() const { return inMission_; }

 protected:
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void SetOverlayShown(bool shown);
  void HoldSound(bool held);
  void FocusResumeButton();
  void RestoreFocus();

  engine::Weak<engine::Button> focusBeforePause_;
  bool paused_ = false;
  bool inMission_ = false;
};

}  // namespace Corvane
