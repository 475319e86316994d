// Cost of the interface on a headless 540 x 960 frame (SDL's software renderer): a
// hangar-like canvas — a nine-slice panel, 6 buttons with rich-text labels (value
// and coloured price), 4 icons and a filled heat bar — drawn each frame (read back,
// since the headless back end draws a frame only when it is read); the same with
// every label's text changing each frame (parse, measure and rasterise again); an
// empty frame as the floor; the same canvas drawn into a back end that draws
// nothing (the facility's own cost: walking, layout, text cache look-ups; the
// headless frames above are almost all SDL's software blending); a hit test
// across the canvas; parsing one price label (and again into the value that held
// it, as a label does). Times per frame or per call include the engine step where
// a frame is run.
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

engine::SpritePtr SolidSprite(const std::string& name, int size, engine::Rgba color) {
  auto texture = std::make_shared<engine::Texture>(name, size, size);
  texture->Fill(color);
  return engine::MakeSprite(name, texture);
}

engine::GameObject& Pinned(engine::World& world, engine::GameObject& parent, const std::string& name,
                           engine::Vector2 topLeft, engine::Vector2 size) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<engine::UiRect>().SetPinned({0.0f, 1.0f}, size, {topLeft.x, -topLeft.y});
  return object;
}

std::string PriceText(int price, bool affordable) {
  return std::string(affordable ? "<color=#D5B85A>" : "<color=#BA1A1B>") + std::to_string(price) + "</color>";
}

struct HangarScene {
  HangarScene() {
    engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create());
    engine.AddService<engine::UiSystem>(engine);
    engine::World& world = engine.world();
    engine::GameObject& root = world.CreateObject("Hangar");
    root.AddComponent<engine::Canvas>();

    // The upgrade panel: a nine-slice frame.
    auto frame = std::make_shared<engine::Texture>("panel_frame", 24, 24);
    frame->Fill({40, 60, 90, 230});
    for (int i = 0; i < 24; ++i) {
      for (int edge : {0, 1, 22, 23}) {
        frame->SetPixel(i, edge, {200, 200, 220, 255});
        frame->SetPixel(edge, i, {200, 200, 220, 255});
      }
    }
    engine::GameObject& panel = Pinned(world, root, "UpgradePanel", {60, 900}, {960, 900});
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.SetSprite(engine::MakeSprite("panel_frame", frame));
    panelImage.SetType(engine::ImageType::Sliced);
    panelImage.SetSliceBorder({8, 8, 8, 8});

    // Six buttons, each with a value label and a price label.
    const engine::SpritePtr buttonSprite = SolidSprite("button", 8, {70, 130, 180, 255});
    for (int i = 0; i < 6; ++i) {
      engine::GameObject& object =
          Pinned(world, panel, "Button" + std::to_string(i), {40.0f + 450.0f * (i % 2), 60.0f + 270.0f * (i / 2)},
                 {420, 230});
      object.AddComponent<engine::Image>().SetSprite(buttonSprite);
      auto& button = object.AddComponent<engine::Button>();
      button.SetInteractable(i % 3 != 2);
      engine::GameObject& value = Pinned(world, object, "Value", {20, 20}, {380, 90});
      auto& valueLabel = value.AddComponent<engine::Label>();
      valueLabel.SetFontSize(56);
      engine::GameObject& cost = Pinned(world, object, "Cost", {20, 120}, {380, 90});
      auto& costLabel = cost.AddComponent<engine::Label>();
      costLabel.SetFontSize(56);
      costLabel.SetBold(true);
      costLabel.SetAlignment(engine::TextAlign::Right);
      labels.push_back(&valueLabel);
      labels.push_back(&costLabel);
    }
    SetTexts(0);

