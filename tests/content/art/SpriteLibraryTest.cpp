// SpriteLibrary: the catalogue the game and the sprites README rely on (names,
// sizes, scales, animation frames), determinism, the tiling and translucency the
// renderer depends on, and artists' PNG overrides.
#include "content/art/SpriteLibrary.h"

#include "content/art/Palette.h"
#include "engine/image/PngFile.h"
#include "engine/log/Log.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace Corvane::Content {
namespace {

using engine::LogLevel;
using engine::Rgba;

/// One library for the read-only tests: building is deterministic, so sharing it
/// loses nothing.
const SpriteLibrary& Library() {
  // Built on first use and shared from then on. Tests that need overrides or a second build make
  // their own library.
  static const SpriteLibrary library = SpriteLibrary::Build();
  return library;
}

// One row of the catalogue: the name, the size in texture pixels and the pixels per unit the
// sprite must report.
struct Expected {
  std::string name;
  int width, height;
  float pixelsPerUnit;
};

/// Every sprite the game asks for, with its documented size (see content/sprites/README.md).
std::vector<Expected> Catalogue() {
  std::vector<Expected> all;
  // World sprites have 16 pixels to the unit, so a 16 x 24 drill measures 1 x 1.5 units. Interface
  // sprites have 1 pixel to the unit.
  auto world = [&](std::string name, int w, int h) { all.push_back({std::move(name), w, h, 16.0f}); };
  auto ui = [&](std::string name, int w, int h) { all.push_back({std::move(name), w, h, 1.0f}); };
  for (int family = 1; family <= 4; ++family) {
    const std::string base = "block_" + std::to_string(family);
    world(base, 16, 16);
    for (int stage = 1; stage <= 3; ++stage) world(base + "_damage_" + std::to_string(stage), 16, 16);
  }
  // Each drill adds 16 names: the plain one, the plain hull, four hull frames, four bit frames and
  // six fx frames.
  for (int drill = 1; drill <= 3; ++drill) {
    const std::string base = "drill_" + std::to_string(drill);
    world(base, 16, 24);
    world(base + "_hull", 16, 24);
    for (int k = 0; k < 4; ++k) world(base + "_hull_" + std::to_string(k), 16, 24);
    for (int k = 0; k < 4; ++k) world(base + "_bit_" + std::to_string(k), 16, 24);
    for (int k = 0; k < 6; ++k) world(base + "_fx_" + std::to_string(k), 32, 56);
  }
  world("mine_0", 16, 16);
  world("mine_1", 16, 16);
  // The plain name and its frame 0 are separate entries, although they show the same picture.
  for (const char* tier : {"mineral_low", "mineral_medium", "mineral_high"}) {
    world(tier, 16, 16);
    world(std::string(tier) + "_0", 16, 16);
    world(std::string(tier) + "_1", 16, 16);
  }
  world("zone_heat", 16, 16);
  world("zone_slow", 16, 16);
  for (int k = 0; k < 12; ++k) world("explosion_" + std::to_string(k), 48, 48);
  for (const char* planet : {"rrakis", "infernus", "jotnarra"}) {
    world(std::string("background_") + planet, 144, 256);
    world(std::string("ground_") + planet, 96, 96);
  }
  for (const char* icon :
       {"icon_shield", "icon_coolant", "icon_steer", "icon_sound_on", "icon_sound_off", "icon_currency", "icon_lock"}) {
    ui(icon, 64, 64);
  }
  ui("ui_panel", 48, 48);
  ui("ui_button", 96, 40);
  ui("ui_button_pressed", 96, 40);
  ui("ui_button_disabled", 96, 40);
  ui("joystick_base", 128, 128);
  ui("joystick_knob", 64, 64);
  ui("heat_meter_frame", 160, 24);
  ui("heat_meter_fill", 148, 12);
  ui("splash_logo", 240, 120);
  return all;
}

// The weights add up to 1, so a grey of 200 gives 200. Alpha plays no part.
float Luminance(Rgba p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; }

// Adds up the differences of the four channels, from 0 for equal colours to 1020. For example,
// (10, 20, 30, 255) against (12, 18, 30, 255) gives 4.
int ChannelDistance(Rgba a, Rgba b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

TEST(SpriteLibraryTest, EveryDocumentedSpriteExistsWithItsSizeAndScale) {
  const SpriteLibrary& library = Library();
  const std::vector<Expected> catalogue = Catalogue();
  for (const Expected& e : catalogue) {
    SCOPED_TRACE(e.name);
    // Ends the test on a missing name, since Get would return null and the lines below dereference
    // it.
    ASSERT_TRUE(library.Contains(e.name));
    const engine::SpritePtr sprite = library.Get(e.name);
    EXPECT_EQ(sprite->name, e.name);
    // The rect begins at the origin and has the texture's full size, so a sprite is a whole
    // texture and not a region of a shared one.
    EXPECT_EQ(sprite->rect, (engine::RectInt{0, 0, e.width, e.height}));
    EXPECT_EQ(sprite->texture->Width(), e.width);
    EXPECT_EQ(sprite->texture->Height(), e.height);
    EXPECT_EQ(sprite->pixelsPerUnit, e.pixelsPerUnit);
    // Nothing came out blank.
    int painted = 0;
    // Counts a pixel with any alpha at all. Twelve is a low bar: under 5 percent of a 16 x 16
    // sprite.
    for (const Rgba p : sprite->texture->Pixels()) painted += p.a != 0 ? 1 : 0;
    EXPECT_GE(painted, 12);
  }
  // Names() lists exactly these, once each.
  const std::vector<std::string> names = library.Names();
  std::set<std::string> expected;
  for (const Expected& e : catalogue) expected.insert(e.name);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
  // The set comparison above cannot see a name listed twice, because a set drops repeats. The
  // sizes differ in that case.
  EXPECT_EQ(names.size(), expected.size());
}

// The override tests rest on this: they compare a new build with the shared library pixel by
// pixel, which works only while drawing gives the same result each time.
TEST(SpriteLibraryTest, TwoBuildsGiveTheSamePixels) {
  const SpriteLibrary again = SpriteLibrary::Build();
  ASSERT_EQ(again.Names(), Library().Names());
  for (const std::string& name : again.Names()) {
    const auto a = again.Get(name)->texture->Pixels();
    const auto b = Library().Get(name)->texture->Pixels();
    // The form with both end iterators also fails on different lengths, and does not read past the
    // shorter range.
    ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << name;
  }
}

TEST(SpriteLibraryTest, AnimationsListTheirFramesInOrder) {
  struct Case {
    const char* animation;
    // A lower bound, not the exact count: the catalogue has 12 explosion frames and 8 are asked
    // for here, so a change in length need not touch this test.
    std::size_t atLeast;
  };
  const Case cases[] = {{"drill_1_hull", 2}, {"drill_2_bit", 4},  {"drill_3_fx", 4},
                        {"mine", 2},         {"mineral_high", 2}, {"explosion", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animation);
    const std::vector<engine::SpritePtr> frames = Library().Frames(c.animation);
    // Each bound is at least 2, so this also protects the access to frames[1] below.
    ASSERT_GE(frames.size(), c.atLeast);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // Ties the name to the position, so explosion_10 must stand at index 10. Sorting the names
      // as text would put it straight after explosion_1.
      EXPECT_EQ(frames[i]->name, std::string(c.animation) + "_" + std::to_string(i));
    }
    // Animated frames differ from one another (something moves).
    const auto first = frames.front()->texture->Pixels();
    const auto second = frames[1]->texture->Pixels();
    EXPECT_FALSE(std::equal(first.begin(), first.end(), second.begin(), second.end()));
  }
  // The plain names are the first frames.
  for (const char* name : {"drill_1_hull", "mineral_low"}) {
    const auto plain = Library().Get(name)->texture->Pixels();
    const auto first = Library().Get(std::string(name) + "_0")->texture->Pixels();
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), first.begin(), first.end())) << name;
  }
}

