// Ground blocks: four families of rock, each in four damage stages. 16 x 16
// pixels, one world unit. Drawn in light neutral greys (the game multiplies them
// by the planet's block tint) on a wrapping canvas, so the faces continue across
// neighbouring blocks without a seam; only heavy damage bites into the edges.
//
//   block_1  rock: soft mottled grey with a few embedded stones
//   block_2  dense rock: darker, heavy layered slabs
//   block_3  gravel: light, packed pebbles with bright ore flecks
//   block_4  hard rock: dark, cut by bright crystal veins and facets

#include "content/art/Palette.h"
#include "content/art/PixelCanvas.h"
#include "content/art/SpriteSet.h"
#include "content/art/TileableNoise.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace Corvane::Content {
namespace {

constexpr int kSize = 16;

/// A grey from a 0..1 value, quantised to the given levels with ordered dither
/// so soft noise turns into a few crisp tones.
engine::Rgba Quantised(float value, std::span<const int> levels, int x, int y, float ditherSpread = 0.7f) {
  const float t =
      value * static_cast<float>(levels.size()) + (PixelCanvas::DitherThreshold(x, y) - 0.5f) * ditherSpread;
  const int i = std::clamp(static_cast<int>(std::floor(t)), 0, static_cast<int>(levels.size()) - 1);
  return Grey(levels[static_cast<std::size_t>(i)]);
}

/// A rounded stone: mid tone with a lit upper-left rim and a shaded lower-right rim.
void Stone(PixelCanvas& canvas, float cx, float cy, float rx, float ry, int light, int mid, int dark) {
  auto inside = [&](int x, int y) {
    const float u = (static_cast<float>(x) + 0.5f - cx) / rx;
    const float v = (static_cast<float>(y) + 0.5f - cy) / ry;
    return u * u + v * v <= 1.0f;
  };
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!inside(x, y)) continue;
      int level = mid;
      if (!inside(x + 1, y + 1) || !inside(x, y + 1)) level = dark;
      if (!inside(x - 1, y - 1) || !inside(x, y - 1)) level = light;
      canvas.Set(x, y, Grey(level));
    }
  }
}

PixelCanvas Rock() {
  PixelCanvas c(kSize, kSize);
  c.SetWrapping(true);
  const TileableNoise noise(0xB10C01, kSize, kSize, 3, 2);
  constexpr std::array kLevels{170, 186, 200, 214};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) c.Set(x, y, Quantised(noise.Sample(x, y), kLevels, x, y));
  }
  // Two large embedded stones and a small one, each lit from the upper left.
  Stone(c, 4.5f, 4.0f, 3.6f, 2.8f, 228, 204, 160);
  Stone(c, 11.5f, 11.0f, 3.0f, 2.5f, 224, 196, 156);
  Stone(c, 13.0f, 3.5f, 1.8f, 1.5f, 222, 192, 158);
  // Pits and short fissures between them.
  const Point pits[] = {{8, 7}, {2, 10}, {6, 13}, {15, 8}, {9, 1}};
  for (const Point& p : pits) {
    c.Set(p.x, p.y, Grey(140));
    c.Set(p.x + 1, p.y, Grey(158));
    c.Set(p.x, p.y + 1, Grey(222));
  }
  c.Line(1, 7, 3, 8, Grey(150));
  c.Line(7, 14, 9, 15, Grey(150));
  return c;
}

