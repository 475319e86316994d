/*
 * Plays a rewarded "video" as a countdown on a panel and gives the advert client one answer for
 * it. Present starts the countdown and Update runs it down while reading the keys. The clock, the
 * keys and both buttons all end in Finish, and showing_ guards the way there, so the first answer
 * wins and later ones do nothing. The builder at the end makes the objects and fills in the fields
 * before waking them, because Awake wires the client and the buttons once.
 */
#include "src/services/LocalAdvertOverlay.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/services/LocalAdvertClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "src/core/TimeScaleOwner.h"
#include "src/services/AdvertClientLookup.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace Corvane {

// advertClient is not required here, since null is a valid choice that leaves the lookup to
// FindAdvertClient.
void LocalAdvertOverlay::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("panel", panel);
  check.Require("countdown", countdown);
  check.Require("closeButton", closeButton);
  check.Require("visitButton", visitButton);
}

void LocalAdvertOverlay::Awake() {
  SetPanelShown(false);
  // The cast yields null both for no client and for a client of another kind; either way no
  // presenter is set.
  client_ = dynamic_cast<engine::LocalAdvertClient*>(FindAdvertClient(engine(), advertClient));
  if (client_ != nullptr) {
    // The client keeps this callback, so it captures a weak handle instead of this; once the
    // overlay is gone the call does nothing.
    engine::Weak<LocalAdvertOverlay> self(this);
    client_->SetPresenter([self](double seconds) {
      if (LocalAdvertOverlay* overlay = self.Get()) overlay->Present(seconds);
    });
  }
  engine::Weak<LocalAdvertOverlay> self(this);
  if (engine::Button* button = closeButton.Get()) {
    button->AddClickListener([self] {
      if (LocalAdvertOverlay* overlay = self.Get()) overlay->CloseEarly();
    });
  }
  if (engine::Button* button = visitButton.Get()) {
    button->AddClickListener([self] {
      if (LocalAdvertOverlay* overlay = self.Get()) overlay->Visit();
    });
  }
}

void LocalAdvertOverlay::OnDestroy() {
  if (client_ == nullptr) return;
  // A video on screen must end, or the game would wait for it for ever.
  if (showing_) client_->ClosedEarly();
  showing_ = false;
  // Replaces the stored callback with an empty one, after any open video has been answered.
  client_->SetPresenter({});
  client_ = nullptr;
}

void LocalAdvertOverlay::Present(double seconds) {
  showing_ = true;
  // NaN, infinity and negative lengths become 0, which the countdown can end. NaN would never
  // satisfy the <= 0 test in Update, and infinity would never run down.
  secondsLeft_ = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
  // No countdown value equals -1, so the label is rewritten even when the last video stopped on
  // the same number. Writing it before the panel appears keeps old digits off the screen.
  shownSeconds_ = -1;
  ShowSecondsLeft();
  SetPanelShown(true);
  engine::log::Info("LocalAdvertOverlay: the video is shown");
}

void LocalAdvertOverlay::Update() {
  if (!showing_) return;
  // Paused: the video stands still and the keys belong to the pause overlay.
  if (const TimeScaleOwner* owner = TimeScaleOwner::Find(engine()); owner && owner->PauseOverlayOwnsInput()) return;
  // Keys are read before the clock moves, so a press in the frame where time runs out counts as
  // Closed or Visited, not Watched. With both keys down, closing wins.
  if (const engine::Input* input = engine().FindService<engine::Input>()) {
    if (input->GetKeyDown(closeKey)) {
      CloseEarly();
      return;
    }
    if (input->GetKeyDown(visitKey)) {
      Visit();
      return;
    }
  }
  secondsLeft_ -= time().unscaledDeltaTime;
  if (secondsLeft_ <= 0.0) {
    // With 0.01 s left and a 0.016 s frame the result is -0.006; resetting it keeps SecondsLeft
    // from going negative.
    secondsLeft_ = 0.0;
    Finish(Answer::Watched);
    return;
  }
  ShowSecondsLeft();
}

void LocalAdvertOverlay::CloseEarly() {
  // Finish does not test showing_ itself, so its callers must.
  if (showing_) Finish(Answer::Closed);
}

void LocalAdvertOverlay::Visit() {
  if (showing_) Finish(Answer::Visited);
}

void LocalAdvertOverlay::Finish(Answer answer) {
  // State and panel are reset before the client is told, so if the client calls Present from
  // inside its answer, the new video is not wiped out here.
  showing_ = false;
  SetPanelShown(false);
  if (client_ == nullptr) return;
  switch (answer) {
    case Answer::Watched:
      client_->WatchedToTheEnd();
      break;
    case Answer::Closed:
      client_->ClosedEarly();
      break;
    case Answer::Visited:
      client_->Visited();
      break;
  }
}

