// Letterbox mapping of window points into the logical view (bars on either axis,
// points in the bars clamped as SDL clamps fingers), and SDL finger events, which
// SDL's renderer has already normalised over the view, scaled by the logical size
// of the Graphics service without being mapped a second time.
#include "InputTestSupport.h"

#include "engine/input/Letterbox.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace input_test;
using engine::Letterbox;
using engine::PixelSize;

TEST(Letterbox, MapsWindowPointsIntoTheView) {
  struct Case {
    std::string name;
    PixelSize window;
    Vector2 windowNormalized;  // 0..1 over the whole window
    Vector2 expected;          // logical pixels of the 540 x 960 view
  };
  const std::vector<Case> cases = {
      {"same size: the identity", {540, 960}, {0.25f, 0.75f}, {135, 720}},
      {"twice the size", {1080, 1920}, {0.5f, 0.5f}, {270, 480}},
      // 1080 x 960: the view is 540 wide, centred, bars of 270 on each side.
      {"wide window, centre", {1080, 960}, {0.5f, 0.5f}, {270, 480}},
      {"wide window, left edge of the view", {1080, 960}, {0.25f, 0.0f}, {0, 0}},
      {"wide window, inside", {1080, 960}, {0.375f, 1.0f}, {135, 960}},
      {"wide window, left bar clamps", {1080, 960}, {0.1f, 0.5f}, {0, 480}},
      {"wide window, right bar clamps", {1080, 960}, {0.9f, 0.5f}, {540, 480}},
      // 540 x 1280: the view is 960 high, bars of 160 above and below.
      {"tall window, top bar clamps", {540, 1280}, {0.5f, 0.05f}, {270, 0}},
      {"tall window, inside", {540, 1280}, {0.5f, 0.5f}, {270, 480}},
      {"tall window, bottom bar clamps", {540, 1280}, {1.0f, 0.99f}, {540, 960}},
      // 1920 x 1080 landscape monitor: scale 1.125, view 607.5 wide from x = 656.25.
      {"fullscreen landscape", {1920, 1080}, {0.5f, 0.25f}, {270, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Letterbox box{{540, 960}, c.window};
    const Vector2 mapped = box.FromWindowNormalized(c.windowNormalized);
    EXPECT_NEAR(mapped.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(mapped.y, c.expected.y, 1e-3f);
  }
}

TEST(Letterbox, ViewRectAndScale) {
  const Letterbox wide{{540, 960}, {1080, 960}};
  EXPECT_FLOAT_EQ(wide.Scale(), 1.0f);
  EXPECT_FLOAT_EQ(wide.ViewRect().x, 270.0f);
  EXPECT_FLOAT_EQ(wide.ViewRect().width, 540.0f);
  const Letterbox monitor{{540, 960}, {1920, 1080}};
  EXPECT_FLOAT_EQ(monitor.Scale(), 1.125f);
  EXPECT_FLOAT_EQ(monitor.ViewRect().x, 656.25f);
  EXPECT_FLOAT_EQ(monitor.ViewRect().y, 0.0f);
  EXPECT_EQ(monitor.WindowToLogical({656.25f + 607.5f, 1080.0f}), Vector2(540, 960));
}

TEST(Letterbox, SdlFingerEventsAreScaledByTheLogicalSizeOnly) {
  struct Case {
    std::string name;
    bool withGraphics;
    PixelSize view;
  };
  for (const Case& c : std::vector<Case>{{"no Graphics: the default view", false, {540, 960}},
                                         {"a 270 x 480 view", true, {270, 480}}}) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    if (c.withGraphics) engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create(c.view));
    auto& input = engine.AddService<engine::Input>(engine);
    EXPECT_EQ(input.LogicalSize(), c.view);
    input.InjectEvent(Finger(SDL_FINGERDOWN, 0.25f, 0.75f));
    engine.Step(kFrame);
    ASSERT_EQ(input.TouchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).position,
              Vector2(0.25f * static_cast<float>(c.view.width), 0.75f * static_cast<float>(c.view.height)));
  }
}

}  // namespace
