// Text: measuring and drawing runs and blocks with DejaVu Sans, alignment, the
// cache of rendered strings (reuse, alpha without re-rendering, idle eviction,
// capacity, what an entry keeps, drawing what is held without a heap call), a
// font read once (a new size opens without its file), and a missing font that
// logs its path and draws nothing.
#include "RenderTestSupport.h"

#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextCache.h"
#include "support/CountingAllocator.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

namespace {

using namespace render_test;
using engine::TextAlign;
using engine::TextVerticalAlign;

// The start values are the wrong way round on purpose: the first pixel found replaces all four
// through min and max, and until then right is less than left, which means empty. A single pixel
// at (5, 7) gives left and right 5, which is not empty.
struct InkBox {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
  bool Empty() const { return right < left; }
};

/// The box around every pixel that is not black.
InkBox Ink(engine::HeadlessBackend& backend) {
  InkBox box;
  const engine::PixelSize size = backend.LogicalSize();
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const engine::Rgba pixel = backend.ReadPixel(x, y);
      // Alpha is not looked at, so the opaque black background counts as no ink, while even the
      // faintest edge pixel of a glyph counts.
      if (pixel.r == 0 && pixel.g == 0 && pixel.b == 0) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

// Font, cache and back end for drawing one text per frame on a black 200 by 120 picture. The tests
// also use the members directly when they need several texts in one frame.
struct TextScene {
  TextScene() : backend(engine::HeadlessBackend::Create({200, 120})) {}
  // Runs a whole frame: the clear removes the text drawn before, so a later Ink() sees this one
  // alone, and the cache's EndFrame() comes last, after the entry has been used in this frame.
  void Draw(std::string_view text, engine::Vector2 at, TextAlign align = TextAlign::Left,
            TextVerticalAlign vertical = TextVerticalAlign::Top, engine::Color color = engine::Color::White()) {
    backend->BeginFrame(engine::Color::Black());
    cache.Draw(*backend, font, 20, text, at, color, align, vertical);
    backend->Present();
    cache.EndFrame();
  }
  engine::Font font{engine::Font::kDefaultRegularPath};
  engine::TextCache cache;
  std::unique_ptr<engine::HeadlessBackend> backend;
};

TEST(Text, MeasuresRunsAndBlocks) {
  engine::Font font(engine::Font::kDefaultRegularPath);
  ASSERT_TRUE(font.IsLoaded()) << font.Error();
  const engine::TextSize one = font.Measure("Depth", 20);
  EXPECT_GT(one.width, 20);
  EXPECT_EQ(one.height, font.LineHeight(20));
  EXPECT_GE(one.height, 20);
  // Two pixels are allowed, since the join between the two words and rounding can shift the total
  // slightly.
  EXPECT_NEAR(font.Measure("DepthDepth", 20).width, 2 * one.width, 2) << "twice the text, twice the width";
  // Twice the size should be about twice the width; one and a half times leaves room for rounding
  // and hinting.
  EXPECT_GT(font.Measure("Depth", 40).width, one.width * 3 / 2);
  // Empty text has no width but keeps the height of a line.
  EXPECT_EQ(font.Measure("", 20), (engine::TextSize{0, font.LineHeight(20)}));

  engine::Font bold(engine::Font::kDefaultBoldPath);
  ASSERT_TRUE(bold.IsLoaded()) << bold.Error();
  EXPECT_GT(bold.Measure("Depth", 20).width, one.width) << "bold is wider";

  engine::TextCache cache;
  const engine::TextSize block = cache.Measure(font, 20, "Depth\nDepth 1200 m");
  EXPECT_EQ(block.width, font.Measure("Depth 1200 m", 20).width) << "the widest line";
  // Each line break adds a line skip and the last line adds its own height, so two lines are one
  // skip plus one height.
  EXPECT_EQ(block.height, font.LineSkip(20) + font.LineHeight(20));
  EXPECT_EQ(cache.MeasureRun(font, 20, "Depth"), one);
}

TEST(Text, DrawsWithinItsMeasuredBoxAtEachAlignment) {
  TextScene scene;
  // The expected boxes are derived from this size around the anchor (100, 60). A text 60 wide and
  // 24 high, for example, would start at (70, 48) when centred and at (40, 36) at the bottom
  // right.
  const engine::TextSize size = scene.font.Measure("Bounty", 20);
  struct Case {
    const char* what;
    TextAlign align;
    TextVerticalAlign vertical;
    int expectLeft, expectTop;  // where the measured box should start
  };
  const Case cases[] = {
      {"top left", TextAlign::Left, TextVerticalAlign::Top, 100, 60},
      {"centred", TextAlign::Center, TextVerticalAlign::Middle, 100 - size.width / 2, 60 - size.height / 2},
      {"bottom right", TextAlign::Right, TextVerticalAlign::Bottom, 100 - size.width, 60 - size.height},
  };
  for (const Case& c : cases) {
    scene.Draw("Bounty", {100.0f, 60.0f}, c.align, c.vertical);
    const InkBox ink = Ink(*scene.backend);
    // Stops here, because an empty box still holds INT_MAX and INT_MIN and the checks below would
    // only report those.
    ASSERT_FALSE(ink.Empty()) << c.what;
    // Glyphs sit inside their advance box, give or take a bearing.
    EXPECT_GE(ink.left, c.expectLeft - 2) << c.what;
    EXPECT_LE(ink.left, c.expectLeft + 3) << c.what;
    EXPECT_LE(ink.right, c.expectLeft + size.width + 1) << c.what;
    // The last glyph's ink may end a few pixels before its advance does, so the right edge is
    // given more room inwards than outwards.
    EXPECT_GE(ink.right, c.expectLeft + size.width - 4) << c.what;
    EXPECT_GE(ink.top, c.expectTop) << c.what;
    EXPECT_LE(ink.bottom, c.expectTop + size.height) << c.what;
  }
}

TEST(Text, RunsCarryTheirColourAndAdvance) {
  TextScene scene;
  scene.backend->BeginFrame(engine::Color::Black());
  // The returned advance is where the next run starts; that is how differently coloured runs are
  // joined into one line.
  const float advance = scene.cache.DrawRun(*scene.backend, scene.font, 20, "II", {10.0f, 10.0f}, {1, 0, 0, 1});
  scene.cache.DrawRun(*scene.backend, scene.font, 20, "II", {10.0f + advance, 10.0f}, {0, 0, 1, 1});
  EXPECT_FLOAT_EQ(advance, static_cast<float>(scene.font.Measure("II", 20).width));
  int red = 0, blue = 0, mixed = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      const engine::Rgba pixel = scene.backend->ReadPixel(x, y);
      // A pixel on the wrong side adds 1000 instead of 1, so a total between 1 and 999 means that
      // the colour was found and that no pixel of it was misplaced. Blue is counted the same way
      // on the other side of the border.
      if (pixel.r > 200 && pixel.b == 0) red += x < 10 + advance ? 1 : 1000;
      if (pixel.b > 200 && pixel.r == 0) blue += x >= 10 + advance ? 1 : 1000;
      // Any pixel with both colours in it would mean that the two runs overlap.
      if (pixel.r > 0 && pixel.b > 0) ++mixed;
    }
  }
  EXPECT_GT(red, 0);
  EXPECT_LT(red, 1000) << "red only in the first run";
  EXPECT_GT(blue, 0);
  EXPECT_LT(blue, 1000) << "blue only after the first run's advance";
  EXPECT_EQ(mixed, 0);
}