TEST(SpriteLibraryTest, UnknownNamesGiveNothingAndOneErrorEach) {
  // When this test runs alone, the shared library is built while the capture is open. Counting
  // error lines only keeps other lines of that build out of the result.
  engine::LogCapture log;
  EXPECT_EQ(Library().Get("block_9"), nullptr);
  EXPECT_TRUE(Library().Frames("drill_4_bit").empty());
  EXPECT_EQ(Library().Texture("ground_mars"), nullptr);
  EXPECT_FALSE(Library().Contains("block_9"));  // asking politely logs nothing
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  // Stops here on another count, because the indices below need three entries. They follow the
  // order of the calls above.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("block_9"), std::string::npos);
  EXPECT_NE(errors[1].find("drill_4_bit"), std::string::npos);
  EXPECT_NE(errors[2].find("ground_mars"), std::string::npos);
}

TEST(SpriteLibraryTest, GroundTexturesRepeatWithoutASeam) {
  for (const char* name : {"ground_rrakis", "ground_infernus", "ground_jotnarra"}) {
    SCOPED_TRACE(name);
    const engine::TexturePtr t = Library().Texture(name);
    ASSERT_NE(t, nullptr);
    // Compares pointers: Texture() must hand out the sprite's own texture, not a copy.
    EXPECT_EQ(t, Library().Get(name)->texture);
    EXPECT_EQ(t->Wrap(), engine::TextureWrap::Repeat);
    const int w = t->Width(), h = t->Height();
    // The last row and column repeat the first, so a 96 x 96 ground has at most 95 different rows
    // and columns.
    for (int x = 0; x < w; ++x) ASSERT_EQ(t->GetPixel(x, 0), t->GetPixel(x, h - 1)) << "column " << x;
    for (int y = 0; y < h; ++y) ASSERT_EQ(t->GetPixel(0, y), t->GetPixel(w - 1, y)) << "row " << y;
    // Across the join the picture runs on like anywhere else: the step from the
    // row before the last into the repeated row is an ordinary step.
    auto rowStep = [&](int a, int b) {
      double sum = 0;
      // The average distance per pixel: two rows that differ by 1 in red, green and blue
      // throughout give 3.
      for (int x = 0; x < w; ++x) sum += ChannelDistance(t->GetPixel(x, a), t->GetPixel(x, b));
      return sum / w;
    };
    double typical = 0;
    // With h = 96, y runs from 0 to 93, which makes 94 steps and matches the division by h - 2.
    // The step into the repeated row is left out, so the value under test does not raise its own
    // limit.
    for (int y = 0; y + 1 < h - 1; ++y) typical += rowStep(y, y + 1);
    typical /= h - 2;
    // A typical step of 10 allows up to 29 at the join. The added 4 leaves room on a nearly flat
    // ground, where a multiple of almost nothing would be too strict.
    EXPECT_LT(rowStep(h - 2, h - 1), typical * 2.5 + 4.0);
    for (const Rgba p : t->Pixels()) ASSERT_EQ(p.a, 255);
  }
}

