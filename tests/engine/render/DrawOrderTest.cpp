// Draw order: sortingOrder ascending, ties by registration order, deterministic;
// only enabled renderers on active, living objects are drawn; renderers enabled
// before the service exists are picked up.
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace render_test;

std::vector<std::string> Names(const engine::Graphics& graphics) {
  std::vector<std::string> names;
  // The list runs from back to front, so the last name is the one on top. The renderers are
  // dereferenced and must still be alive.
  for (const engine::SpriteRenderer* renderer : graphics.DrawOrder()) names.push_back(renderer->gameObject().Name());
  return names;
}

TEST(DrawOrder, SortingOrderThenRegistration) {
  Scene scene;
  // All four squares cover the view's centre, so one pixel there tells which was drawn last. The
  // tie at order 2 between a and c is decided by registration.
  auto& a = scene.AddSquare("a", kRed, {0.0f, 0.0f}, 2);
  scene.AddSquare("b", kGreen, {0.0f, 0.0f}, -1);
  scene.AddSquare("c", kBlue, {0.0f, 0.0f}, 2);
  scene.AddSquare("d", kYellow, {0.0f, 0.0f}, 0);
  EXPECT_EQ(Names(*scene.graphics), (std::vector<std::string>{"b", "d", "a", "c"}));
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kBlue)) << "the last of the highest order is on top";

  // Disabling unregisters the renderer and enabling appends it, so a moves behind c in the tie and
  // covers it.
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_EQ(Names(*scene.graphics), (std::vector<std::string>{"b", "d", "c", "a"})) << "re-enabled: last of its tie";
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kRed));

  a.SetSortingOrder(-5);
  // The frame comes before the names are read, since a changed sortingOrder takes effect only when
  // a frame is drawn.
  scene.Frame();
  EXPECT_EQ(Names(*scene.graphics), (std::vector<std::string>{"a", "b", "d", "c"}));
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kBlue)) << "order changes apply at the next frame";
}

TEST(DrawOrder, OnlyEnabledRenderersOnLivingActiveObjectsAreDrawn) {
  Scene scene;
  scene.AddSquare("bottom", kGreen, {0.0f, 0.0f}, 0);
  // The three red squares lie above the green one, so a single one drawn by mistake would turn the
  // centre pixel red.
  auto& disabled = scene.AddSquare("disabled", kRed, {0.0f, 0.0f}, 1);
  auto& inactive = scene.AddSquare("inactive", kRed, {0.0f, 0.0f}, 2);
  auto& doomed = scene.AddSquare("doomed", kRed, {0.0f, 0.0f}, 3);
  disabled.SetEnabled(false);
  inactive.gameObject().SetActive(false);
  // Destroy only marks the object, and the flush within the frame removes it. One frame therefore
  // covers both halves: not drawn, then no longer registered.
  scene.engine.world().Destroy(&doomed.gameObject());
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kGreen)) << "a marked object is not drawn in its last frame";
  EXPECT_EQ(scene.graphics->RendererCount(), 1u) << "the destroyed renderer unregistered at the flush";
}

TEST(DrawOrder, RenderersEnabledBeforeTheServiceArePickedUp) {
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("early");
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(engine::MakeSprite("red", SolidTexture("red", 16, 16, kRed)));
  // Disabled before the service exists, so the service must leave it out when it collects
  // renderers; that is why the count below is 1 and not 2.
  engine.world().CreateObject("off").AddComponent<engine::SpriteRenderer>().SetEnabled(false);
  engine.world().CreateObject("camera").AddComponent<engine::Camera>();

  auto backend = engine::HeadlessBackend::Create(kSmallView);
  // Taken before the move, because the unique_ptr is empty afterwards. The pointer is valid only
  // while the service keeps the back end alive.
  engine::HeadlessBackend* headless = backend.get();
  auto& graphics = engine.AddService<engine::Graphics>(engine, std::move(backend));
  EXPECT_EQ(graphics.RendererCount(), 1u);
  EXPECT_NE(graphics.MainCamera(), nullptr);
  engine.Step(0.016f);
  EXPECT_TRUE(Near(headless->ReadPixel(45, 80), kRed));
}

TEST(DrawOrder, OverlaysDrawOnTopInTheOrderAdded) {
  Scene scene;
  scene.AddSquare("sprite", kRed, {0.0f, 0.0f}, 1000);
  std::vector<int> calls;
  scene.graphics->AddOverlay([&calls](engine::RenderBackend& backend) {
    calls.push_back(1);
    // Overlay rectangles are in view pixels. This one spans x 40 to 50 and the next 44 to 46,
    // while the sprite starts at 37, so the pixels at 41, 45 and 38 each show a different layer.
    backend.FillRect({40.0f, 75.0f, 10.0f, 10.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
  });
  const int second = scene.graphics->AddOverlay([&calls](engine::RenderBackend& backend) {
    calls.push_back(2);
    backend.FillRect({44.0f, 79.0f, 2.0f, 2.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
  });
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(41, 76), kGreen));
  EXPECT_TRUE(Near(scene.Pixel(45, 80), kBlue));
  EXPECT_TRUE(Near(scene.Pixel(38, 80), kRed));
  scene.graphics->RemoveOverlay(second);
  scene.Frame();
  // Both overlays ran in the first frame and only the remaining one in the second.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

}  // namespace
