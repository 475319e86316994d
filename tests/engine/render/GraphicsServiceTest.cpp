// The Graphics service around the frame: SDL events pumped at the frame's start
// and handed to handlers (a quit becomes a quit request), a service without a back
// end that draws nothing and does not crash, teardown; and renderer bounds.
#include "RenderTestSupport.h"

#include "engine/log/Log.h"
#include "engine/render/SdlHandles.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace render_test;
using engine::Vector2;

// Runs real engine frames against a Graphics service, and also queries renderer bounds without
// drawing. Where a Scene is used, it gives its headless back end to the service and keeps raw
// pointers to both, so a step of the engine pumps SDL's queue, calls the handlers and draws. The
// tests then read back recorded events, counters and log entries.
TEST(GraphicsService, PumpsEventsToHandlersAndForwardsQuit) {
  engine::sdl::SubsystemLease events(SDL_INIT_EVENTS);
  ASSERT_TRUE(events.Ok()) << SDL_GetError();
  // SDL's queue is shared by the whole process, so events left over from earlier would reach the
  // handler and break the exact comparisons below.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Scene scene;
  std::vector<Uint32> seen;
  const int handler = scene.backend->AddEventHandler([&seen](const SDL_Event& event) { seen.push_back(event.type); });

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  // SDL copies the event into its queue, which is why the same key can be pushed again later.
  SDL_PushEvent(&key);
  scene.Frame();
  EXPECT_EQ(seen, std::vector<Uint32>{SDL_KEYDOWN});
  EXPECT_FALSE(scene.engine.QuitRequested());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  scene.Frame();
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_QUIT})) << "the back end's own events are passed on too";
  EXPECT_TRUE(scene.engine.QuitRequested());

  // Two events are recorded by now; the third push must leave the count at 2.
  scene.backend->RemoveEventHandler(handler);
  SDL_PushEvent(&key);
  scene.Frame();
  EXPECT_EQ(seen.size(), 2u);
}

TEST(SpriteRenderer, WorldBounds) {
  struct Case {
    const char* what;
    engine::MaterialKind material;
    Vector2 pivot;
    engine::Vector3 scale;
    float rotation;
    Vector2 min, max;
  };
  // Position (10, 20); the sprite is 32 x 16 texels at 16 per unit: 2 x 1 units;
  // the rectangle materials have Size() 4 x 2.
  using engine::MaterialKind;
  // The mirrored case runs from the pivot at x 10 by 2 * -2 = -4 to x 6, and the bounds still come
  // out ordered. The quarter turn swaps the half extents 1 and 0.5. The ground ignores its
  // sprite's pivot and stays centred: 2 * 2 = 4 tall, so y 18 to 22.
  const Case cases[] = {
      {"centred sprite", MaterialKind::Sprite, {0.5f, 0.5f}, {1, 1, 1}, 0.0f, {9.0f, 19.5f}, {11.0f, 20.5f}},
      {"bottom-left pivot", MaterialKind::Sprite, {0.0f, 0.0f}, {1, 1, 1}, 0.0f, {10.0f, 20.0f}, {12.0f, 21.0f}},
      {"scaled, mirrored", MaterialKind::Sprite, {0.0f, 0.0f}, {-2, 3, 1}, 0.0f, {6.0f, 20.0f}, {10.0f, 23.0f}},
      {"turned a quarter", MaterialKind::Sprite, {0.5f, 0.5f}, {1, 1, 1}, 90.0f, {9.5f, 19.0f}, {10.5f, 21.0f}},
      {"ground", MaterialKind::ScrollingGround, {0.0f, 0.0f}, {1, 2, 1}, 0.0f, {8.0f, 18.0f}, {12.0f, 22.0f}},
      {"background", MaterialKind::Background, {0.0f, 0.0f}, {0.5f, 1, 1}, 0.0f, {9.0f, 19.0f}, {11.0f, 21.0f}},
  };
  engine::Engine engine;
  auto& renderer = engine.world().CreateObject("r").AddComponent<engine::SpriteRenderer>();
  renderer.transform().SetPosition({10.0f, 20.0f, 0.0f});
  renderer.SetSize({4.0f, 2.0f});
  for (const Case& c : cases) {
    // One renderer serves all the cases, so each pass must set everything a case varies.
    renderer.SetSprite(engine::MakeSprite("s", SolidTexture("s", 32, 16, kRed), 16.0f, c.pivot));
    renderer.SetMaterial(c.material);
    renderer.transform().SetLocalScale(c.scale);
    renderer.transform().SetRotation(c.rotation);
    Vector2 min, max;
    renderer.WorldBounds(min, max);
    EXPECT_NEAR(min.x, c.min.x, 1e-4f) << c.what;
    EXPECT_NEAR(min.y, c.min.y, 1e-4f) << c.what;
    EXPECT_NEAR(max.x, c.max.x, 1e-4f) << c.what;
    EXPECT_NEAR(max.y, c.max.y, 1e-4f) << c.what;
  }
  // The last case left Background, which takes its size from SetSize; as a Sprite without a sprite
  // the size is zero, although 4 x 2 is still set.
  renderer.SetMaterial(engine::MaterialKind::Sprite);
  renderer.SetSprite(nullptr);
  EXPECT_EQ(renderer.Size(), Vector2{});
}

TEST(GraphicsService, WithoutABackEndNothingIsDrawnAndNothingBreaks) {
  // Must exist before the service is added, since that is when the error is logged.
  engine::LogCapture capture;
  engine::Engine engine;
  auto& graphics = engine.AddService<engine::Graphics>(engine, nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "without a render back end"));
  engine.world().CreateObject("r").AddComponent<engine::SpriteRenderer>().SetSprite(
      engine::MakeSprite("s", SolidTexture("s", 4, 4, kRed)));
  engine.Run(2, 0.016f);
  EXPECT_FALSE(graphics.HasBackend());
  EXPECT_EQ(graphics.LogicalSize(), engine::kDefaultLogicalSize);
  EXPECT_EQ(graphics.RendererCount(), 1u);
}

TEST(GraphicsService, TeardownWithLiveRenderersAndText) {
  // Renderers unregister while the world goes, before the service; text textures
  // go before the back end. ASan checks the order.
  Scene scene;
  for (int i = 0; i < 10; ++i) scene.AddSquare("square", kRed, {0.0f, static_cast<float>(i)});
  scene.graphics->AddOverlay([&scene](engine::RenderBackend& backend) {
    scene.graphics->Text().Draw(backend, scene.graphics->RegularFont(), 12, "Depth", {1.0f, 1.0f},
                                engine::Color::White());
  });
  // The overlay runs only within a frame, so this is what draws text before the scene is torn down
  // at the end of the test.
  scene.Frame();
  EXPECT_EQ(scene.graphics->FrameCount(), 1u);
  EXPECT_EQ(scene.backend->Stats().frames, 1u);
  EXPECT_GE(scene.backend->Stats().drawCalls, 2u);
}

}  // namespace
