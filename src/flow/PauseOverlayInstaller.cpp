/*
 * Builds the pause screen, its controller and the event bindings between them in a single call.
 * The canvas starts hidden and is handed to the controller, which shows and hides it. A tap
 * travels from the clear button through onResumeButtonPressed and the listener to
 * PauseController::Resume. The returned struct holds pointers to the main pieces.
 */
#include "src/flow/PauseOverlayInstaller.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "src/core/GameEventListener.h"
#include "src/core/Wiring.h"
#include "src/flow/PauseController.h"
#include "src/ui/ButtonWithEvent.h"

#include <string_view>

namespace Corvane {
namespace {

// Black at 60 percent opacity, so the game stays dimly visible behind the text.
constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};

// Pins a centred label to the middle of its parent, with y as the offset from there: the title at
// 120 and the hint at -60 fall on either side of the middle.
engine::Label& AddLine(engine::World& world, engine::GameObject& parent, const char* name, std::string_view text,
                       float height, float y, float fontSize) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<engine::UiRect>().SetPinned({0.5f, 0.5f}, {1000.0f, height}, {0.0f, y});
  auto& label = object.AddComponent<engine::Label>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::TextAlign::Center);
  label.SetVerticalAlignment(engine::TextVerticalAlign::Middle);
  return label;
}

/// The clear full-screen button: the whole screen is the tap target.
UI::ButtonWithEvent& AddResumeButton(engine::GameObject& canvas, const UI::ButtonLook& look) {
  // A copy, so the caller's look keeps its sprites. A pressed scale of 1 keeps the full-screen
  // button from changing size under a tap.
  UI::ButtonLook clear = look;
  clear.sprite = nullptr;
  clear.pressedSprite = nullptr;
  clear.disabledSprite = nullptr;
  clear.sliceBorder = {};
  clear.pressedScale = 1.0f;
  UI::ButtonWithEvent& button = UI::MakeButtonWithEvent(canvas, "ResumeButton", {}, clear, "");
  engine::GameObject& object = button.gameObject();
  // Both components are used without a null check, so MakeButtonWithEvent has to supply a UiRect
  // and an Image.
  object.GetComponent<engine::UiRect>()->SetStretch();
  object.GetComponent<engine::Image>()->SetColor(engine::Color::Clear());
  return button;
}

}  // namespace

PauseOverlay InstallPauseOverlay(engine::Engine& engine, const PauseOverlaySetup& setup) {
  engine::AssetRegistry& assets = engine.assets();
  engine::World& world = engine.world();
  PauseOverlay p;
  p.onMissionStarted = EventNamed(assets, "onMissionStarted");
  p.onDiedToOverheat = EventNamed(assets, "onDiedToOverheat");
  p.onDiedToTrap = EventNamed(assets, "onDiedToTrap");
  p.onResumeButtonPressed = EventNamed(assets, "onResumeButtonPressed");

  // Hidden until a pause.
  p.canvas = &world.CreateObject("PauseCanvas");
  p.canvas->SetActive(false);
  p.canvas->AddComponent<engine::Canvas>().SetSortOrder(setup.sortOrder);
  engine::GameObject& backdrop = world.CreateObject("PauseBackdrop", p.canvas);
  backdrop.AddComponent<engine::UiRect>().SetStretch();
  backdrop.AddComponent<engine::Image>().SetColor(kBackdrop);
  AddLine(world, *p.canvas, "PauseTitle", "Paused", 200.0f, 120.0f, 120.0f).SetBold(true);
  AddLine(world, *p.canvas, "PauseHint", "Tap, Return or confirm to resume", 80.0f, -60.0f, 44.0f);
  // Made after the backdrop and the labels so that it lies above them; keep it last among the
  // canvas's children.
  p.resumeButton = &AddResumeButton(*p.canvas, setup.look);
  p.resumeButton->onButtonPressed = p.onResumeButtonPressed;

  engine::GameObject& object = world.CreateObject("PauseController");
  // Kept inactive while the fields and bindings are filled in, so nothing on it runs half wired.
  object.SetActive(false);
  p.controller = &object.AddComponent<PauseController>();
  p.controller->overlay = p.canvas;
  // The controller needs the engine's Button, because that is the type the UI focus works with.
  p.controller->resumeButton = p.resumeButton->gameObject().GetComponent<engine::Button>();

  p.listener = &object.AddComponent<Events::GameEventListener>();
  Events::GameEventListener& listener = *p.listener;
  Bind(listener, p.onMissionStarted, Call(*p.controller, CORVANE_OP(PauseController, OnMissionStarted)));
  // Either death ends the mission. The handler only clears a flag, so hearing both does no harm.
  Bind(listener, p.onDiedToOverheat, Call(*p.controller, CORVANE_OP(PauseController, OnMissionEnded)));
  Bind(listener, p.onDiedToTrap, Call(*p.controller, CORVANE_OP(PauseController, OnMissionEnded)));
  Bind(listener, p.onResumeButtonPressed, Call(*p.controller, CORVANE_OP(PauseController, Resume)));
  object.SetActive(true);
  return p;
}

}  // namespace Corvane
