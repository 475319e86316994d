/*
 * Stops the game behind an overlay and starts it again, with paused_ deciding which calls count.
 * Update turns key and controller presses into Pause and Resume, and the application's own pause
 * also leads to Pause. The two methods take and give back the same things: the time scale, the
 * overlay, the button focus, the sound and the engine's pause. The mission flag limits only the
 * presses, so an application pause stops the game outside a mission too.
 */
#include "src/flow/PauseController.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "src/core/MissingReference.h"
#include "src/core/TimeScaleOwner.h"

namespace Corvane {

void PauseController::ValidateReferences(engine::ReferenceCheck& check) const { check.Require("overlay", overlay); }

void PauseController::Pause() {
  if (paused_) return;
  // Set first: the engine's pause below calls OnApplicationPause(true) here again.
  paused_ = true;
  TimeScaleOwner::Of(engine()).Hold(TimeScaleOwner::Request::PauseOverlay);
  SetOverlayShown(true);
  FocusResumeButton();
  HoldSound(true);
  engine().SetPaused(true);  // every component's pause save
  engine::log::Info("PauseController: the game is paused");
}

void PauseController::Resume() {
  // Without a Pause before it, a Resume would release a time-scale hold that was never taken.
  if (!paused_) return;
  paused_ = false;
  SetOverlayShown(false);
  RestoreFocus();
  TimeScaleOwner::Of(engine()).Release(TimeScaleOwner::Request::PauseOverlay);
  engine().SetPaused(false);
  HoldSound(false);
  engine::log::Info("PauseController: the game resumes");
}

void PauseController::OnMissionStarted() { inMission_ = true; }

void PauseController::OnMissionEnded() { inMission_ = false; }

void PauseController::Update() {
  const engine::Input* input = engine().FindService<engine::Input>();
  if (input == nullptr) return;
  if (paused_) {
    if (input->GetKeyDown(engine::Key::Return) ||
        input->GetControllerButtonDown(engine::ControllerButton::Confirm)) {
      Resume();
    }
    // One frame never both resumes and pauses: with Return and Escape pressed together while
    // paused, the game resumes and Escape is not read.
    return;
  }
  if (inMission_ && (input->GetKeyDown(engine::Key::Escape) ||
                     input->GetControllerButtonDown(engine::ControllerButton::Back))) {
    Pause();
  }
}

void PauseController::OnApplicationPause(bool paused) {
  // Focus coming back leaves the overlay up: the player resumes.
  if (paused) Pause();
}

void PauseController::OnApplicationQuit() {
  // The hold is kept by the audio service, not by this component, so it has to be lifted
  // explicitly.
  if (paused_) HoldSound(false);
}

void PauseController::OnDestroy() {
  if (paused_) HoldSound(false);
}

void PauseController::SetOverlayShown(bool shown) {
  // A missing overlay doesn't stop the caller: time, sound and the engine are still paused or
  // resumed.
  if (!ReferencePresent(*this, overlay, "overlay", "showing or hiding the pause overlay")) return;
  overlay->SetActive(shown);
}

void PauseController::HoldSound(bool held) {
  engine::Audio* audio = engine().FindService<engine::Audio>();
  if (audio == nullptr) return;
  audio->SetPauseHeld(held);
  audio->SyncPause();
}

void PauseController::FocusResumeButton() {
  engine::UiSystem* ui = engine().FindService<engine::UiSystem>();
  engine::Button* button = resumeButton.Get();
  if (ui == nullptr || button == nullptr) return;
  // Read before the focus moves, or RestoreFocus would hand it back to the resume button itself.
  focusBeforePause_ = ui->FocusedButton();
  ui->SetFocusedButton(button);
}

void PauseController::RestoreFocus() {
  engine::UiSystem* ui = engine().FindService<engine::UiSystem>();
  engine::Button* button = resumeButton.Get();
  if (ui == nullptr || button == nullptr) return;
  // Someone who moved the focus meanwhile keeps it.
  if (ui->FocusedButton() == button) ui->SetFocusedButton(focusBeforePause_.Get());
  focusBeforePause_.Reset();
}

}  // namespace Corvane
