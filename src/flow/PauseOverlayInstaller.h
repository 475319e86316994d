#pragma once
// The installer of the pause overlay: the screen that covers the game while it
// is paused (the window lost focus, or Escape during a mission) and the
// controller that pauses and resumes (PauseController.h). Called by the main
// scene's builder, after the mission's installer or before it (the events are
// shared by name).
//
//   PauseOverlaySetup setup;
//   setup.look = buttons.look;   // the resume button's click sound
//   PauseOverlay pause = InstallPauseOverlay(engine, setup);
//
// It adds:
//   - the events, found when another installer made them: "onMissionStarted",
//     "onDiedToOverheat", "onDiedToTrap", and its own "onResumeButtonPressed";
//   - "PauseCanvas": a root Canvas at setup.sortOrder (above every other
//     canvas, the advert's video included: while paused the player sees the
//     pause and every tap lands on it), inactive until a pause, holding
//       "PauseBackdrop"     a dim full-screen image,
//       "PauseTitle"        the label "Paused",
//       "PauseHint"         the smaller line "Tap, Return or confirm to resume",
//       "ResumeButton"      a clear full-screen ButtonWithEvent on top of them,
//                           raising onResumeButtonPressed, so a tap anywhere
//                           resumes (and `press ResumeButton` in a script);
//   - "PauseController": the PauseController (overlay: "PauseCanvas",
//     resumeButton: the button) and one GameEventListener with the bindings
//       onMissionStarted      -> PauseController.OnMissionStarted
//       onDiedToOverheat      -> PauseController.OnMissionEnded
//       onDiedToTrap          -> PauseController.OnMissionEnded
//       onResumeButtonPressed -> PauseController.Resume
// "PauseController" is made inactive and woken at the end; it stays active for
// good (it must hear the focus loss anywhere). One installation per engine.

#include "src/ui/HangarWidgetBuilder.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Corvane::Events {
class GameEvent;
class GameEventListener;
}  // namespace Corvane::Events

namespace Corvane::UI {
class ButtonWithEvent;
}

namespace Corvane {

class PauseController;

struct PauseOverlaySetup {
  /// The resume button's look; its sprite is not drawn (the button is clear).
  UI::ButtonLook look;
  /// Above every other canvas, the advert overlay's 1000 included.
  int sortOrder = 1100;
};

/// What InstallPauseOverlay made.
struct PauseOverlay {
  Events::GameEvent* onMissionStarted = nullptr;
  Events::GameEvent* onDiedToOverheat = nullptr;
  Events::GameEvent* onDiedToTrap = nullptr;
  Events::GameEvent* onResumeButtonPressed = nullptr;

  engine::GameObject* canvas = nullptr;
  UI::ButtonWithEvent* resumeButton = nullptr;
  PauseController* controller = nullptr;
  Events::GameEventListener* listener = nullptr;
};

PauseOverlay InstallPauseOverlay(engine::Engine& engine, const PauseOverlaySetup& setup);

}  // namespace Corvane
