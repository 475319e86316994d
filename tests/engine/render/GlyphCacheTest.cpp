// Glyph by glyph: text put together from held glyphs measures and draws as the
// shaped string does (width, pixels, colour, alpha, on small atlas pages too), a
// readout changing its text makes no heap call once its glyphs are held, a glyph
// not held yet is rendered then kept (the cache dropping everything when full),
// and the frame notes the window compares still see a readout that changed.
#include "RenderTestSupport.h"

#include "engine/render/FrameNotes.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/TextCache.h"
#include "support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const TextSize& size) {
  return out << size.width << " x " << size.height;
}
}  // namespace engine

namespace {

using namespace render_test;

/// Every pixel of a headless view, row by row.
std::vector<engine::Rgba> Pixels(engine::HeadlessBackend& backend) {
  backend.Flush();
  const SDL_Surface* surface = backend.Surface();
  std::vector<engine::Rgba> pixels;
  pixels.reserve(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) pixels.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
  }
  return pixels;
}

struct Fonts {
  engine::Font regular{engine::Font::kDefaultRegularPath};
  engine::Font bold{engine::Font::kDefaultBoldPath};
};

/// A view of its own and a text cache, drawing one run per frame.
struct GlyphScene {
  explicit GlyphScene(engine::GlyphCacheOptions options = {})
      : backend(engine::HeadlessBackend::Create({420, 90})), cache({}, options) {}
  /// The pixels of a frame showing text at (7, 9), shaped as a whole or put together glyph by glyph.
  std::vector<engine::Rgba> Frame(const engine::Font& font, int size, std::string_view text, engine::Color color,
                                  bool composed) {
    backend->BeginFrame(engine::Color::Black());
    if (composed) {
      cache.Glyphs().Draw(*backend, font, size, text, {7.2f, 8.7f}, color);
    } else {
      cache.DrawRun(*backend, font, size, text, {7.2f, 8.7f}, color);
    }
    std::vector<engine::Rgba> pixels = Pixels(*backend);
    backend->Present();
    cache.EndFrame();
    return pixels;
  }
  std::unique_ptr<engine::HeadlessBackend> backend;
  engine::TextCache cache;
};

/// How many pixels differ by more than a rounding's worth, and the largest difference.
struct PixelDifference {
  int pixels = 0;
  int largest = 0;
};
PixelDifference Compare(const std::vector<engine::Rgba>& a, const std::vector<engine::Rgba>& b) {
  PixelDifference difference;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int d = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
    difference.largest = std::max(difference.largest, d);
    if (d > 2) ++difference.pixels;
  }
  return difference;
}

TEST(GlyphCache, ComposedTextMeasuresAndDrawsAsTheShapedText) {
  Fonts fonts;
  ASSERT_TRUE(fonts.regular.IsLoaded() && fonts.bold.IsLoaded());
  struct Case {
    const char* what;
    bool bold;
    int size;
    std::string_view text;
    engine::Color color;
  };
  constexpr engine::Color kWhite = engine::Color::White();
  constexpr engine::Color kGold{1.0f, 0.82f, 0.29f, 1.0f};
  const Case cases[] = {
      {"the depth readout", true, 36, "1234567890", kWhite},
      {"one digit", true, 36, "7", kWhite},
      {"a negative value", true, 36, "-42", kWhite},
      {"the bounty readout, gold", false, 30, "4711", kGold},
      {"translucent", false, 30, "250", {0.4f, 0.9f, 1.0f, 0.45f}},
      {"small letters and spaces", false, 12, "Depth 1200 m", kWhite},
      {"ink left of the pen", false, 24, "jj (j)", kWhite},
      {"capitals", true, 20, "LOCKED WAVE", {0.95f, 0.45f, 0.35f, 1.0f}},
      {"beyond ASCII", false, 24, "-3 \xC2\xB0" "C \xE2\x82\xAC", kWhite},
  };
  GlyphScene scene;
  for (const Case& c : cases) {
    const engine::Font& font = c.bold ? fonts.bold : fonts.regular;
    const engine::TextSize composed = scene.cache.Glyphs().Measure(font, c.size, c.text);
    EXPECT_EQ(composed, font.Measure(c.text, c.size)) << c.what;
    const std::vector<engine::Rgba> shaped = scene.Frame(font, c.size, c.text, c.color, false);
    const PixelDifference difference = Compare(scene.Frame(font, c.size, c.text, c.color, true), shaped);
    EXPECT_EQ(difference.pixels, 0) << c.what << ": largest difference " << difference.largest;
    EXPECT_FLOAT_EQ(scene.cache.Glyphs().Draw(*scene.backend, font, c.size, c.text, {0.0f, 0.0f}, c.color),
                    static_cast<float>(composed.width))
        << c.what << ": drawing advances by the measured width";
  }

  // Pages too small for more than a few glyphs: shelves and pages fill up, the
  // text draws the same.
  GlyphScene small({/*pageWidth=*/48, /*pageHeight=*/48, /*capacity=*/2048});
  const std::vector<engine::Rgba> shaped = small.Frame(fonts.bold, 36, "9081726354", engine::Color::White(), false);
  EXPECT_EQ(Compare(small.Frame(fonts.bold, 36, "9081726354", engine::Color::White(), true), shaped).pixels, 0);
  EXPECT_GE(small.cache.Glyphs().PageCount(), 4u);
}

