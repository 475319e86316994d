#pragma once
// The hangar's buttons over an installed hangar (hangar_testing::HangarTest:
// drills 0, 1, 2 at prices 0, 500, 2000, drill 0 unlocked, 1000 to spend), on
// one shown canvas "HangarCanvas" with the UiSystem (the default 540 x 960 view)
// and silent audio, each button with a click sound. The widgets are bound as the
// game binds them: the launch and unlock buttons and the upgrade panel refresh
// on the selection, the currency and the unlock. Tests press them the ways a
// player can: a tap at the button's centre, the controller's confirm on the
// focused button, and a scripted call of the click handler.

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "hangar/HangarTestSupport.h"
#include "src/ui/HangarWidgetBuilder.h"
#include "src/ui/LaunchButton.h"
#include "src/ui/UnlockButton.h"
#include "src/ui/UpgradePanelToggle.h"

#include <memory>
#include <string>
#include <vector>

namespace ui_widgets_testing {

inline engine::AudioClipPtr ClickClip() {
  return std::make_shared<engine::AudioClip>("button_click", 1000, 1, std::vector<float>(60, 0.0f));
}

inline engine::AudioOptions SilentAudio() {
  engine::AudioOptions options;
  options.backend = engine::AudioBackendKind::Silent;
  return options;
}

/// Where the buttons sit: side by side, so a tap lands on one only.
inline Corvane::UI::WidgetPlace At(float x) { return {{0.5f, 0.5f}, {200.0f, 140.0f}, {x, 0.0f}}; }

class HangarWidgetTest : public hangar_testing::HangarTest {
 protected:
  engine::Audio& audio = engine->AddService<engine::Audio>(*engine, SilentAudio());
  engine::UiSystem& ui = engine->AddService<engine::UiSystem>(*engine);
  Corvane::UI::ButtonLook look = [] {
    Corvane::UI::ButtonLook l;
    l.clickClip = ClickClip();
    return l;
  }();
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  Corvane::UI::LaunchButton* launch = nullptr;
  Corvane::UI::UnlockButton* unlock = nullptr;
  Corvane::UI::UpgradePanelToggle* upgradePanel = nullptr;
  Corvane::Events::GameEvent* onLaunchButtonPressed = nullptr;

  Corvane::Events::GameEvent* Event(const std::string& name) {
    return &engine->assets().Create<Corvane::Events::GameEvent>(name);
  }

  /// The shown canvas "HangarCanvas" the widgets are laid out on.
  engine::GameObject& MakeCanvas() {
    canvasObject = &engine->world().CreateObject("HangarCanvas");
    canvas = &canvasObject->AddComponent<engine::Canvas>();
    return *canvasObject;
  }

  /// Installs the hangar, lays out the launch and unlock buttons and the
  /// upgrade panel and binds them; no frame has run.
  void Build(std::vector<bool> unlocked = {true, false, false}) {
    Install(std::move(unlocked));
    onLaunchButtonPressed = Event("onLaunchButtonPressed");
    MakeCanvas();
    launch = &Corvane::UI::MakeLaunchButton(*canvasObject, At(-300.0f), look);
    launch->selectedDrill = hangar.selectedDrill;
    launch->onLaunchButtonPressed = onLaunchButtonPressed;
    unlock = &Corvane::UI::MakeUnlockButton(*canvasObject, At(300.0f), look);
    unlock->selectedDrill = hangar.selectedDrill;
    unlock->currentCurrency = hangar.currentCurrency;
    unlock->onUnlockButtonPressed = hangar.onUnlockButtonPressed;
    engine::GameObject& panel = engine->world().CreateObject("UpgradePanel", canvasObject);
    panel.AddComponent<engine::Canvas>();
    upgradePanel = &panel.AddComponent<Corvane::UI::UpgradePanelToggle>();
    upgradePanel->selectedDrill = hangar.selectedDrill;

    engine::GameObject& wiring = engine->world().CreateObject("WidgetWiring");
    wiring.SetActive(false);
    auto& listener = wiring.AddComponent<Corvane::Events::GameEventListener>();
    auto refreshAll = [&] {
      engine::Response response;
      response.Add(*launch, &Corvane::UI::LaunchButton::Refresh);
      response.Add(*unlock, &Corvane::UI::UnlockButton::Refresh);
      response.Add(*upgradePanel, &Corvane::UI::UpgradePanelToggle::UpdateCanvasVisibility);
      return response;
    };
    Corvane::Bind(listener, hangar.onSelectedDrillChanged, refreshAll());
    Corvane::Bind(listener, hangar.onDrillUnlocked, refreshAll());
    engine::Response currency;
    currency.Add(*unlock, &Corvane::UI::UnlockButton::Refresh);
    Corvane::Bind(listener, hangar.onCurrencyChanged, std::move(currency));
    wiring.SetActive(true);
  }

  /// The centre of an object on the screen, in logical pixels.
  static engine::Vector2 CentreOf(const engine::Component& widget) {
    const engine::RectF rect = engine::ScreenFrameOf(widget.gameObject()).rect;
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  }
  /// A finger down and up on the widget's centre.
  void Tap(const engine::Component& widget) {
    const engine::Vector2 at = CentreOf(widget);
    ui.PointerDown(0, at);
    ui.PointerUp(0, at);
  }
  /// The controller's confirm (or Return) with the widget's button focused.
  void Confirm(const engine::Component& widget) {
    ui.SetFocusedButton(widget.gameObject().GetComponent<engine::Button>());
    ui.PressFocused();
  }
  static bool ClickPlayed(const engine::Component& widget) {
    const auto* source = widget.gameObject().GetComponent<engine::AudioSource>();
    return source != nullptr && source->IsPlaying();
  }
  static bool Visible(const Corvane::UI::PressableButton& button) {
    return button.Shown() && button.GetText() != nullptr && button.GetText()->IsActiveAndEnabled();
  }
};

}  // namespace ui_widgets_testing
