// The orthographic camera: screen <-> world conversions (round trips, the view's
// corners, aspect from the render target), which camera draws the frame, and a
// camera moved in LateUpdate showing in that same frame.
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace render_test;
using engine::Vector2;

TEST(Camera, MapsTheViewsCornersAndCentre) {
  Scene scene;  // 90 x 160 pixels
  scene.camera->transform().SetPosition({10.0f, -20.0f, 0.0f});
  const engine::Camera& camera = *scene.camera;
  EXPECT_FLOAT_EQ(camera.Aspect(), 90.0f / 160.0f);
  // The orthographic size of 5 is half the view's height; times the aspect it gives 2.8125 units.
  // The view is thus 10 units over 160 pixels, or 16 pixels per unit.
  const float halfWidth = 5.0f * 90.0f / 160.0f;

  struct Corner {
    const char* what;
    Vector2 screen;
    Vector2 viewport;
    Vector2 world;
  };
  // Screen y grows downwards from the top while viewport and world y grow upwards, so the top left
  // is screen (0, 0) but viewport (0, 1).
  const Corner corners[] = {
      {"top left", {0.0f, 0.0f}, {0.0f, 1.0f}, {10.0f - halfWidth, -15.0f}},
      {"top right", {90.0f, 0.0f}, {1.0f, 1.0f}, {10.0f + halfWidth, -15.0f}},
      {"bottom left", {0.0f, 160.0f}, {0.0f, 0.0f}, {10.0f - halfWidth, -25.0f}},
      {"bottom right", {90.0f, 160.0f}, {1.0f, 0.0f}, {10.0f + halfWidth, -25.0f}},
      {"centre", {45.0f, 80.0f}, {0.5f, 0.5f}, {10.0f, -20.0f}},
  };
  for (const Corner& c : corners) {
    EXPECT_TRUE(engine::Approximately(camera.ScreenToWorldPoint(c.screen), c.world)) << c.what;
    EXPECT_TRUE(engine::Approximately(camera.WorldToScreenPoint(c.world), c.screen)) << c.what;
    EXPECT_TRUE(engine::Approximately(camera.ViewportToWorldPoint(c.viewport), c.world)) << c.what;
    EXPECT_TRUE(engine::Approximately(camera.WorldToViewportPoint(c.world), c.viewport)) << c.what;
  }
}

TEST(Camera, ConversionsRoundTrip) {
  Scene scene;
  scene.camera->transform().SetPosition({-3.5f, 1234.25f, -10.0f});
  scene.camera->orthographicSize = 7.5f;
  // The last point lies outside the 90 x 160 view: conversions must extrapolate, since clamping
  // would lose the round trip.
  const Vector2 screenPoints[] = {{0.0f, 0.0f}, {12.5f, 99.0f}, {89.0f, 159.5f}, {-30.0f, 400.0f}};
  for (Vector2 screen : screenPoints) {
    const Vector2 back = scene.camera->WorldToScreenPoint(scene.camera->ScreenToWorldPoint(screen));
    // Neighbouring floats near y = 1234 are about 0.00012 apart, some 0.0013 pixels at 160 / 15
    // pixels per unit, so exact equality cannot be expected.
    EXPECT_NEAR(back.x, screen.x, 1e-3f);
    EXPECT_NEAR(back.y, screen.y, 1e-3f);
  }
  const Vector2 worldPoints[] = {{-3.5f, 1234.25f}, {0.0f, 1230.0f}, {100.0f, -5.0f}};
  for (Vector2 world : worldPoints) {
    const Vector2 back = scene.camera->ScreenToWorldPoint(scene.camera->WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
  }
}

TEST(Camera, WithoutGraphicsUsesTheGamesLogicalView) {
  engine::Engine engine;
  auto& camera = engine.world().CreateObject("Camera").AddComponent<engine::Camera>();
  // No Graphics service is added, so there is no render target to take a size from and the camera
  // falls back to this one.
  EXPECT_EQ(camera.PixelViewSize(), (engine::PixelSize{540, 960}));
  camera.orthographicSize = 10.0f;  // 48 pixels per unit
  // The centre is (270, 480); one unit right and up gives 270 + 48 and 480 - 48. Back again, the
  // right edge is 270 / 48 = 5.625 units out.
  EXPECT_TRUE(engine::Approximately(camera.WorldToScreenPoint({1.0f, 1.0f}), Vector2{318.0f, 432.0f}));
  EXPECT_TRUE(engine::Approximately(camera.ScreenToWorldPoint({540.0f, 960.0f}), Vector2{5.625f, -10.0f}));
}

TEST(Camera, TheFrameIsDrawnThroughTheMainCamera) {
  Scene scene;
  scene.camera->transform().SetPosition({100.0f, 0.0f, 0.0f});
  scene.camera->orthographicSize = 2.5f;  // 32 pixels per unit
  scene.camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  scene.AddSquare("red", kRed, {101.0f, 1.0f});
  scene.Frame();
  // The square's centre is one unit right of and above the camera, so 32 pixels each way from the
  // view's centre. Its edge is 16 pixels from there, which is why 15 is still red and 17 is
  // background.
  EXPECT_TRUE(Near(scene.Pixel(45 + 32, 80 - 32), kRed));
  EXPECT_TRUE(Near(scene.Pixel(45 + 32 - 15, 80 - 32), kRed)) << "a unit is 32 pixels now";
  EXPECT_TRUE(Near(scene.Pixel(45 + 32 - 17, 80 - 32), kBlue));
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kBlue)) << "cleared with the camera's background colour";
}