TEST(GlyphCache, EmptyTextAndAFailedFont) {
  Fonts fonts;
  engine::GlyphCache glyphs;
  EXPECT_EQ(glyphs.Measure(fonts.regular, 20, ""), fonts.regular.Measure("", 20)) << "empty: a line's height";
  engine::Font missing("/nonexistent/font.ttf");
  EXPECT_EQ(glyphs.Measure(missing, 20, "12"), (engine::TextSize{}));
  auto backend = engine::HeadlessBackend::Create({40, 40});
  backend->BeginFrame(engine::Color::Black());
  EXPECT_EQ(glyphs.Draw(*backend, missing, 20, "12", {0.0f, 0.0f}, engine::Color::White()), 0.0f);
  EXPECT_EQ(backend->PendingDrawCalls(), 0u);
  EXPECT_EQ(glyphs.Draw(*backend, fonts.regular, 20, "1", {0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}),
            static_cast<float>(fonts.regular.Measure("1", 20).width))
      << "invisible text still takes its width";
  EXPECT_EQ(backend->PendingDrawCalls(), 0u) << "and draws nothing";
}

TEST(GlyphCache, AReadoutChangingTextMakesNoHeapCallOnceItsGlyphsAreHeld) {
  Fonts fonts;
  GlyphScene scene;
  engine::GlyphCache& glyphs = scene.cache.Glyphs();
  glyphs.Hold(fonts.bold, 36, "0123456789-");
  glyphs.Hold(fonts.regular, 30, "0123456789");
  const std::uint64_t renders = glyphs.RenderCount();
  char text[16];
  std::uint64_t calls = 0;
  // The first value is the longest, so the frame notes have grown to the longest frame.
  for (int value = -1000; value < 1200; value += 7) {
    const int length = std::snprintf(text, sizeof text, "%d", value);
    const std::string_view readout(text, static_cast<std::size_t>(length));
    const heap_count::Counts before = heap_count::Now();
    scene.backend->BeginFrame(engine::Color::Black());
    // Right-aligned at x = 400, as the mission readouts are.
    const float width = static_cast<float>(glyphs.Measure(fonts.bold, 36, readout).width);
    glyphs.Draw(*scene.backend, fonts.bold, 36, readout, {400.0f - width, 0.0f}, engine::Color::White());
    glyphs.Draw(*scene.backend, fonts.regular, 30, readout.substr(1), {0.0f, 45.0f}, {1.0f, 0.82f, 0.29f, 1.0f});
    scene.backend->Present();
    scene.cache.EndFrame();
    if (value > -1000) calls += (heap_count::Now() - before).Calls();
  }
  EXPECT_EQ(calls, 0u);
  EXPECT_EQ(glyphs.RenderCount(), renders) << "nothing rendered again";
}

