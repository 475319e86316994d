// The interface behind the Input service: touches injected into Input reach the
// UiSystem through its pointer handler, so a press on a button is captured by the
// UI (the game's steering skips it) and clicks on release, a press on nothing is
// left to the game, a touch cancelled by focus loss never clicks, and a swipe on
// a panel arrives as a drag.
#include "UiTestSupport.h"

#include "engine/input/Input.h"
#include "engine/ui/UiDragHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::TouchPhase;
using engine::Vector2;

/// Graphics, then Input, then the UI: the order the game makes them in.
struct InputScene {
  InputScene() {
    auto created = engine::HeadlessBackend::Create();
    // The raw pointer has to be taken before the move below empties the unique_ptr; from then on
    // it only borrows the backend.
    backend = created.get();
    engine.AddService<engine::Graphics>(engine, std::move(created));
    input = &engine.AddService<engine::Input>(engine);
    ui = &engine.AddService<engine::UiSystem>(engine);
    canvas = &engine.world().CreateObject("Hangar").AddComponent<engine::Canvas>();
  }
  // Injected touches, keys and buttons take effect in this step, so tests inject first, then step,
  // then check.
  void Frame() { engine.Step(1.0f / 60.0f); }

  // The engine owns what the pointers below refer to, so none of them may be used after it is
  // gone.
  engine::Engine engine;
  engine::HeadlessBackend* backend = nullptr;
  engine::Input* input = nullptr;
  engine::UiSystem* ui = nullptr;
  engine::Canvas* canvas = nullptr;
};

// Writes down each drag call in order. The begin entry has no position; the others carry x cut to
// a whole number, so the test can compare plain strings.
class Swipe : public engine::Component, public engine::IUiDragHandler {
 public:
  void OnBeginDrag(const engine::UiDragEvent&) override { events.push_back("begin"); }
  void OnDrag(const engine::UiDragEvent& event) override { events.push_back("drag " + X(event)); }
  void OnEndDrag(const engine::UiDragEvent& event) override { events.push_back("end " + X(event)); }
  std::vector<std::string> events;

 private:
  static std::string X(const engine::UiDragEvent& event) { return std::to_string(static_cast<int>(event.position.x)); }
};

TEST(UiInput, ButtonPressesAreTheUisAndClickOnRelease) {
  InputScene scene;
  engine::GameObject& object = scene.engine.world().CreateObject("Launch", &scene.canvas->gameObject());
  ui_test::Place(object, {100, 100, 200, 200});  // screen 50..150
  object.AddComponent<engine::Image>();
  auto& button = object.AddComponent<engine::Button>();
  int clicks = 0;
  button.AddClickListener([&clicks] { ++clicks; });

  scene.input->InjectTouch(0, TouchPhase::Began, {100.0f, 100.0f});
  scene.input->InjectTouch(1, TouchPhase::Began, {400.0f, 800.0f});  // on nothing
  scene.Frame();
  // Stops the test if a touch is missing, because the results of FindTouch are dereferenced next.
  ASSERT_EQ(scene.input->TouchCount(), 2u);
  EXPECT_TRUE(scene.input->FindTouch(0)->IsCapturedByUi());
  EXPECT_FALSE(scene.input->FindTouch(1)->Captured());
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(clicks, 0);

  // The finger has slid 10 pixels but is still inside 50..150, so the release counts as a click.
  scene.input->InjectTouch(0, TouchPhase::Ended, {110.0f, 100.0f});
  scene.Frame();
  EXPECT_EQ(clicks, 1);

  // Focus lost while held: cancelled, no click.
  scene.input->InjectTouch(2, TouchPhase::Began, {100.0f, 100.0f});
  scene.Frame();
  // Shows that the second press really landed; otherwise the unchanged click count below would
  // prove nothing about cancelling.
  EXPECT_TRUE(button.IsHeld());
  scene.input->InjectTouch(2, TouchPhase::Canceled, {100.0f, 100.0f});
  scene.Frame();
  EXPECT_FALSE(button.IsHeld());
  EXPECT_EQ(clicks, 1);
}

TEST(UiInput, SwipeOnAPanelArrivesAsADrag) {
  InputScene scene;
  engine::GameObject& panel = scene.engine.world().CreateObject("SwipePanel", &scene.canvas->gameObject());
  panel.AddComponent<engine::UiRect>().SetStretch();
  // A fully transparent image still takes presses, which makes the whole stretched panel a swipe
  // area without drawing anything visible.
  panel.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
  auto& swipe = panel.AddComponent<Swipe>();

  scene.input->InjectTouch(0, TouchPhase::Began, {400.0f, 500.0f});
  scene.Frame();
  // Each phase gets a frame of its own. This move of 100 pixels both starts the drag and reports
  // its first position, so one frame yields "begin" and "drag 300".
  scene.input->InjectTouch(0, TouchPhase::Moved, {300.0f, 500.0f});
  scene.Frame();
  scene.input->InjectTouch(0, TouchPhase::Ended, {250.0f, 500.0f});
  scene.Frame();
  // The release came at a new position, so a last drag to 250 is reported before the end.
  EXPECT_EQ(swipe.events, (std::vector<std::string>{"begin", "drag 300", "drag 250", "end 250"}));
  EXPECT_FALSE(scene.ui->HoldsPointer(0));
}

}  // namespace

namespace {

TEST(UiInput, ConfirmOrReturnPressesTheFocusedButtonOnlyWhenItCanBePressed) {
  InputScene scene;
  engine::GameObject& object = scene.engine.world().CreateObject("Claim", &scene.canvas->gameObject());
  ui_test::Place(object, {100, 100, 200, 200});
  object.AddComponent<engine::Image>();
  auto& button = object.AddComponent<engine::Button>();
  int clicks = 0;
  button.AddClickListener([&clicks] { ++clicks; });

  // One row: how to press, the button's state, and the clicks expected. The lambdas below capture
  // nothing, so they convert to the plain function pointer.
  struct Case {
    const char* what;
    void (*press)(engine::Input&, bool down);
    bool interactable;
    bool focused;
    int expected;
  };
  const auto confirm = [](engine::Input& input, bool down) {
    input.InjectControllerButton(engine::ControllerButton::Confirm, down);
  };
  const auto enter = [](engine::Input& input, bool down) { input.InjectKey(engine::Key::Return, down); };
  const Case cases[] = {
      {"controller confirm on the focused button", confirm, true, true, 1},
      {"Return on the focused button", enter, true, true, 1},
      {"a greyed-out focused button", confirm, false, true, 0},
      {"nothing focused", confirm, true, false, 0},
  };
  for (const Case& c : cases) {
    // Count, interactable state and focus are all set anew, so no row depends on the one before
    // it.
    clicks = 0;
    button.SetInteractable(c.interactable);
    scene.ui->SetFocusedButton(c.focused ? &button : nullptr);
    c.press(*scene.input, true);
    scene.Frame();
    // The release gets its own frame, so the next row starts with a fresh press. Counting after it
    // also shows that letting go adds no second click.
    c.press(*scene.input, false);
    scene.Frame();
    EXPECT_EQ(clicks, c.expected) << c.what;
  }
  // The last row left nothing focused, so focus is set again before the button is destroyed.
  scene.ui->SetFocusedButton(&button);
  scene.engine.world().Destroy(&object);
  scene.Frame();
  EXPECT_EQ(scene.ui->FocusedButton(), nullptr) << "a destroyed button leaves no focus";
  EXPECT_FALSE(scene.ui->PressFocused());
}

}  // namespace