TEST(Camera, TaggedCameraWinsThenTheFirstEnabledOne) {
  engine::Engine engine;
  auto& graphics = engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create(kSmallView));
  EXPECT_EQ(graphics.MainCamera(), nullptr);
  EXPECT_TRUE(engine::Approximately(graphics.CurrentView().center, Vector2{}));
  EXPECT_EQ(graphics.CurrentView().orthographicSize, 5.0f) << "no camera: a default one at the origin";

  auto& first = engine.world().CreateObject("First").AddComponent<engine::Camera>();
  auto& second = engine.world().CreateObject("Second").AddComponent<engine::Camera>();
  EXPECT_EQ(graphics.MainCamera(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(graphics.MainCamera(), &second);
  // Enabling registers the camera anew behind Second. Nothing shows this yet; the last check of
  // the test depends on it.
  first.SetEnabled(true);

  engine::GameObject& taggedObject = engine.world().CreateObject("Tagged");
  taggedObject.SetTag("MainSceneCamera");
  auto& tagged = taggedObject.AddComponent<engine::Camera>();
  EXPECT_EQ(graphics.MainCamera(), &tagged) << "the tag wins although it came last";
  // An inactive object's camera does not count even when tagged, so the choice falls back to
  // registration order: Second, then First.
  taggedObject.SetActive(false);
  EXPECT_EQ(graphics.MainCamera(), &second) << "re-enabled cameras go to the end";
}

// A follower that moves the camera in LateUpdate, as virtual cameras do.
struct Follower : engine::Component {
  // Neither pointer is owned. Both must be set before the first frame, because LateUpdate uses
  // them unchecked.
  engine::Camera* camera = nullptr;
  engine::Transform* target = nullptr;
  void LateUpdate() override { camera->transform().SetPosition(target->Position()); }
};

TEST(Camera, MovedInLateUpdateShowsInTheSameFrame) {
  Scene scene;
  auto& drill = scene.AddSquare("drill", kRed, {0.0f, 0.0f});
  auto& follower = scene.engine.world().CreateObject("Follower").AddComponent<Follower>();
  follower.camera = scene.camera;
  follower.target = &drill.transform();
  scene.Frame();
  // The view reaches only 5 units from its centre, so a camera one frame behind, still at the
  // origin, would show no drill at all.
  drill.transform().SetPosition({0.0f, -50.0f, 0.0f});
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kRed)) << "the drill stays in the middle of the view";
}

}  // namespace