PixelCanvas DenseRock() {
  PixelCanvas c(kSize, kSize);
  c.SetWrapping(true);
  const TileableNoise noise(0xB10C02, kSize, kSize, 4, 2);
  constexpr std::array kLevels{136, 146, 156, 166};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) c.Set(x, y, Quantised(noise.Sample(x, y), kLevels, x, y, 0.5f));
  }
  // Sediment layers: wavy seams that repeat every block width, so the strata
  // run on through neighbouring blocks. Each layer is lit just under its seam
  // and shaded just above the next one.
  struct Seam {
    int y;
    float amplitude, phase;
  };
  constexpr Seam kSeams[] = {{0, 1.0f, 0.0f}, {5, 1.4f, 2.1f}, {11, 1.2f, 4.0f}};
  constexpr float kTau = 6.2831853f;
  for (const Seam& seam : kSeams) {
    for (int x = 0; x < kSize; ++x) {
      const int y =
          seam.y +
          static_cast<int>(std::lround(seam.amplitude * std::sin(kTau * static_cast<float>(x) / kSize + seam.phase)));
      c.Set(x, y - 1, Scale(c.Get(x, y - 1), 0.86f));
      c.Set(x, y, Grey(104));
      c.Set(x, y + 1, Grey(184));
    }
  }
  // A few short joints, irregularly spaced, and pits in the layer faces.
  const Point joints[] = {{3, 2}, {12, 7}, {7, 8}, {14, 13}};
  for (const Point& j : joints) {
    c.Line(j.x, j.y, j.x + 1, j.y + 2, Grey(108));
    c.Line(j.x + 1, j.y, j.x + 2, j.y + 2, Grey(172));
  }
  engine::Random random(202);
  for (int i = 0; i < 5; ++i) {
    const int x = random.Range(0, kSize), y = random.Range(0, kSize);
    if (c.Get(x, y).r < 130 || c.Get(x, y).r > 170) continue;
    c.Set(x, y, Grey(118));
    c.Set(x + 1, y + 1, Grey(176));
  }
  return c;
}

PixelCanvas Gravel() {
  PixelCanvas c(kSize, kSize);
  c.SetWrapping(true);
  c.Fill(Grey(168));
  // Packed pebbles of several tones, placed on a jittered grid so they cover the
  // face evenly and wrap at the edges.
  engine::Random random(303);
  constexpr std::array kTones{196, 206, 214, 224};
  for (int gy = 0; gy < 4; ++gy) {
    for (int gx = 0; gx < 4; ++gx) {
      const float cx = static_cast<float>(gx * 4) + random.Range(1.0f, 3.0f) + static_cast<float>(gy % 2) * 2.0f;
      const float cy = static_cast<float>(gy * 4) + random.Range(1.0f, 3.0f);
      const int mid = kTones[static_cast<std::size_t>(random.Range(0, 4))];
      Stone(c, cx, cy, random.Range(1.6f, 2.3f), random.Range(1.4f, 2.0f), std::min(mid + 26, 246), mid, mid - 34);
    }
  }
  // Ore flecks: small bright warm nuggets with a dark seat, bright enough to
  // glint under any planet's tint.
  const Point flecks[] = {{3, 4}, {11, 2}, {8, 10}, {14, 13}, {2, 12}};
  for (const Point& p : flecks) {
    c.Set(p.x, p.y, Hex(0xfff3c8));
    c.Set(p.x + 1, p.y, Hex(0xf0d890));
    c.Set(p.x, p.y + 1, Hex(0xd8b870));
    c.Set(p.x + 1, p.y + 1, Hex(0x8a7050));
  }
  return c;
}

