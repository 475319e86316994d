// A label that composes its glyphs (a readout) looks as the same label drawn
// from shaped strings, whatever its alignment, colour tags and fading; it
// measures as it draws; and while its text changes every frame it makes no heap
// call and adds nothing to the text cache once its glyphs are held.
#include "UiTestSupport.h"

#include "support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace ui_test;

std::vector<engine::Rgba> Frame(UiScene& scene) {
  scene.Frame();
  scene.backend->Flush();
  const SDL_Surface* surface = scene.backend->Surface();
  const auto* first = static_cast<const engine::Rgba*>(surface->pixels);
  return {first, first + static_cast<std::ptrdiff_t>(surface->w) * surface->h};
}

TEST(ComposedLabel, LooksAndMeasuresAsTheShapedLabel) {
  struct Case {
    const char* what;
    std::string_view text;
    engine::TextAlign align;
    bool bold;
    engine::Color color;
  };
  const Case cases[] = {
      {"the depth, right-aligned", "1284", engine::TextAlign::Right, true, engine::Color::White()},
      {"the bounty, gold", "<color=#FFD24A>250</color>", engine::TextAlign::Right, false, engine::Color::White()},
      {"a coloured part, centred", "x<color=#FF4020>2</color> 17 m", engine::TextAlign::Center, false,
       kGreenColor},
      {"two lines, faded", "-40\n1093", engine::TextAlign::Left, true, {1.0f, 1.0f, 1.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    UiScene scene;
    engine::Canvas& canvas = scene.AddCanvas("Mission");
    auto& label = scene.AddObject(canvas.gameObject(), "Readout", {100, 80, 800, 300}).AddComponent<engine::Label>();
    label.SetFontSize(72.0f);
    label.SetBold(c.bold);
    label.SetAlignment(c.align);
    label.SetColor(c.color);
    label.SetText(c.text);
    const std::vector<engine::Rgba> shaped = Frame(scene);
    const engine::TextSize shapedSize = label.Measure(*scene.graphics, 0.5f);

    label.SetComposeGlyphs(true);
    const std::vector<engine::Rgba> composed = Frame(scene);
    EXPECT_EQ(label.Measure(*scene.graphics, 0.5f), shapedSize) << c.what;
    int differing = 0;
    for (std::size_t i = 0; i < shaped.size(); ++i) {
      if (!Near(composed[i], shaped[i], 2)) ++differing;
    }
    EXPECT_EQ(differing, 0) << c.what;
  }
}

TEST(ComposedLabel, AChangingReadoutMakesNoHeapCallOnceItsGlyphsAreHeld) {
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Mission");
  auto& label = scene.AddObject(canvas.gameObject(), "Depth", {600, 85, 440, 90}).AddComponent<engine::Label>();
  label.SetFontSize(72.0f);
  label.SetBold(true);
  label.SetAlignment(engine::TextAlign::Right);
  label.SetComposeGlyphs(true);
  label.SetText("-1234567890");
  scene.Frame();  // every digit seen once, the label's storage at its longest
  const std::size_t entries = scene.graphics->Text().Size();
  const std::uint64_t renders = scene.graphics->Text().Glyphs().RenderCount();

  char text[16];
  const heap_count::Counts before = heap_count::Now();
  for (int depth = 0; depth < 600; depth += 3) {
    const int length = std::snprintf(text, sizeof text, "%d", depth);
    label.SetText(std::string_view(text, static_cast<std::size_t>(length)));
    scene.Frame();
  }
  EXPECT_EQ((heap_count::Now() - before).Calls(), 0u);
  EXPECT_EQ(scene.graphics->Text().Size(), entries) << "no string cached for the readout";
  EXPECT_EQ(scene.graphics->Text().Glyphs().RenderCount(), renders);

  // The right edge stays put as the number grows: the ink ends where the shaped
  // text's box ends, at the rectangle's right edge (x = 520).
  label.SetText("8");
  scene.Frame();
  int right = 0;
  for (int x = 440; x < 540; ++x) {
    for (int y = 40; y < 90; ++y) {
      if (scene.Pixel(x, y).r > 64) right = std::max(right, x);
    }
  }
  EXPECT_NEAR(right, 519, 3);
}

}  // namespace