TEST(GlyphCache, AGlyphNotHeldYetIsRenderedThenKept) {
  Fonts fonts;
  GlyphScene scene;
  engine::GlyphCache& glyphs = scene.cache.Glyphs();
  scene.Frame(fonts.regular, 30, "12", engine::Color::White(), true);
  EXPECT_EQ(glyphs.Size(), 2u);
  EXPECT_FALSE(glyphs.Holds(fonts.regular, 30, U'3'));
  EXPECT_FALSE(glyphs.Holds(fonts.bold, 30, U'1')) << "each font and size holds its own";

  const std::vector<engine::Rgba> shaped = scene.Frame(fonts.regular, 30, "123", engine::Color::White(), false);
  EXPECT_EQ(Compare(scene.Frame(fonts.regular, 30, "123", engine::Color::White(), true), shaped).pixels, 0)
      << "the new glyph drawn in its frame";
  EXPECT_TRUE(glyphs.Holds(fonts.regular, 30, U'3'));
  EXPECT_EQ(glyphs.RenderCount(), 3u);
  scene.Frame(fonts.regular, 30, "321", engine::Color::White(), true);
  scene.Frame(fonts.regular, 30, " 1 ", engine::Color::White(), true);
  EXPECT_EQ(glyphs.RenderCount(), 3u) << "kept; a space has nothing to render";
  EXPECT_EQ(glyphs.Size(), 4u);

  // A byte that starts no UTF-8 character is the replacement character's glyph.
  EXPECT_EQ(glyphs.Measure(fonts.regular, 30, "1\xFF"), glyphs.Measure(fonts.regular, 30, "1\xEF\xBF\xBD"));

  // Full: everything is dropped and the text is drawn from glyphs rendered again.
  GlyphScene full({512, 256, /*capacity=*/4});
  full.cache.Glyphs().Hold(fonts.regular, 30, "1234");
  const std::vector<engine::Rgba> shapedFive = full.Frame(fonts.regular, 30, "56", engine::Color::White(), false);
  EXPECT_EQ(Compare(full.Frame(fonts.regular, 30, "56", engine::Color::White(), true), shapedFive).pixels, 0);
  EXPECT_EQ(full.cache.Glyphs().Size(), 2u);
  EXPECT_FALSE(full.cache.Glyphs().Holds(fonts.regular, 30, U'1'));
  full.cache.Clear();
  EXPECT_EQ(full.cache.Glyphs().Size(), 0u) << "clearing the text cache drops the glyphs";
}

/// A back end that only notes its frames, as the window does to skip a frame
/// that would look as the one on screen.
class NotingBackend final : public engine::RenderBackend {
 public:
  engine::PixelSize LogicalSize() const override { return {200, 100}; }
  void BeginFrame(engine::Color clear) override {
    previous_.Swap(current_);
    current_.Begin(clear);
  }
  void DrawTexture(const engine::TexturePtr& texture, const engine::TextureDraw& draw) override {
    current_.AddCopy(texture, draw);
  }
  void FillRect(const engine::RectF& rect, engine::Color color) override { current_.AddFill(rect, color); }
  void Present() override {}
  bool Screenshot(const std::filesystem::path&) override { return false; }
  engine::Rgba ReadPixel(int, int) override { return {}; }
  engine::RenderStats Stats() const override { return {}; }
  bool SameAsPrevious() const { return current_.SameFrameAs(previous_); }

 private:
  engine::FrameNotes current_;
  engine::FrameNotes previous_;
};

TEST(GlyphCache, FrameNotesSeeAReadoutThatChanged) {
  Fonts fonts;
  NotingBackend backend;
  engine::GlyphCache glyphs;
  glyphs.Hold(fonts.bold, 36, "0123456789");
  const auto frame = [&](std::string_view readout, engine::Color color = engine::Color::White()) {
    backend.BeginFrame(engine::Color::Black());
    glyphs.Draw(backend, fonts.bold, 36, readout, {20.0f, 10.0f}, color);
    return backend.SameAsPrevious();
  };
  frame("120");
  EXPECT_TRUE(frame("120")) << "unchanged";
  EXPECT_FALSE(frame("121")) << "one digit changed";
  EXPECT_FALSE(frame("112")) << "the same digits in another order";
  EXPECT_FALSE(frame("1120")) << "one digit more";
  EXPECT_FALSE(frame("1120", {1.0f, 1.0f, 1.0f, 0.5f})) << "faded";
  EXPECT_TRUE(frame("1120", {1.0f, 1.0f, 1.0f, 0.5f}));
}

}  // namespace
