// PixelCanvas: the drawing rules the art depends on — wrapping for tiles,
// source-over blending, outlines only on clear pixels, nearest-neighbour scaling.
#include "content/art/PixelCanvas.h"

#include "content/art/TileableNoise.h"

#include <gtest/gtest.h>

namespace Corvane::Content {
namespace {

using engine::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

TEST(PixelCanvasTest, WrappingCarriesShapesOverTheEdges) {
  PixelCanvas c(8, 8);
  c.SetWrapping(true);
  c.Line(6, 3, 9, 3, kRed);  // runs off the right edge
  for (int x : {6, 7, 0, 1}) EXPECT_EQ(c.Get(x, 3), kRed) << x;
  EXPECT_EQ(c.Get(2, 3), Rgba{});
  EXPECT_EQ(c.Get(-1, 3), kRed);  // reads wrap too

  c.SetWrapping(false);
  c.Set(9, 3, kBlue);  // ignored outside
  EXPECT_EQ(c.Get(1, 3), kRed);
  EXPECT_EQ(c.Get(-1, 3), Rgba{});
}

TEST(PixelCanvasTest, BlendPaintsSourceOver) {
  PixelCanvas c(3, 1);
  c.Set(0, 0, kBlue);
  c.Blend(0, 0, {255, 0, 0, 128});  // half red over opaque blue
  const Rgba mixed = c.Get(0, 0);
  EXPECT_NEAR(mixed.r, 128, 1);
  EXPECT_NEAR(mixed.b, 127, 1);
  EXPECT_EQ(mixed.a, 255);
  c.Blend(1, 0, {10, 20, 30, 100});  // onto clear: the colour as given
  EXPECT_EQ(c.Get(1, 0), (Rgba{10, 20, 30, 100}));
  c.Blend(2, 0, {0, 0, 0, 0});  // clear paints nothing
  EXPECT_EQ(c.Get(2, 0), Rgba{});
}

TEST(PixelCanvasTest, OutlineSurroundsWithoutCovering) {
  PixelCanvas c(5, 5);
  c.Set(2, 2, kRed);
  PixelCanvas straight = c;
  straight.Outline(kBlue);
  EXPECT_EQ(straight.Get(2, 2), kRed);
  for (const Point p : {Point{1, 2}, Point{3, 2}, Point{2, 1}, Point{2, 3}}) EXPECT_EQ(straight.Get(p.x, p.y), kBlue);
  EXPECT_EQ(straight.Get(1, 1), Rgba{});
  c.Outline(kBlue, true);
  EXPECT_EQ(c.Get(1, 1), kBlue);
  EXPECT_EQ(c.Get(0, 0), Rgba{});
}

TEST(PixelCanvasTest, ScalingRepeatsEachPixel) {
  PixelCanvas c(2, 1);
  c.Set(0, 0, kRed);
  c.Set(1, 0, kBlue);
  const PixelCanvas big = c.Scaled(3);
  ASSERT_EQ(big.Width(), 6);
  ASSERT_EQ(big.Height(), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(big.Get(x, y), x < 3 ? kRed : kBlue);
  }
}

TEST(TileableNoiseTest, RepeatsWithItsPeriodAndStaysInRange) {
  const TileableNoise noise(42, 95, 64, 3, 3);
  for (int y = 0; y < 64; y += 3) {
    for (int x = 0; x < 95; x += 2) {
      const float v = noise.Sample(x, y);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      ASSERT_EQ(v, noise.Sample(x + 95, y));
      ASSERT_EQ(v, noise.Sample(x, y - 64));
    }
  }
  EXPECT_NE(noise.Sample(10, 10), TileableNoise(43, 95, 64, 3, 3).Sample(10, 10));
}

}  // namespace
}  // namespace Corvane::Content