PixelCanvas CrystalRock() {
  PixelCanvas c(kSize, kSize);
  c.SetWrapping(true);
  const TileableNoise noise(0xB10C04, kSize, kSize, 4, 2);
  constexpr std::array kLevels{124, 134, 144, 152};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) c.Set(x, y, Quantised(noise.Sample(x, y), kLevels, x, y, 0.5f));
  }
  // A crystal seam runs across the block and on into its neighbours (it leaves
  // the right edge at the height it enters the left), with branches that die out
  // inside. A shaded underside and lit halo first, then the bright core.
  const Point seam[] = {{0, 9}, {3, 7}, {6, 8}, {9, 5}, {12, 6}, {16, 9}};
  const Point branch1[] = {{6, 8}, {5, 11}, {7, 14}};
  const Point branch2[] = {{9, 5}, {8, 2}};
  for (const auto& vein :
       {std::span<const Point>(seam), std::span<const Point>(branch1), std::span<const Point>(branch2)}) {
    for (std::size_t i = 0; i + 1 < vein.size(); ++i) {
      c.Line(vein[i].x, vein[i].y - 1, vein[i + 1].x, vein[i + 1].y - 1, Grey(188));
      c.Line(vein[i].x, vein[i].y + 1, vein[i + 1].x, vein[i + 1].y + 1, Grey(100));
    }
  }
  for (const auto& vein :
       {std::span<const Point>(seam), std::span<const Point>(branch1), std::span<const Point>(branch2)}) {
    for (std::size_t i = 0; i + 1 < vein.size(); ++i) {
      c.Line(vein[i].x, vein[i].y, vein[i + 1].x, vein[i + 1].y, Hex(0xf4fbff));
    }
  }
  // Crystal shards on the seam: a lit face, a mid face and a shaded edge.
  constexpr std::string_view kShard[] = {"..W.", ".WWL", ".WWL", "WWLD", "WWLD", ".LD."};
  const PixelCanvas shard = PixelCanvas::FromMap(kShard, [](char ch, int, int) {
    return ch == 'W' ? Hex(0xf8fcff) : ch == 'L' ? Grey(196) : Grey(100);
  });
  c.Draw(shard, 11, 2);
  c.Draw(shard, 1, 3);
  return c;
}

/// A crack as a jagged path, grown a little more at each damage stage.
struct Crack {
  std::vector<Point> path;
  int firstStage;  // 1..3
};

/// The cracks of one block family: a main crack from near the middle in two
/// directions, with branches appearing at the later stages.
std::vector<Crack> CracksFor(std::uint32_t seed) {
  engine::Random random(seed);
  auto walk = [&](Point from, float angle, int steps) {
    std::vector<Point> path{from};
    float fx = static_cast<float>(from.x) + 0.5f, fy = static_cast<float>(from.y) + 0.5f;
    for (int i = 0; i < steps; ++i) {
      angle += random.Range(-0.6f, 0.6f);
      fx += std::cos(angle) * 1.4f;
      fy += std::sin(angle) * 1.4f;
      path.push_back({static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy))});
    }
    return path;
  };
  const Point centre{random.Range(6, 10), random.Range(6, 10)};
  const float heading = random.Range(0.0f, 6.2831f);
  std::vector<Crack> cracks;
  // The main crack's two arms; each is listed three times with growing length so
  // a stage draws every crack whose firstStage is not above it.
  const auto armA = walk(centre, heading, 6);
  const auto armB = walk(centre, heading + 3.1416f, 6);
  cracks.push_back({{armA.begin(), armA.begin() + 3}, 1});
  cracks.push_back({{armB.begin(), armB.begin() + 2}, 1});
  cracks.push_back({{armA.begin(), armA.begin() + 5}, 2});
  cracks.push_back({{armB.begin(), armB.begin() + 4}, 2});
  cracks.push_back({armA, 3});
  cracks.push_back({armB, 3});
  cracks.push_back({walk(armA[3], heading + 1.3f, 3), 2});
  cracks.push_back({walk(armB[2], heading - 1.9f, 4), 3});
  cracks.push_back({walk(armA[5], heading - 1.2f, 3), 3});
  cracks.push_back({walk({random.Range(2, 14), random.Range(2, 14)}, random.Range(0.0f, 6.28f), 3), 3});
  return cracks;
}

