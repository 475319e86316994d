// Cost of one headless frame at the game's logical size (540 x 960, SDL's software
// renderer): 300 sprites of one texture; 300 sprites over a dozen textures drawn in
// interleaved order, opaque and translucent (blending is what the software renderer
// pays for); an empty frame (clear and present) as the floor; a frame of cached
// text. Every frame is read back (one pixel), since the headless back end draws a
// frame only when it is read; the Unread one shows what a frame costs when nothing
// reads it (everything but the pixel work). Times are in microseconds per frame
// (engine step included: the world's phases, sorting, drawing, present).
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSprites = 300;

engine::TexturePtr CheckerTexture(const std::string& name, engine::Rgba a, engine::Rgba b) {
  auto texture = std::make_shared<engine::Texture>(name, 16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) texture->SetPixel(x, y, ((x / 4 + y / 4) % 2 == 0) ? a : b);
  }
  return texture;
}

struct BenchScene {
  BenchScene() {
    graphics = &engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create());
    engine::GameObject& camera = engine.world().CreateObject("Camera");
    camera.SetTag("MainSceneCamera");
    camera.AddComponent<engine::Camera>();
  }
  /// Sprites of 16 texels at 32 per unit (half a unit, 48 pixels) spread over the
  /// view, with a few sorting orders, textures taken round-robin from sprites.
  void AddSprites(const std::vector<engine::SpritePtr>& sprites) {
    engine::Random random(7);
    for (int i = 0; i < kSprites; ++i) {
      engine::GameObject& object = engine.world().CreateObject("sprite");
      object.transform().SetPosition({random.Range(-2.6f, 2.6f), random.Range(-4.8f, 4.8f), 0.0f});
      auto& renderer = object.AddComponent<engine::SpriteRenderer>();
      renderer.SetSprite(sprites[static_cast<std::size_t>(i) % sprites.size()]);
      renderer.SetSortingOrder(i % 4);
      if (i % 5 == 0) renderer.SetColor({1.0f, 0.8f, 0.8f, 0.9f});
    }
  }
  engine::Engine engine;
  engine::Graphics* graphics = nullptr;
};

enum class FrameUse { Unread, Read };

void RunFrames(benchmark::State& state, BenchScene& scene, FrameUse use = FrameUse::Read) {
  engine::RenderBackend& backend = scene.graphics->Backend();
  const auto frame = [&] {
    scene.engine.Step(1.0f / 60.0f);
    if (use == FrameUse::Read) benchmark::DoNotOptimize(backend.ReadPixel(0, 0));
  };
  frame();  // first uploads out of the timing
  for (auto _ : state) frame();
  state.SetItemsProcessed(state.iterations());  // items/s: frames per second
}

void BM_HeadlessFrame300Sprites(benchmark::State& state) {
  BenchScene scene;
  scene.AddSprites({engine::MakeSprite("block", CheckerTexture("block", {200, 120, 60, 255}, {90, 50, 20, 255}),
                                       32.0f)});
  RunFrames(state, scene);
}
BENCHMARK(BM_HeadlessFrame300Sprites)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame300SpritesUnread(benchmark::State& state) {
  BenchScene scene;
  scene.AddSprites({engine::MakeSprite("block", CheckerTexture("block", {200, 120, 60, 255}, {90, 50, 20, 255}),
                                       32.0f)});
  RunFrames(state, scene, FrameUse::Unread);
}
BENCHMARK(BM_HeadlessFrame300SpritesUnread)->Unit(benchmark::kMicrosecond);

/// A dozen textures; translucent ones have every other checker square at alpha 200.
std::vector<engine::SpritePtr> MixedSprites(bool translucent) {
  std::vector<engine::SpritePtr> sprites;
  for (int i = 0; i < 12; ++i) {
    const auto shade = static_cast<std::uint8_t>(40 + i * 17);
    const std::string name = "mineral_" + std::to_string(i);
    const engine::Rgba second{20, shade, 120, static_cast<std::uint8_t>(translucent ? 200 : 255)};
    sprites.push_back(engine::MakeSprite(name, CheckerTexture(name, {shade, 200, 90, 255}, second), 32.0f));
  }
  return sprites;
}

void BM_HeadlessFrame300SpritesMixedTextures(benchmark::State& state) {
  BenchScene scene;
  scene.AddSprites(MixedSprites(false));
  RunFrames(state, scene);
}
BENCHMARK(BM_HeadlessFrame300SpritesMixedTextures)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame300SpritesMixedTranslucentTextures(benchmark::State& state) {
  BenchScene scene;
  scene.AddSprites(MixedSprites(true));
  RunFrames(state, scene);
}
BENCHMARK(BM_HeadlessFrame300SpritesMixedTranslucentTextures)->Unit(benchmark::kMicrosecond);

void BM_HeadlessEmptyFrame(benchmark::State& state) {
  BenchScene scene;
  RunFrames(state, scene);
}
BENCHMARK(BM_HeadlessEmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameTwentyCachedStrings(benchmark::State& state) {
  BenchScene scene;
  engine::Graphics& graphics = *scene.graphics;
  graphics.AddOverlay([&graphics](engine::RenderBackend& backend) {
    for (int i = 0; i < 20; ++i) {
      graphics.Text().Draw(backend, graphics.RegularFont(), 22, "Depth " + std::to_string(i * 100) + " m",
                           {270.0f, 40.0f + 44.0f * static_cast<float>(i)}, engine::Color::White(),
                           engine::TextAlign::Center);
    }
  });
  RunFrames(state, scene);
}
BENCHMARK(BM_HeadlessFrameTwentyCachedStrings)->Unit(benchmark::kMicrosecond);

}  // namespace
