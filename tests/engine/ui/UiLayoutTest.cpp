// Layout: anchored rectangles inside a parent (anchors, pivots, offsets, stretch,
// scale about the pivot), and the canvas root: reference units at half a pixel on
// the 540 x 960 view, a root canvas's own rectangle ignored, objects without a
// rectangle passing their parent's on, nested canvases laid out like children.
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::RectF;
using engine::UiFrame;
using engine::UiRect;
using engine::Vector2;
using ui_test::UiScene;

testing::AssertionResult SameRect(const RectF& actual, const RectF& expected) {
  const auto close = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  if (close(actual.x, expected.x) && close(actual.y, expected.y) && close(actual.width, expected.width) &&
      close(actual.height, expected.height)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "got {" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                     << actual.height << "}, expected {" << expected.x << ", " << expected.y << ", "
                                     << expected.width << ", " << expected.height << "}";
}

struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  RectF expected;  // screen pixels in a parent at (100, 200), 400 x 300, two pixels per unit
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class UiRectLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(UiRectLayout, PlacesTheRectangle) {
  const LayoutCase& c = GetParam();
  engine::World world;
  UiRect& rect = world.CreateObject("Widget").AddComponent<UiRect>();
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetAnchoredPosition(c.position);
  rect.SetSizeDelta(c.size);
  const UiFrame parent{{100.0f, 200.0f, 400.0f, 300.0f}, 2.0f};
  const UiFrame frame = rect.Layout(parent);
  EXPECT_TRUE(SameRect(frame.rect, c.expected));
  EXPECT_FLOAT_EQ(frame.scale, 2.0f);
}

// Units are y up: a positive anchored y moves up (smaller screen y).
const LayoutCase kLayouts[] = {
    {"CentredDefault", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {200, 300, 200, 100}},
    {"CentredMoved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {220, 260, 200, 100}},
    {"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {50, 25}, {100, 200, 100, 50}},
    {"TopLeftInset", {0, 1}, {0, 1}, {0, 1}, {5, -10}, {50, 25}, {110, 220, 100, 50}},
    {"BottomRightCorner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 25}, {400, 450, 100, 50}},
    {"PivotAtBottomLeftOnCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {50, 25}, {300, 300, 100, 50}},
    {"Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
    {"StretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {120, 240, 360, 220}},
    {"StretchShiftedByPivot", {0, 0}, {1, 1}, {0, 0}, {10, 0}, {-20, 0}, {120, 200, 360, 300}},
    {"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {100, 200, 400, 80}},
    {"LeftHalf", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 200, 300}},
    {"NegativeSizeIsEmpty", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-10, 10}, {300, 340, 0, 20}},
};

INSTANTIATE_TEST_SUITE_P(Anchors, UiRectLayout, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(UiRectLayoutScale, ScalesAboutThePivotAndPassesTheScaleOn) {
  engine::World world;
  UiRect& rect = world.CreateObject("Widget").AddComponent<UiRect>();
  rect.SetPinned({0.0f, 1.0f}, {100.0f, 50.0f});  // pivot top-left
  rect.SetScale(0.5f);
  rect.SetEffectScale(0.8f);
  const UiFrame frame = rect.Layout({{0.0f, 0.0f, 400.0f, 300.0f}, 2.0f});
  EXPECT_TRUE(SameRect(frame.rect, {0, 0, 80, 40}));  // 200 x 100 times 0.4, top-left kept
  EXPECT_FLOAT_EQ(frame.scale, 0.8f);

  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  EXPECT_TRUE(SameRect(rect.Layout({{0.0f, 0.0f, 400.0f, 300.0f}, 2.0f}).rect, {160, 130, 80, 40}));
}

TEST(CanvasLayout, ReferenceUnitsAreHalfPixelsOnTheGameView) {
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({540, 960}), 0.5f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({1080, 1920}), 1.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({540, 1200}), 0.5f);  // a taller view: the width decides

  // The root canvas's own rectangle does not move it: it is the whole view.
  ui_test::Place(canvas.gameObject(), {500, 500, 10, 10});
  EXPECT_TRUE(SameRect(canvas.gameObject().GetComponent<UiRect>()->ScreenRect(), {0, 0, 540, 960}));

  // Launch button pinned bottom-centre, 400 x 160 units, 100 units up.
  engine::GameObject& launch = scene.world().CreateObject("Launch", &canvas.gameObject());
  launch.AddComponent<UiRect>().SetPinned({0.5f, 0.0f}, {400.0f, 160.0f}, {0.0f, 100.0f});
  EXPECT_TRUE(SameRect(launch.GetComponent<UiRect>()->ScreenRect(), {170, 830, 200, 80}));

  // A plain object passes its parent's rectangle on to its children.
  engine::GameObject& group = scene.world().CreateObject("Group", &launch);
  engine::GameObject& caption = scene.world().CreateObject("Caption", &group);
  caption.AddComponent<UiRect>().SetStretch();
  EXPECT_TRUE(SameRect(caption.GetComponent<UiRect>()->ScreenRect(), {170, 830, 200, 80}));
  EXPECT_FLOAT_EQ(engine::ScreenFrameOf(group).scale, 0.5f);

  // A nested canvas is laid out by its own rectangle like any child.
  engine::Canvas& panel = scene.AddCanvas("UpgradePanel", 0, &canvas.gameObject());
  ui_test::Place(panel.gameObject(), {100, 200, 600, 400});
  EXPECT_FALSE(panel.IsRoot());
  engine::GameObject& row = scene.AddObject(panel.gameObject(), "Row", {20, 40, 200, 100});
  EXPECT_TRUE(SameRect(row.GetComponent<UiRect>()->ScreenRect(), {60, 120, 100, 50}));
}

}  // namespace
