// Pointers on the interface: which element a press lands on across overlapping
// canvases (sort order, hidden canvases, hidden and greyed-out buttons), when a
// button clicks, the pressed look, click handlers that switch off their canvas
// or destroy their own button (run under ASan), and drags handed to a drag
// handler above the pressed element.
#include "UiTestSupport.h"

#include "engine/ui/UiDragHandler.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

using engine::Vector2;
using ui_test::RefRect;
using ui_test::UiScene;

/// Counts clicks of a button through a listener.
int* CountClicks(engine::Button& button) {
  auto counter = std::make_shared<int>(0);
  button.AddClickListener([counter] { ++*counter; });
  return counter.get();  // alive as long as the button keeps the listener
}

// Screen points of the layout below (reference rect / 2).
constexpr Vector2 kOnBoth{150.0f, 150.0f};    // under the top and the bottom button
constexpr Vector2 kOnlyBottom{60.0f, 60.0f};  // under the bottom button only
constexpr Vector2 kNowhere{500.0f, 900.0f};

/// Two canvases with one button each, the top one (sort order 5) overlapping.
struct TwoCanvases : UiScene {
  TwoCanvases()
      : bottomCanvas(AddCanvas("Hangar", 0)),
        topCanvas(AddCanvas("Popup", 5)),
        bottom(AddButton(bottomCanvas.gameObject(), "Upgrade", {100, 100, 300, 300})),
        top(AddButton(topCanvas.gameObject(), "Claim", {200, 200, 300, 300})) {}
  engine::Canvas& bottomCanvas;
  engine::Canvas& topCanvas;
  engine::Button& bottom;
  engine::Button& top;
};

TEST(UiHitTest, TopmostCanvasFirstAndHiddenCanvasesLetPressesThrough) {
  TwoCanvases scene;
  // Registered later but ordered lower still loses: sort order decides, not creation.
  scene.topCanvas.SetSortOrder(5);
  scene.bottomCanvas.SetSortOrder(0);
  EXPECT_EQ(scene.ui->HitTest(kOnBoth).pointerHandler, &scene.top);
  EXPECT_EQ(scene.ui->HitTest(kOnlyBottom).pointerHandler, &scene.bottom);
  EXPECT_FALSE(scene.ui->HitTest(kNowhere));
  EXPECT_FALSE(scene.ui->PointerDown(0, kNowhere));  // left to the game

  scene.bottomCanvas.SetSortOrder(10);
  EXPECT_EQ(scene.ui->HitTest(kOnBoth).pointerHandler, &scene.bottom);
  scene.bottomCanvas.SetSortOrder(0);

  scene.topCanvas.SetEnabled(false);
  EXPECT_EQ(scene.ui->HitTest(kOnBoth).pointerHandler, &scene.bottom);
  scene.topCanvas.SetEnabled(true);
  scene.topCanvas.gameObject().SetActive(false);
  EXPECT_EQ(scene.ui->HitTest(kOnBoth).pointerHandler, &scene.bottom);
  scene.topCanvas.gameObject().SetActive(true);

  // Inside one canvas the later sibling is on top.
  engine::Button& cover = scene.AddButton(scene.bottomCanvas.gameObject(), "Cover", {0, 0, 200, 200});
  EXPECT_EQ(scene.ui->HitTest(kOnlyBottom).pointerHandler, &cover);

  // A hidden nested canvas hides its subtree from presses.
  engine::Canvas& panel = scene.AddCanvas("Panel", 0, &scene.topCanvas.gameObject());
  ui_test::Place(panel.gameObject(), {0, 0, 1080, 1920});
  engine::Button& inPanel = scene.AddButton(panel.gameObject(), "InPanel", {200, 200, 100, 100});
  EXPECT_EQ(scene.ui->HitTest({120.0f, 120.0f}).pointerHandler, &inPanel);
  panel.SetEnabled(false);
  EXPECT_EQ(scene.ui->HitTest({120.0f, 120.0f}).pointerHandler, &scene.top);
}

TEST(UiHitTest, GreyedOutButtonBlocksButHiddenOneDoesNot) {
  TwoCanvases scene;
  int* bottomClicks = CountClicks(scene.bottom);
  int* topClicks = CountClicks(scene.top);

  // Not interactable: still on top, so the press is taken and clicks nothing.
  scene.top.SetInteractable(false);
  EXPECT_EQ(scene.ui->HitTest(kOnBoth).pointerHandler, &scene.top);
  EXPECT_TRUE(scene.ui->PointerDown(0, kOnBoth));
  scene.ui->PointerUp(0, kOnBoth);
  EXPECT_EQ(*topClicks, 0);
  EXPECT_EQ(*bottomClicks, 0);

  // Its image switched off (a hidden launch button): the press reaches the one below.
  scene.top.SetInteractable(true);
  scene.top.gameObject().GetComponent<engine::Image>()->SetEnabled(false);
  scene.Tap(kOnBoth);
  EXPECT_EQ(*topClicks, 0);
  EXPECT_EQ(*bottomClicks, 1);

  // A bare panel image with no handler also takes presses.
  scene.AddImage(scene.topCanvas.gameObject(), "Backdrop", {0, 0, 1080, 1920}, engine::Color::Clear());
  const engine::UiHit hit = scene.ui->HitTest(kOnlyBottom);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.pointerHandler, nullptr);
  EXPECT_TRUE(scene.ui->PointerDown(1, kOnlyBottom));
  scene.ui->PointerUp(1, kOnlyBottom);
  EXPECT_EQ(*bottomClicks, 1);
}