TEST(SpriteLibraryTest, BlocksAreLightNeutralAndTileSideBySide) {
  for (int family = 1; family <= 4; ++family) {
    const std::string name = "block_" + std::to_string(family);
    SCOPED_TRACE(name);
    const engine::TexturePtr t = Library().Get(name)->texture;
    double luminance = 0, chroma = 0;
    for (const Rgba p : t->Pixels()) {
      ASSERT_EQ(p.a, 255);
      luminance += Luminance(p);
      // The largest channel minus the smallest: 0 for a pure grey, 10 for (200, 195, 190).
      chroma += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
    }
    // Both limits apply to the average over the block, so single dark or coloured pixels are
    // allowed.
    const double n = static_cast<double>(t->Pixels().size());
    EXPECT_GT(luminance / n, 120.0);  // light, so the planet tint decides the colour
    EXPECT_LT(chroma / n, 12.0);      // neutral
    // Seamless: an edge meets the opposite edge (the neighbouring block) no
    // harder than neighbouring columns inside the block meet each other.
    auto columnStep = [&](int a, int b) {
      double sum = 0;
      for (int y = 0; y < 16; ++y) sum += ChannelDistance(t->GetPixel(a, y), t->GetPixel(b, y));
      return sum / 16;
    };
    auto rowStep = [&](int a, int b) {
      double sum = 0;
      for (int x = 0; x < 16; ++x) sum += ChannelDistance(t->GetPixel(x, a), t->GetPixel(x, b));
      return sum / 16;
    };
    double inside = 0;
    // Sixteen pixels have 15 neighbouring pairs in each direction. Columns and rows are averaged
    // into one measure that serves both checks below.
    for (int i = 0; i < 15; ++i) inside += (columnStep(i, i + 1) + rowStep(i, i + 1)) / 2;
    inside /= 15;
    // Column 15 meets column 0 where two equal blocks stand side by side. An inside step of 6
    // allows up to 16 here. Unlike the grounds, blocks need not repeat their first row or column.
    EXPECT_LT(columnStep(15, 0), inside * 2.0 + 4.0);
    EXPECT_LT(rowStep(15, 0), inside * 2.0 + 4.0);
  }
}