TEST(Text, CacheReusesRenderedStrings) {
  TextScene scene;
  for (int frame = 0; frame < 3; ++frame) scene.Draw("Mission 3", {0.0f, 0.0f});
  EXPECT_EQ(scene.cache.RenderCount(), 1u) << "rendered once, drawn three times";
  // Same text, size and colour as before except for alpha, so the entry already held must serve.
  scene.Draw("Mission 3", {0.0f, 0.0f}, TextAlign::Left, TextVerticalAlign::Top, {1.0f, 1.0f, 1.0f, 0.3f});
  EXPECT_EQ(scene.cache.RenderCount(), 1u) << "alpha is applied when drawing";
  scene.Draw("Mission 3", {0.0f, 0.0f}, TextAlign::Left, TextVerticalAlign::Top, {1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(scene.cache.RenderCount(), 2u) << "another colour is another entry";
  scene.Draw("Mission 4", {0.0f, 0.0f});
  EXPECT_EQ(scene.cache.RenderCount(), 3u);
  // The three entries are "Mission 3" in white, "Mission 3" in red and "Mission 4" in white; the
  // faded draw added none.
  EXPECT_EQ(scene.cache.Size(), 3u);
}

TEST(Text, CacheDropsIdleAndLeastRecentlyUsedEntries) {
  engine::Font font(engine::Font::kDefaultRegularPath);
  // Small limits, so that both ways of dropping an entry can be reached in a few calls.
  engine::TextCache cache({/*capacity=*/3, /*maxIdleFrames=*/2});
  cache.Get(font, 16, "kept", engine::Color::White());
  cache.Get(font, 16, "idle", engine::Color::White());
  // "kept" is asked for again after each EndFrame(), which restarts its idle time. "idle" is never
  // asked for again and passes the limit of two frames within these three.
  for (int frame = 0; frame < 3; ++frame) {
    cache.EndFrame();
    cache.Get(font, 16, "kept", engine::Color::White());
  }
  EXPECT_EQ(cache.Size(), 1u) << "'idle' went after two unused frames";

  cache.Get(font, 16, "a", engine::Color::White());
  // Using "kept" again after "a" makes "a" the oldest. Without this call "kept" would be the one
  // to go when "c" comes in.
  cache.Get(font, 16, "kept", engine::Color::White());
  cache.Get(font, 16, "b", engine::Color::White());
  cache.Get(font, 16, "c", engine::Color::White());  // over capacity: "a" was used least recently
  EXPECT_EQ(cache.Size(), 3u);
  const std::uint64_t renders = cache.RenderCount();
  // "kept" has to be checked before "a": asking for "a" puts it back into a full cache, and "kept"
  // would then be the least recently used and be pushed out.
  cache.Get(font, 16, "kept", engine::Color::White());
  EXPECT_EQ(cache.RenderCount(), renders);
  cache.Get(font, 16, "a", engine::Color::White());
  EXPECT_EQ(cache.RenderCount(), renders + 1) << "'a' was evicted and is rendered again";
}

TEST(Text, AnEntryKeepsItsLinesWidthsAndSize) {
  engine::Font font(engine::Font::kDefaultRegularPath);
  engine::TextCache cache;
  // Two line breaks in a row make three lines, the middle one empty. It still takes up its line
  // skip, so the block is two skips and one line height tall.
  const engine::CachedText& block = cache.Block(font, 20, "Depth\n\n1200 m", engine::Color::White());
  ASSERT_EQ(block.lines.size(), 3u);
  EXPECT_EQ(block.lines[0].width, font.Measure("Depth", 20).width);
  ASSERT_TRUE(block.lines[0].texture);
  EXPECT_EQ(block.lines[0].texture->Height(), font.LineHeight(20));
  EXPECT_FALSE(block.lines[1].texture) << "an empty line has nothing to draw";
  EXPECT_EQ(block.lines[2].width, font.Measure("1200 m", 20).width);
  EXPECT_EQ(block.size, (engine::TextSize{font.Measure("1200 m", 20).width,
                                          2 * font.LineSkip(20) + font.LineHeight(20)}));
  // Three lines but two renders, because the empty one needs no texture.
  EXPECT_EQ(cache.RenderCount(), 2u) << "one render per line with text";
  EXPECT_EQ(cache.Measure(font, 20, "Depth\n\n1200 m"), block.size) << "measured from the entry";

  // The width and height of a run's entry are those the font itself measures.
  const engine::CachedText& run = cache.Run(font, 20, "Depth", engine::Color::White());
  EXPECT_EQ(run.size, font.Measure("Depth", 20));
  cache.Block(font, 20, "Depth", engine::Color::White());
  // The two entries are the three-line block from above and "Depth"; asking for "Depth" as a block
  // found the run's entry.
  EXPECT_EQ(cache.Size(), 2u) << "a text without a line break is one entry as a run and as a block";
  const engine::CachedText& asRun = cache.Run(font, 20, "a\nb", engine::Color::White());
  EXPECT_EQ(asRun.lines.size(), 1u) << "a run is one line, line break or not";
  EXPECT_EQ(cache.Size(), 3u);

  EXPECT_TRUE(cache.Run(font, 20, "", engine::Color::White()).lines.empty());
  // Although no entry is made, the result still carries the height of a line, as the font's own
  // measure of empty text does.
  EXPECT_EQ(cache.Run(font, 20, "", engine::Color::White()).size, font.Measure("", 20));
  EXPECT_EQ(cache.Size(), 3u) << "empty text makes no entry";
}

TEST(Text, DrawingHeldTextMakesNoHeapCall) {
  TextScene scene;
  // One frame with a centred two-line block and two half-transparent runs, the second placed by
  // the first one's advance. Clearing, presenting and ending the cache's frame are inside, so they
  // have to do without the heap as well.
  const auto frame = [&scene] {
    scene.backend->BeginFrame(engine::Color::Black());
    scene.cache.Draw(*scene.backend, scene.font, 20, "Depth 1200 m\nBounty 250", {100.0f, 60.0f},
                     engine::Color::White(), TextAlign::Center, TextVerticalAlign::Middle);
    const float advance = scene.cache.DrawRun(*scene.backend, scene.font, 16, "Heat ", {0.0f, 0.0f},
                                              {1.0f, 1.0f, 1.0f, 0.5f});
    scene.cache.DrawRun(*scene.backend, scene.font, 16, "83%", {advance, 0.0f}, {1.0f, 0.3f, 0.2f, 0.5f});
    scene.backend->Present();
    scene.cache.EndFrame();
  };
  // The first frame is left out of the count: it renders the strings and lets the buffers grow to
  // the size they need.
  frame();
  const std::uint64_t renders = scene.cache.RenderCount();
  const heap_count::Counts before = heap_count::Now();
  // Each string is used in each frame, so none becomes idle and has to be rendered again.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ((heap_count::Now() - before).Calls(), 0u);
  EXPECT_EQ(scene.cache.RenderCount(), renders);
}

TEST(Text, AFontIsReadOnceAndOpensNewSizesWithoutItsFile) {
  const testing_support::TempDirectory dir;
  // A copy, because the test deletes the file and must not touch the installed font.
  const std::filesystem::path copy = dir / "Regular.ttf";
  std::filesystem::copy_file(engine::Font::kDefaultRegularPath, copy);
  engine::Font font(copy);
  ASSERT_TRUE(font.IsLoaded()) << font.Error();
  const engine::TextSize small = font.Measure("Depth", 16);
  std::filesystem::remove(copy);  // as a packaged font is no file to open again

  // Size 40 is asked for here for the first time, after the file is gone, so it cannot come from
  // something opened earlier. Size 16 was measured while the file still existed.
  const engine::TextSize large = font.Measure("Depth", 40);
  EXPECT_GT(large.width, small.width) << "the new size opened from the bytes read at the start";
  EXPECT_GT(large.height, small.height);
  EXPECT_TRUE(font.Render("Depth", 40, engine::Color::White()));
}

TEST(Text, MissingFontLogsItsPathAndDrawsNothing) {
  // Has to exist before the font is made, since the error is logged while the font is being
  // opened.
  engine::LogCapture capture;
  const std::string path = "/nonexistent/fonts/Missing.ttf";
  TextScene scene;
  engine::Font missing(path);
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_NE(missing.Error().find(path), std::string::npos);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, path));

  // Height is zero too, unlike empty text in a loaded font, so a missing font takes up no room in
  // a layout.
  EXPECT_EQ(missing.Measure("Depth", 20), (engine::TextSize{0, 0}));
  EXPECT_EQ(scene.cache.Measure(missing, 20, "a\nb"), (engine::TextSize{0, 0}));
  scene.backend->BeginFrame(engine::Color::Black());
  scene.cache.Draw(*scene.backend, missing, 20, "Depth", {10.0f, 10.0f}, engine::Color::White());
  // With an advance of zero, a run placed after this one would start at the same point.
  EXPECT_EQ(scene.cache.DrawRun(*scene.backend, missing, 20, "Depth", {10.0f, 10.0f}, engine::Color::White()), 0.0f);
  EXPECT_TRUE(Ink(*scene.backend).Empty());
  EXPECT_FALSE(missing.Render("Depth", 20, engine::Color::White()));
}

TEST(Text, GraphicsOpensTheConfiguredFontsOnce) {
  engine::LogCapture capture;
  engine::Engine engine;
  engine::GraphicsOptions options;
  // Only the bold path is replaced; the regular font keeps its default and must load in spite of
  // the other's failure.
  options.boldFont = "/nonexistent/Bold.ttf";
  auto& graphics = engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create(kSmallView), options);
  EXPECT_TRUE(graphics.RegularFont().IsLoaded());
  EXPECT_FALSE(graphics.BoldFont().IsLoaded());
  // Both calls give the same object: a font that failed to load is kept, not opened again, so
  // asking three times in this test still leaves a single error in the log.
  EXPECT_EQ(&graphics.BoldFont(), &graphics.BoldFont());
  EXPECT_EQ(capture.Texts(engine::LogLevel::Error).size(), 1u) << "one error for the missing bold font";
}

}  // namespace