struct ClickCase {
  const char* name;
  std::vector<Vector2> moves;  // after a press at kPress
  Vector2 release;
  bool cancel;
  int clicks;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

constexpr Vector2 kPress{100.0f, 100.0f};  // button covers 50..150 in x and y

class ButtonClick : public testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClick, FiresOnReleaseOverTheButtonOnly) {
  const ClickCase& c = GetParam();
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  engine::Button& button = scene.AddButton(canvas.gameObject(), "Launch", {100, 100, 200, 200});
  int* clicks = CountClicks(button);
  EXPECT_TRUE(scene.ui->PointerDown(3, kPress));
  EXPECT_EQ(*clicks, 0);  // never on the press
  for (Vector2 move : c.moves) scene.ui->PointerMove(3, move);
  if (c.cancel) {
    scene.ui->CancelPointer(3);
  } else {
    scene.ui->PointerUp(3, c.release);
  }
  EXPECT_EQ(*clicks, c.clicks);
  EXPECT_FALSE(button.IsHeld());
  EXPECT_FALSE(scene.ui->HoldsPointer(3));
}

const ClickCase kClicks[] = {
    {"Tap", {}, kPress, false, 1},
    {"MovedWithinButton", {{140.0f, 60.0f}}, {140.0f, 60.0f}, false, 1},
    {"ReleasedOutside", {{200.0f, 100.0f}}, {200.0f, 100.0f}, false, 0},
    {"ReleasedOutsideWithoutMoves", {}, {300.0f, 300.0f}, false, 0},
    {"OutAndBackIn", {{200.0f, 100.0f}, {120.0f, 100.0f}}, {120.0f, 100.0f}, false, 1},
    {"JustPastTheEdge", {}, {150.0f, 100.0f}, false, 0},
    {"Cancelled", {}, kPress, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Gestures, ButtonClick, testing::ValuesIn(kClicks),
                         [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST(ButtonClickOrder, ResponseThenListenersAndOneFingerAtATime) {
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  engine::Button& button = scene.AddButton(canvas.gameObject(), "Unlock", {100, 100, 200, 200});
  std::vector<std::string> calls;
  button.AddClickListener([&calls] { calls.push_back("listener 1"); });
  button.OnClick().Add(button, [&calls] { calls.push_back("response"); });
  const int second = button.AddClickListener([&calls] { calls.push_back("listener 2"); });
  scene.Tap(kPress);
  EXPECT_EQ(calls, (std::vector<std::string>{"response", "listener 1", "listener 2"}));

  button.RemoveClickListener(second);
  calls.clear();
  // A second finger on a held button is kept from the game but does nothing.
  EXPECT_TRUE(scene.ui->PointerDown(0, kPress));
  EXPECT_TRUE(scene.ui->PointerDown(1, kPress));
  scene.ui->PointerUp(1, kPress);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(button.IsHeld());
  scene.ui->PointerUp(0, kPress);
  EXPECT_EQ(calls, (std::vector<std::string>{"response", "listener 1"}));

  // Greyed out while held: no click.
  calls.clear();
  scene.ui->PointerDown(0, kPress);
  button.SetInteractable(false);
  scene.ui->PointerUp(0, kPress);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(button.Click());
}

TEST(ButtonLook, PressedAndDisabledTintsAndPressScale) {
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  engine::Button& button = scene.AddButton(canvas.gameObject(), "Shield", {100, 100, 200, 200});
  engine::Image& image = *button.TargetGraphic();
  engine::UiRect& rect = *button.gameObject().GetComponent<engine::UiRect>();
  auto pressedSprite = engine::MakeSprite("pressed", std::make_shared<engine::Texture>("pressed", 2, 2));
  button.SetPressedSprite(pressedSprite);
  button.SetPressedScale(0.9f);
  EXPECT_EQ(image.StateTint(), button.Colors().normal);

  scene.ui->PointerDown(0, kPress);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(image.StateTint(), button.Colors().pressed);
  EXPECT_EQ(image.ActiveSprite(), pressedSprite);
  EXPECT_FLOAT_EQ(rect.EffectScale(), 0.9f);
  scene.ui->PointerMove(0, {300.0f, 300.0f});  // off the button: normal look while still held
  EXPECT_TRUE(button.IsHeld());
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(image.StateTint(), button.Colors().normal);
  EXPECT_FLOAT_EQ(rect.EffectScale(), 1.0f);
  scene.ui->PointerUp(0, {300.0f, 300.0f});

  button.SetInteractable(false);
  EXPECT_EQ(image.StateTint(), button.Colors().disabled);
  scene.ui->PointerDown(0, kPress);
  EXPECT_EQ(image.StateTint(), button.Colors().disabled);  // no pressed look when greyed out
  scene.ui->PointerUp(0, kPress);

  button.SetEnabled(false);  // a switched-off button component shows the image as it is
  EXPECT_EQ(image.StateTint(), engine::Color::White());
}

TEST(ButtonClickHandler, MayHideItsOwnCanvas) {
  TwoCanvases scene;
  int* bottomClicks = CountClicks(scene.bottom);
  scene.top.AddClickListener([&scene] { scene.topCanvas.SetEnabled(false); });
  scene.Tap(kOnBoth);
  EXPECT_FALSE(scene.topCanvas.Enabled());
  EXPECT_EQ(*bottomClicks, 0);  // that release did not also reach the canvas below
  scene.Frame();
  scene.Tap(kOnBoth);
  EXPECT_EQ(*bottomClicks, 1);
}

TEST(ButtonClickHandler, MayDestroyItsOwnButton) {
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("MissionEnd");
  engine::Button& claim = scene.AddButton(canvas.gameObject(), "Claim", {100, 100, 200, 200});
  engine::GameObject& label = scene.world().CreateObject("Caption", &claim.gameObject());
  label.AddComponent<engine::Label>().SetText("Claim");
  int clicks = 0;
  claim.AddClickListener([&scene, &claim, &clicks] {
    ++clicks;
    scene.world().Destroy(&claim.gameObject());
  });
  const engine::Weak<engine::Button> handle(claim);
  scene.ui->PointerDown(0, kPress);
  scene.ui->PointerDown(1, kPress);  // a second finger still down when the button goes
  scene.ui->PointerUp(0, kPress);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(scene.ui->HitTest(kPress));  // gone from the screen at once
  scene.Frame();                            // drawn without it, then freed
  EXPECT_TRUE(handle.Expired());
  scene.ui->PointerMove(1, {110.0f, 100.0f});
  scene.ui->PointerUp(1, kPress);
  scene.Tap(kPress);
  EXPECT_EQ(clicks, 1);
  scene.Frame();
}

/// Records the drags it is handed.
class SwipeRecorder : public engine::Component, public engine::IUiDragHandler {
 public:
  void OnBeginDrag(const engine::UiDragEvent& event) override { events.push_back("begin " + Describe(event)); }
  void OnDrag(const engine::UiDragEvent& event) override { events.push_back("drag " + Describe(event)); }
  void OnEndDrag(const engine::UiDragEvent& event) override { events.push_back("end " + Describe(event)); }
  std::vector<std::string> events;

 private:
  static std::string Describe(const engine::UiDragEvent& event) {
    return std::to_string(static_cast<int>(event.pressPosition.x)) + "->" +
           std::to_string(static_cast<int>(event.position.x));
  }
};

TEST(UiDrag, GoesToTheHandlerAboveAndCancelsTheButtonPress) {
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  engine::Image& panel = scene.AddImage(canvas.gameObject(), "SwipePanel", {0, 0, 1080, 1920}, engine::Color::Clear());
  auto& swipe = panel.gameObject().AddComponent<SwipeRecorder>();
  engine::Button& card = scene.AddButton(panel.gameObject(), "DrillCard", {100, 100, 200, 200});
  int* clicks = CountClicks(card);

  // A drag on the panel itself.
  EXPECT_TRUE(scene.ui->PointerDown(0, {400.0f, 500.0f}));
  scene.ui->BeginDrag({0, {400.0f, 500.0f}, {380.0f, 500.0f}, {-20.0f, 0.0f}});
  scene.ui->Drag({0, {400.0f, 500.0f}, {300.0f, 500.0f}, {-80.0f, 0.0f}});
  scene.ui->PointerUp(0, {300.0f, 500.0f});  // the end comes with the release
  EXPECT_EQ(swipe.events, (std::vector<std::string>{"begin 400->380", "drag 400->300", "end 400->300"}));

  // A swipe that starts on the card: the card's press is cancelled, no click.
  swipe.events.clear();
  scene.ui->PointerDown(0, kPress);
  EXPECT_TRUE(card.IsHeld());
  scene.ui->BeginDrag({0, kPress, {120.0f, 100.0f}, {20.0f, 0.0f}});
  EXPECT_FALSE(card.IsHeld());
  scene.ui->EndDrag({0, kPress, {120.0f, 100.0f}, {}});
  scene.ui->PointerUp(0, {120.0f, 100.0f});
  EXPECT_EQ(*clicks, 0);
  EXPECT_EQ(swipe.events, (std::vector<std::string>{"begin 100->120", "end 100->120"}));

  // A disabled handler hears nothing; the press stays the card's and clicks.
  swipe.events.clear();
  swipe.SetEnabled(false);
  scene.ui->PointerDown(0, kPress);
  scene.ui->BeginDrag({0, kPress, {110.0f, 100.0f}, {10.0f, 0.0f}});
  scene.ui->PointerUp(0, {110.0f, 100.0f});
  EXPECT_TRUE(swipe.events.empty());
  EXPECT_EQ(*clicks, 1);
}

}  // namespace