TEST(SpriteLibraryTest, DamageGrowsStageByStage) {
  for (int family = 1; family <= 4; ++family) {
    const std::string base = "block_" + std::to_string(family);
    SCOPED_TRACE(base);
    const auto intact = Library().Get(base)->texture->Pixels();
    // Starting at 0 makes stage 1 change at least one pixel.
    int previous = 0;
    for (int stage = 1; stage <= 3; ++stage) {
      const auto damaged = Library().Get(base + "_damage_" + std::to_string(stage))->texture->Pixels();
      int changed = 0, missing = 0;
      for (std::size_t i = 0; i < intact.size(); ++i) {
        // Every stage is measured against the intact block, not the stage before it. Counts of 20,
        // 45 and 90 pass; 20, 20 and 90 fail at stage 2.
        changed += intact[i] != damaged[i] ? 1 : 0;
        missing += damaged[i].a == 0 ? 1 : 0;
      }
      EXPECT_GT(changed, previous) << "stage " << stage;
      previous = changed;
      // Only the heavily damaged block has chunks missing.
      if (stage < 3) EXPECT_EQ(missing, 0);
      else EXPECT_GT(missing, 12);
    }
  }
}

TEST(SpriteLibraryTest, ZonesAreTranslucentWithAStrongerBorder) {
  for (const char* name : {"zone_heat", "zone_slow"}) {
    SCOPED_TRACE(name);
    const engine::TexturePtr t = Library().Get(name)->texture;
    double interior = 0, border = 0;
    int interiorCount = 0, borderCount = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const int a = t->GetPixel(x, y).a;
        EXPECT_GE(a, 70);   // never clear: the whole rectangle reads as the zone
        EXPECT_LE(a, 190);  // never opaque: what is under it stays visible
        // The outermost ring of pixels is the border: 60 of the 256, which leaves 196 for the
        // interior, so neither division below is by zero.
        const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
        (edge ? border : interior) += a;
        ++(edge ? borderCount : interiorCount);
      }
    }
    // Turns the sums into average opacities from 0 to 1. An interior alpha of 100 gives about
    // 0.39, and the border must then average above 0.49, an alpha of about 126.
    interior /= interiorCount * 255.0;
    border /= borderCount * 255.0;
    EXPECT_GE(interior, 0.35);
    EXPECT_LE(interior, 0.5);
    EXPECT_GT(border, interior + 0.1);
  }
}

TEST(SpriteLibraryTest, DrillPartsShareOneFrameAndPivot) {
  for (int drill = 1; drill <= 3; ++drill) {
    const std::string base = "drill_" + std::to_string(drill);
    // The fx frame is 32 x 56 and the other parts are 16 x 24, so they line up on one centre only
    // if they share the same central pivot.
    for (const std::string& part : {base, base + "_hull_0", base + "_bit_0", base + "_fx_0"}) {
      EXPECT_EQ(Library().Get(part)->pivot, (engine::Vector2{0.5f, 0.5f})) << part;
    }
    // The bit points down: its lowest painted row is below the hull's.
    auto lowestRow = [](const engine::Texture& t) {
      // Rows count downwards, so the search starts at the largest y and the first painted pixel
      // decides. A blank texture gives -1.
      for (int y = t.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < t.Width(); ++x) {
          if (t.GetPixel(x, y).a != 0) return y;
        }
      }
      return -1;
    };
    // The bit must reach more than 4 rows past the hull: with the hull ending in row 17, the bit
    // has to reach row 22 or beyond.
    EXPECT_GT(lowestRow(*Library().Get(base + "_bit_0")->texture),
              lowestRow(*Library().Get(base + "_hull_0")->texture) + 4)
        << base;
    // About one unit wide and one and a half tall.
    EXPECT_EQ(Library().Get(base)->Size(), (engine::Vector2{1.0f, 1.5f}));
  }
}