    // Four icons and the heat bar.
    for (int i = 0; i < 4; ++i) {
      auto& icon = Pinned(world, root, "Icon" + std::to_string(i), {80.0f + 240.0f * i, 200}, {160, 160})
                       .AddComponent<engine::Image>();
      icon.SetSprite(SolidSprite("icon" + std::to_string(i), 16, {255, static_cast<std::uint8_t>(60 * i), 80, 255}));
      icon.SetPreserveAspect(true);
    }
    auto& bar = Pinned(world, root, "HeatBar", {80, 1880}, {920, 60}).AddComponent<engine::Image>();
    bar.SetSprite(SolidSprite("heat", 4, {255, 120, 0, 255}));
    bar.SetType(engine::ImageType::Filled);
    bar.SetFillAmount(0.6f);
  }

  void SetTexts(int round) {
    for (std::size_t i = 0; i < labels.size(); i += 2) {
      labels[i]->SetText(std::to_string(1.5 + static_cast<double>(round % 100) * 0.25).substr(0, 4));
      labels[i + 1]->SetText(PriceText(250 + round + static_cast<int>(i) * 10, i % 4 == 0));
    }
  }

  engine::Engine engine;
  std::vector<engine::Label*> labels;
};

/// One frame, drawn: the engine step, then a pixel read so the frame is drawn.
void DrawnFrame(engine::Engine& engine) {
  engine.Step(1.0f / 60.0f);
  benchmark::DoNotOptimize(engine.GetService<engine::Graphics>().Backend().ReadPixel(0, 0));
}

void BM_UiHangarFrame(benchmark::State& state) {
  HangarScene scene;
  DrawnFrame(scene.engine);  // first uploads and text renders out of the timing
  for (auto _ : state) DrawnFrame(scene.engine);
  state.SetItemsProcessed(state.iterations());  // items/s: frames per second
}
BENCHMARK(BM_UiHangarFrame)->Unit(benchmark::kMicrosecond);

void BM_UiHangarFrameTextsChanging(benchmark::State& state) {
  HangarScene scene;
  DrawnFrame(scene.engine);
  int round = 1;
  for (auto _ : state) {
    scene.SetTexts(round++);
    DrawnFrame(scene.engine);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiHangarFrameTextsChanging)->Unit(benchmark::kMicrosecond);

void BM_UiEmptyFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create());
  engine.AddService<engine::UiSystem>(engine);
  DrawnFrame(engine);
  for (auto _ : state) DrawnFrame(engine);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiEmptyFrame)->Unit(benchmark::kMicrosecond);

/// Counts what it is asked to draw and draws nothing.
class NullBackend final : public engine::RenderBackend {
 public:
  engine::PixelSize LogicalSize() const override { return engine::kDefaultLogicalSize; }
  void BeginFrame(engine::Color) override {}
  void DrawTexture(const engine::TexturePtr&, const engine::TextureDraw&) override { ++draws; }
  void FillRect(const engine::RectF&, engine::Color) override { ++draws; }
  void Present() override {}
  bool Screenshot(const std::filesystem::path&) override { return false; }
  engine::Rgba ReadPixel(int, int) override { return {}; }
  engine::RenderStats Stats() const override { return {}; }
  std::size_t draws = 0;
};

void BM_UiHangarDrawOnly(benchmark::State& state) {
  HangarScene scene;
  scene.engine.Step(1.0f / 60.0f);  // texts rendered into the cache
  auto& ui = scene.engine.GetService<engine::UiSystem>();
  NullBackend backend;
  for (auto _ : state) ui.Draw(backend);
  state.counters["draws_per_frame"] =
      benchmark::Counter(static_cast<double>(backend.draws) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UiHangarDrawOnly)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
  HangarScene scene;
  auto& ui = scene.engine.GetService<engine::UiSystem>();
  const engine::Vector2 points[] = {{150.0f, 500.0f}, {400.0f, 700.0f}, {20.0f, 20.0f}};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ui.HitTest(points[i++ % 3]));
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

void BM_RichTextParsePrice(benchmark::State& state) {
  const std::string text = "Cost " + PriceText(1250, false) + "\n<color=#0B6623>MAX</color>";
  for (auto _ : state) benchmark::DoNotOptimize(engine::RichText::Parse(text));
}
BENCHMARK(BM_RichTextParsePrice);

/// Parsing into the value that held the text before, as a Label does.
void BM_RichTextAssignPrice(benchmark::State& state) {
  const std::string text = "Cost " + PriceText(1250, false) + "\n<color=#0B6623>MAX</color>";
  engine::RichText parsed;
  for (auto _ : state) {
    parsed.Assign(text);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_RichTextAssignPrice);

}  // namespace