void LocalAdvertOverlay::SetPanelShown(bool shown) {
  if (engine::GameObject* object = panel.Get()) object->SetActive(shown);
}

void LocalAdvertOverlay::ShowSecondsLeft() {
  // Rounds up, so 4.2 s left reads 5 and 0.3 s reads 1. The early return below limits label writes
  // to changes of the whole number, not every frame.
  const int seconds = static_cast<int>(std::ceil(secondsLeft_));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  engine::Label* label = countdown.Get();
  if (label == nullptr) return;
  // Sixteen characters hold any 32-bit int with its sign and terminator, so written is the true
  // text length.
  const int written = std::snprintf(text_.data(), text_.size(), "%d", seconds);
  if (written > 0) label->SetText(std::string_view(text_.data(), static_cast<std::size_t>(written)));
}

// -- The objects ------------------------------------------------------------------------

namespace {

constexpr engine::Color kPanel{0.03f, 0.04f, 0.06f, 1.0f};
constexpr engine::Color kText{0.95f, 0.95f, 0.9f, 1.0f};
constexpr engine::Color kCloseFill{0.35f, 0.36f, 0.4f, 1.0f};
constexpr engine::Color kVisitFill{0.85f, 0.62f, 0.2f, 1.0f};

engine::Label& AddText(engine::World& world, engine::GameObject& parent, const char* name, std::string_view text,
                       engine::Vector2 size, engine::Vector2 position, float fontSize) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<engine::UiRect>().SetPinned({0.5f, 0.5f}, size, position);
  auto& label = object.AddComponent<engine::Label>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::TextAlign::Center);
  label.SetVerticalAlignment(engine::TextVerticalAlign::Middle);
  label.SetColor(kText);
  return label;
}

engine::Button& AddControl(engine::World& world, engine::GameObject& parent, const char* name, std::string_view text,
                           engine::Vector2 position, engine::Color fill) {
  // The caption reuses this size to fill the button. Centres at -240 and 240 with a width of 440
  // leave a gap of 40 between the two controls.
  constexpr engine::Vector2 kSize{440.0f, 140.0f};
  engine::GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<engine::UiRect>().SetPinned({0.5f, 0.5f}, kSize, position);
  object.AddComponent<engine::Image>().SetColor(fill);
  auto& button = object.AddComponent<engine::Button>();
  button.SetPressedScale(0.96f);
  engine::Label& caption = AddText(world, object, "Text", text, kSize, {}, 44.0f);
  caption.SetBold(true);
  return button;
}

}  // namespace

LocalAdvertOverlay& BuildLocalAdvertOverlay(engine::World& world, engine::GameObject& parent,
                                            engine::AdvertClient* client) {
  engine::GameObject& root = world.CreateObject("LocalAdvertOverlay", &parent);
  root.SetActive(false);  // woken once every field is set
  root.AddComponent<engine::UiRect>().SetStretch();

  engine::GameObject& panelObject = world.CreateObject("AdvertOverlay", &root);
  panelObject.AddComponent<engine::UiRect>().SetStretch();
  panelObject.AddComponent<engine::Image>().SetColor(kPanel);
  AddText(world, panelObject, "AdvertTitle", "Advert", {1000.0f, 160.0f}, {0.0f, 560.0f}, 96.0f).SetBold(true);
  AddText(world, panelObject, "AdvertSubtitle", "Rewarded video: watch to the end to double", {1000.0f, 80.0f},
          {0.0f, 440.0f}, 40.0f);
  // Starts empty; ShowSecondsLeft fills it when a video is presented.
  engine::Label& seconds = AddText(world, panelObject, "AdvertCountdown", "", {600.0f, 300.0f}, {0.0f, 140.0f}, 220.0f);
  seconds.SetBold(true);
  engine::Button& close = AddControl(world, panelObject, "AdvertCloseButton", "Close", {-240.0f, -300.0f}, kCloseFill);
  engine::Button& visit =
      AddControl(world, panelObject, "AdvertVisitButton", "Visit advertiser", {240.0f, -300.0f}, kVisitFill);
  // This text is fixed, so it must be edited by hand if closeKey or visitKey changes.
  AddText(world, panelObject, "AdvertKeys", "Esc closes, Return visits", {1000.0f, 80.0f}, {0.0f, -460.0f}, 36.0f);

  auto& overlay = root.AddComponent<LocalAdvertOverlay>();
  overlay.panel = &panelObject;
  overlay.countdown = &seconds;
  overlay.closeButton = &close;
  overlay.visitButton = &visit;
  overlay.advertClient = client;
  root.SetActive(true);
  return overlay;
}

}  // namespace Corvane