TEST(SpriteLibraryTest, APngInTheOverrideFolderReplacesTheDrawnSprite) {
  prefs_test::TempDirectory dir;
  engine::Texture solid("solid", 16, 16);
  solid.Fill({255, 0, 255, 255});
  ASSERT_TRUE(engine::SavePng(solid, dir / "block_1.png"));
  engine::Texture sharper("sharper", 64, 64);  // an icon at twice the resolution
  sharper.Fill({0, 200, 0, 255});
  ASSERT_TRUE(engine::SavePng(sharper, dir / "block_2.png"));
  ASSERT_TRUE(engine::SavePng(solid, dir / "not_a_sprite.png"));
  prefs_test::WriteFile(dir / "README.txt", "ignored: not a PNG name");

  // Opened after the files are written, so lines from saving them stay out of the checks.
  engine::LogCapture log;
  const SpriteLibrary library = SpriteLibrary::Build(dir.Path());
  const engine::SpritePtr block = library.Get("block_1");
  EXPECT_EQ(block->texture->GetPixel(7, 7), (Rgba{255, 0, 255, 255}));
  EXPECT_EQ(block->pixelsPerUnit, 16.0f);
  EXPECT_EQ(block->pivot, Library().Get("block_1")->pivot);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "block_1"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, (dir / "block_1.png").string()));
  // A bigger picture keeps the sprite's size in the world.
  EXPECT_EQ(library.Get("block_2")->pixelsPerUnit, 64.0f);
  // 64 pixels at 64 per unit make 1 unit, the same as the drawn block's 16 at 16.
  EXPECT_EQ(library.Get("block_2")->Size(), (engine::Vector2{1.0f, 1.0f}));
  // Everything else is still drawn.
  const auto drawn = Library().Get("block_3")->texture->Pixels();
  const auto kept = library.Get("block_3")->texture->Pixels();
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), kept.begin(), kept.end()));
  // A PNG that matches no sprite name is reported as information, so a stray file does not break
  // the check for errors below.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "not_a_sprite"));
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// Four files fail in four ways: text instead of a PNG, an empty file, the wrong proportions and a
// picture over the size limit. Each must leave its drawn sprite in place and be reported once.
TEST(SpriteLibraryTest, ABrokenPngKeepsTheDrawnSpriteAndNamesTheFile) {
  prefs_test::TempDirectory dir;
  prefs_test::WriteFile(dir / "mine_0.png", "not really a PNG");
  prefs_test::WriteFile(dir / "ground_rrakis.png", "");
  // Off the sprite's shape: one pixel too wide for a 16 x 16 block.
  engine::Texture skewed("skewed", 17, 16);
  skewed.Fill({0, 0, 255, 255});
  ASSERT_TRUE(engine::SavePng(skewed, dir / "block_3.png"));
  // A small file whose header claims a 16384 x 16384 picture (1 GB of pixels): refused
  // from the header, before anything is decoded.
  engine::Texture small("small", 16, 16);
  ASSERT_TRUE(engine::SavePng(small, dir / "block_4.png"));
  {
    // Opening for reading as well as writing keeps the file's bytes; output alone would empty it.
    // The inner scope closes the stream, so the change is on disk before Build reads the file.
    std::fstream png(dir / "block_4.png", std::ios::in | std::ios::out | std::ios::binary);
    // The 8-byte signature and the chunk's length and type fill bytes 0 to 15, so the width starts
    // at 16 and the height at 20. The bytes 0, 0, 0x40, 0 read as 16384. The chunk's checksum is
    // left as it was, yet the error expected below is about the size.
    png.seekp(16);  // IHDR width and height, big-endian
    const char huge[8] = {0, 0, 0x40, 0, 0, 0, 0x40, 0};
    png.write(huge, sizeof huge);
  }

  engine::LogCapture log;
  const SpriteLibrary library = SpriteLibrary::Build(dir.Path());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "17x16 px"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "16384x16384 px, larger than the limit of 4096x4096"));
  for (const char* name : {"mine_0", "ground_rrakis", "block_3", "block_4"}) {
    SCOPED_TRACE(name);
    const auto drawn = Library().Get(name)->texture->Pixels();
    const auto kept = library.Get(name)->texture->Pixels();
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), kept.begin(), kept.end()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / (std::string(name) + ".png")).string()));
  }
  // One error for each file; a fifth would mean that a failure was reported twice or that a good
  // sprite was refused.
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 4u);
  // The drawn ground must also keep its repeat mode after its override was refused, or it would no
  // longer tile.
  EXPECT_EQ(library.Texture("ground_rrakis")->Wrap(), engine::TextureWrap::Repeat);
}

TEST(SpriteLibraryTest, AMissingOverrideFolderIsNotAnError) {
  engine::LogCapture log;
  const SpriteLibrary library = SpriteLibrary::Build("/no/such/folder/for/deepbore");
  EXPECT_TRUE(library.Contains("block_1"));
  // Stricter than a check for errors: a folder that does not exist must not produce a line of any
  // level.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SpriteLibraryTest, TheShippedOverrideFolderLoadsCleanly) {
  // content/sprites holds the README and whatever artists have dropped in; every
  // PNG there must load.
  engine::LogCapture log;
  // The macro has to expand to a string literal, because it is joined to "/sprites" by placing the
  // two side by side.
  const SpriteLibrary library = SpriteLibrary::Build(DEEPBORE_CONTENT_DIR "/sprites");
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  // Overrides may change pictures but must neither add nor remove names.
  EXPECT_EQ(library.Names(), Library().Names());
}

}  // namespace
}  // namespace Corvane::Content
