#pragma once
// LocalAdvertOverlay: the local stand-in's rewarded "video", drawn by the game.
// It is the LocalAdvertClient's presenter: when the client shows a video it calls
// Present(seconds), and the overlay covers the screen until the player answers:
//   - the countdown runs out (real time, so it runs while the game's time scale
//     is 0, but not while the game is paused: then the video stands still and
//     its keys are the pause overlay's, TimeScaleOwner::PauseOverlayOwnsInput):
//     WatchedToTheEnd, the video earned its reward;
//   - the close control "AdvertCloseButton", or Escape (the phone's back):
//     ClosedEarly;
//   - the visit control "AdvertVisitButton", or the visit key (Return; the
//     keyboard has no V): Visited, the player followed the advert.
// Each answer hides the overlay; the client turns it into its notifications.
//
// Objects (BuildLocalAdvertOverlay): "LocalAdvertOverlay" (this component; stays
// active so it wakes and hears the client) with its child "AdvertOverlay", a
// full-screen dark panel that takes every press while shown, holding the title
// "Advert", the countdown "AdvertCountdown" (whole seconds left), the two
// buttons and a key hint. The panel is inactive while hidden, so a hidden button
// can never fire; the answers also do nothing unless a video is being shown.
//
// On waking it sets itself as the client's presenter (advertClient, else the
// engine's OnlineServices adverts) when that client is a LocalAdvertClient; any
// other client draws its own video and the overlay stays hidden for good. When
// destroyed it closes a video still on screen (ClosedEarly) and clears the
// presenter. The client must outlive the overlay.
// Main thread only; a hidden overlay does no work per frame.

#include "engine/input/Key.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

#include <array>

namespace engine {
class AdvertClient;
class Button;
class GameObject;
class Label;
class LocalAdvertClient;
class World;
}  // namespace engine

namespace Corvane {

class LocalAdvertOverlay : public engine::Component {
 public:
  // -- Authored fields --
  engine::Weak<engine::GameObject> panel;
  engine::Weak<engine::Label> countdown;
  engine::Weak<engine::Button> closeButton;
  engine::Weak<engine::Button> visitButton;
  engine::Key closeKey = engine::Key::Escape;
  engine::Key visitKey = engine::Key::Return;
  /// The client; null: the engine's OnlineServices adverts.
  engine::AdvertClient* advertClient = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Shows the video for seconds of real time (the client's presenter call);
  /// logs the info line "LocalAdvertOverlay: the video is shown".
  void Present(double seconds);
  /// The player's answers (the controls and keys call them); nothing unless shown.
  void CloseEarly();
  void Visit();

  // -- Readings --
  bool Showing() const { return showing_; }
  double SecondsLeft() const { return secondsLeft_; }
  /// The stand-in client it presents for (null: none).
  engine::LocalAdvertClient* Client() const { return client_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Answer { Watched, Closed, Visited };
  void Finish(Answer answer);
  void SetPanelShown(bool shown);
  void ShowSecondsLeft();

  engine::LocalAdvertClient* client_ = nullptr;
  bool showing_ = false;
  double secondsLeft_ = 0.0;
  int shownSeconds_ = -1;
  std::array<char, 16> text_{};
};

/// Builds the overlay's objects (above) under parent, a canvas or an object
/// below one, presenting for client (null: the engine's OnlineServices
/// adverts), and wakes them with parent. The canvas should sort above every
/// other one, so the video covers the game.
LocalAdvertOverlay& BuildLocalAdvertOverlay(engine::World& world, engine::GameObject& parent,
                                            engine::AdvertClient* client = nullptr);

}  // namespace Corvane