/// The block at a damage stage (0 undamaged .. 3 heavily damaged).
PixelCanvas Damaged(const PixelCanvas& face, std::uint32_t seed, int stage) {
  PixelCanvas c = face;
  if (stage == 0) return c;
  c.SetWrapping(false);
  const std::vector<Crack> cracks = CracksFor(seed);
  const engine::Rgba crackDark = Grey(54);
  const engine::Rgba crackEdge = Grey(236);
  // The lit lip first (below and right of the crack), then the crack itself.
  for (const Crack& crack : cracks) {
    if (crack.firstStage > stage) continue;
    for (std::size_t i = 0; i + 1 < crack.path.size(); ++i) {
      const Point a = crack.path[i], b = crack.path[i + 1];
      c.Line(a.x + 1, a.y + 1, b.x + 1, b.y + 1, crackEdge);
    }
  }
  for (const Crack& crack : cracks) {
    if (crack.firstStage > stage) continue;
    for (std::size_t i = 0; i + 1 < crack.path.size(); ++i) {
      const Point a = crack.path[i], b = crack.path[i + 1];
      c.Line(a.x, a.y, b.x, b.y, crackDark);
      // Heavy damage opens the older cracks wider.
      if (stage == 3 && crack.firstStage == 1) c.Line(a.x + 1, a.y, b.x + 1, b.y, Grey(80));
    }
  }
  if (stage >= 2) {
    // Surface chips: small dark pits.
    engine::Random random(seed + 7);
    for (int i = 0; i < stage * 2; ++i) {
      const int x = random.Range(1, 15), y = random.Range(1, 15);
      c.Set(x, y, Grey(86));
      c.Set(x + 1, y, Grey(120));
    }
  }
  if (stage == 3) {
    // Missing chunks: two corners and a bite out of one edge, with a shaded rim
    // where the rock broke away.
    engine::Random random(seed + 13);
    const int cornerA = random.Range(0, 4);
    const int cornerB = (cornerA + 2) % 4;
    auto bite = [&](float cx, float cy, float r) {
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
          // A jagged, not round, outline: the radius wobbles with the angle.
          const float wobble = 0.8f * std::sin(std::atan2(dy, dx) * 5.0f + cx);
          if (dx * dx + dy * dy < (r + wobble) * (r + wobble)) c.Set(x, y, palette::kClear);
        }
      }
    };
    auto corner = [](int k) { return Point{(k == 1 || k == 2) ? kSize : 0, k >= 2 ? kSize : 0}; };
    bite(static_cast<float>(corner(cornerA).x), static_cast<float>(corner(cornerA).y), 4.6f);
    bite(static_cast<float>(corner(cornerB).x), static_cast<float>(corner(cornerB).y), 3.4f);
    bite(static_cast<float>(random.Range(5, 11)), cornerA < 2 ? static_cast<float>(kSize) + 0.5f : -0.5f, 2.8f);
    // Rim: the pixels next to a hole are darkened (inner shadow).
    const PixelCanvas before = c;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (!before.Opaque(x, y)) continue;
        const bool nearHole = (x > 0 && !before.Opaque(x - 1, y)) || (x < kSize - 1 && !before.Opaque(x + 1, y)) ||
                              (y > 0 && !before.Opaque(x, y - 1)) || (y < kSize - 1 && !before.Opaque(x, y + 1));
        if (nearHole) c.Set(x, y, Scale(before.Get(x, y), 0.55f));
      }
    }
  }
  return c;
}

}  // namespace

void AddBlockArt(SpriteSet& set) {
  const PixelCanvas faces[] = {Rock(), DenseRock(), Gravel(), CrystalRock()};
  for (int family = 1; family <= 4; ++family) {
    const PixelCanvas& face = faces[family - 1];
    const auto seed = static_cast<std::uint32_t>(0xC7AC0 + family * 31);
    const std::string base = "block_" + std::to_string(family);
    set.Add(base, face, kWorldPixelsPerUnit);
    for (int stage = 1; stage <= 3; ++stage) {
      set.Add(base + "_damage_" + std::to_string(stage), Damaged(face, seed, stage), kWorldPixelsPerUnit);
    }
  }
}

}  // namespace Corvane::Content
