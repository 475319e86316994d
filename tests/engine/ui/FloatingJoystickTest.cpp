// The floating joystick: the base lands where the finger goes down inside its
// area, the knob follows within the base radius, the values (dead zone, snapping
// to -1/0/1 per axis), release, and switching it off (hidden, no input, zeros).
#include "UiTestSupport.h"

#include "engine/ui/FloatingJoystick.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using engine::FloatingJoystick;
using engine::Vector2;
using ui_test::UiScene;

constexpr Vector2 kBase{270.0f, 700.0f};  // in the lower half: the stick's area
constexpr float kRadius = 70.0f;          // 140 units

struct JoystickScene : UiScene {
  JoystickScene()
      : canvas(AddCanvas("Mission")),
        stick(AddObject(canvas.gameObject(), "Joystick", {0, 960, 1080, 960}).AddComponent<FloatingJoystick>()) {}
  engine::Canvas& canvas;
  FloatingJoystick& stick;
};

struct ValueCase {
  const char* name;
  Vector2 offset;  // finger from the base, screen pixels (y down)
  bool snapHorizontal;
  bool snapVertical;
  float horizontal;
  float vertical;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class JoystickValues : public testing::TestWithParam<ValueCase> {};

TEST_P(JoystickValues, FollowTheFinger) {
  const ValueCase& c = GetParam();
  JoystickScene scene;
  scene.stick.SetSnapHorizontal(c.snapHorizontal);
  scene.stick.SetSnapVertical(c.snapVertical);
  ASSERT_TRUE(scene.ui->PointerDown(0, kBase));
  scene.ui->PointerMove(0, kBase + c.offset);
  EXPECT_NEAR(scene.stick.Horizontal(), c.horizontal, 1e-4f);
  EXPECT_NEAR(scene.stick.Vertical(), c.vertical, 1e-4f);
  // The same through drag events, which the stick takes as moves.
  scene.ui->BeginDrag({0, kBase, kBase + c.offset * 0.5f, c.offset * 0.5f});
  scene.ui->Drag({0, kBase, kBase + c.offset, c.offset * 0.5f});
  EXPECT_NEAR(scene.stick.Horizontal(), c.horizontal, 1e-4f);
  EXPECT_NEAR(scene.stick.Vertical(), c.vertical, 1e-4f);
}

const ValueCase kValues[] = {
    {"HalfRight", {35.0f, 0.0f}, false, false, 0.5f, 0.0f},
    {"HalfUp", {0.0f, -35.0f}, false, false, 0.0f, 0.5f},
    {"HalfDown", {0.0f, 35.0f}, false, false, 0.0f, -0.5f},
    {"ClampedToTheRadius", {140.0f, 0.0f}, false, false, 1.0f, 0.0f},
    {"ClampedDiagonal", {100.0f, -100.0f}, false, false, 0.70711f, 0.70711f},
    {"InsideTheDeadZone", {5.0f, 3.0f}, false, false, 0.0f, 0.0f},
    {"SnapQuarterRight", {17.5f, 0.0f}, true, false, 1.0f, 0.0f},
    {"SnapQuarterLeft", {-17.5f, 0.0f}, true, false, -1.0f, 0.0f},
    {"SnapKeepsVerticalRaw", {35.0f, -35.0f}, true, false, 1.0f, 0.5f},
    {"SnapStraightUpIsZero", {3.5f, -35.0f}, true, false, 0.0f, 0.5f},
    {"SnapInsideTheDeadZone", {5.0f, 0.0f}, true, false, 0.0f, 0.0f},
    {"SnapBothAxes", {35.0f, 35.0f}, true, true, 1.0f, -1.0f},
};

INSTANTIATE_TEST_SUITE_P(Offsets, JoystickValues, testing::ValuesIn(kValues),
                         [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(FloatingJoystick, FloatsToTheFingerAndReleasesToZero) {
  JoystickScene scene;
  EXPECT_FALSE(scene.ui->PointerDown(1, {270.0f, 300.0f}));  // above its area: the game's
  ASSERT_TRUE(scene.ui->PointerDown(0, kBase));
  EXPECT_TRUE(scene.stick.IsHeld());
  EXPECT_EQ(scene.stick.BasePosition(), kBase);
  EXPECT_EQ(scene.stick.Direction(), Vector2{});
  scene.ui->PointerMove(0, kBase + Vector2{200.0f, 0.0f});
  EXPECT_EQ(scene.stick.KnobPosition(), (kBase + Vector2{kRadius, 0.0f}));
  EXPECT_FLOAT_EQ(scene.stick.Horizontal(), 1.0f);

  // A second finger in the area is taken but does not move the stick.
  EXPECT_TRUE(scene.ui->PointerDown(2, {100.0f, 800.0f}));
  scene.ui->PointerMove(2, {50.0f, 800.0f});
  EXPECT_FLOAT_EQ(scene.stick.Horizontal(), 1.0f);
  scene.ui->PointerUp(2, {50.0f, 800.0f});
  EXPECT_TRUE(scene.stick.IsHeld());

  scene.ui->PointerUp(0, kBase + Vector2{200.0f, 0.0f});
  EXPECT_FALSE(scene.stick.IsHeld());
  EXPECT_EQ(scene.stick.Direction(), Vector2{});

  // The next press puts the base somewhere else.
  scene.ui->PointerDown(0, {100.0f, 900.0f});
  EXPECT_EQ(scene.stick.BasePosition(), (Vector2{100.0f, 900.0f}));
  scene.ui->CancelPointer(0);
  EXPECT_FALSE(scene.stick.IsHeld());
}

TEST(FloatingJoystick, SwitchedOffIsHiddenIgnoresInputAndReadsZero) {
  JoystickScene scene;
  scene.Frame();
  EXPECT_TRUE(ui_test::Near(scene.Pixel(270, 700), ui_test::kBlack));  // idle: nothing drawn
  scene.ui->PointerDown(0, kBase);
  scene.ui->PointerMove(0, kBase + Vector2{-35.0f, 0.0f});
  scene.Frame();
  const engine::Rgba base = scene.Pixel(270, 690);  // the base disc around the press point
  const engine::Rgba knob = scene.Pixel(235, 700);  // the knob, brighter
  EXPECT_GT(base.r, 40);
  EXPECT_GT(knob.r, base.r + 40);
  EXPECT_FLOAT_EQ(scene.stick.Horizontal(), -0.5f);

  scene.stick.SetEnabled(false);  // the mission's joystick toggle
  EXPECT_FALSE(scene.stick.IsHeld());
  EXPECT_EQ(scene.stick.Direction(), Vector2{});
  scene.ui->PointerMove(0, kBase + Vector2{35.0f, 0.0f});
  EXPECT_EQ(scene.stick.Direction(), Vector2{});
  scene.ui->PointerUp(0, kBase);
  EXPECT_FALSE(scene.ui->PointerDown(0, kBase));  // presses reach the game
  EXPECT_FALSE(scene.ui->HitTest(kBase));
  scene.Frame();
  EXPECT_TRUE(ui_test::Near(scene.Pixel(270, 690), ui_test::kBlack));

  // Back on, with sprites of its own.
  auto red = std::make_shared<engine::Texture>("knob", 8, 8);
  red->Fill(ui_test::kRed);
  scene.stick.SetKnobSprite(engine::MakeSprite("knob", red));
  scene.stick.SetKnobColor(engine::Color::White());
  scene.stick.SetEnabled(true);
  ASSERT_TRUE(scene.ui->PointerDown(0, kBase));
  scene.Frame();
  EXPECT_TRUE(ui_test::Near(scene.Pixel(270, 700), ui_test::kRed));
}

}  // namespace
