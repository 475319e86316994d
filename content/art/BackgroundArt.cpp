// Hangar backgrounds and the scrolling ground, one of each per planet, at 16 px
// per unit:
//   background_<planet>  144 x 256 (9 x 16 units, portrait): the hangar inside,
//                        the planet through the bay window, a floor for the drills
//   ground_<planet>       96 x 96 (6 x 6 units): the rock behind the tunnel,
//                        repeating both ways
// Planets: rrakis (desert strata), infernus (basalt with lava seams), jotnarra
// (cracked deep ice).
//
// The ground is painted on a 95 x 95 wrapping canvas, then its first row and
// column are repeated as the 96th: the texture's top row equals its bottom row
// and its left column its right one, and the rows in between run on smoothly
// across the join.

#include "content/art/Palette.h"
#include "content/art/PixelCanvas.h"
#include "content/art/SpriteSet.h"
#include "content/art/TileableNoise.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace Corvane::Content {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kGround = 96;
constexpr int kPeriod = kGround - 1;
constexpr int kHangarWidth = 144;
constexpr int kHangarHeight = 256;

/// One of `colors` for t in 0..1, in bands with ordered-dither transitions.
/// `spread` is the share of each band given to the dithered transition.
engine::Rgba Banded(std::span<const engine::Rgba> colors, float t, int x, int y, float spread = 0.5f) {
  const float f = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(colors.size() - 1) +
                  (PixelCanvas::DitherThreshold(x, y) - 0.5f) * spread;
  const int i = std::clamp(static_cast<int>(std::lround(f)), 0, static_cast<int>(colors.size()) - 1);
  return colors[static_cast<std::size_t>(i)];
}

/// Voronoi cells on the wrapping ground: for each pixel the distance to the
/// nearest and second-nearest cell centre, and the nearest cell's index.
struct Cells {
  std::vector<Point> centres;
  struct Hit {
    float d1, d2;
    int cell;
  };
  Hit At(int x, int y) const {
    float best = 1e9f, second = 1e9f;
    int cell = 0;
    for (std::size_t i = 0; i < centres.size(); ++i) {
      // The nearest copy of the centre on the wrapping ground.
      int dx = std::abs(x - centres[i].x) % kPeriod, dy = std::abs(y - centres[i].y) % kPeriod;
      dx = std::min(dx, kPeriod - dx);
      dy = std::min(dy, kPeriod - dy);
      const auto d = static_cast<float>(dx * dx + dy * dy);
      if (d < best) {
        second = best;
        best = d;
        cell = static_cast<int>(i);
      } else if (d < second) {
        second = d;
      }
    }
    return {std::sqrt(best), std::sqrt(second), cell};
  }
};

Cells JitteredCells(std::uint32_t seed, int across) {
  engine::Random random(seed);
  Cells cells;
  const float step = static_cast<float>(kPeriod) / static_cast<float>(across);
  for (int j = 0; j < across; ++j) {
    for (int i = 0; i < across; ++i) {
      cells.centres.push_back({static_cast<int>((static_cast<float>(i) + random.Range(0.15f, 0.85f)) * step),
                               static_cast<int>((static_cast<float>(j) + random.Range(0.15f, 0.85f)) * step)});
    }
  }
  return cells;
}

/// Rrakis: sandstone strata in ochre and rust, wavy, with pebbles.
PixelCanvas RrakisGround(const PlanetPalette& p) {
  PixelCanvas c(kPeriod, kPeriod);
  c.SetWrapping(true);
  const TileableNoise warp(0x5A4D01, kPeriod, kPeriod, 3, 2);
  const TileableNoise grain(0x5A4D02, kPeriod, kPeriod, 12, 2);
  const std::array layers{p.groundDark, p.groundMid,    p.groundLight, p.groundMid,  p.groundDeep,
                          p.groundMid,  p.groundAccent, p.groundLight, p.groundDark, p.groundMid};
  c.Apply([&](int x, int y, engine::Rgba& pixel) {
    // Layers follow y, bent by a smooth warp so the strata undulate; five layers
    // per period (the layer index wraps with y).
    const float bend = (warp.Sample(x, y) - 0.5f) * 14.0f +
                       3.0f * std::sin(2.0f * kPi * static_cast<float>(x) / static_cast<float>(kPeriod));
    float v = (static_cast<float>(y) + bend) / static_cast<float>(kPeriod) * static_cast<float>(layers.size());
    v -= std::floor(v / static_cast<float>(layers.size())) * static_cast<float>(layers.size());
    const auto layer = static_cast<std::size_t>(v) % layers.size();
    engine::Rgba color = layers[layer];
    const float g = grain.Sample(x, y);
    if (g > 0.66f && PixelCanvas::DitherOn(x, y, 0.5f)) color = Scale(color, 1.12f);
    if (g < 0.3f && PixelCanvas::DitherOn(x, y, 0.5f)) color = Scale(color, 0.86f);
    // A dark line at each layer's top edge.
    if (v - std::floor(v) < 0.08f) color = Scale(color, 0.72f);
    pixel = color;
  });
  engine::Random random(0x5A4D03);
  for (int i = 0; i < 26; ++i) {
    const int x = random.Range(0, kPeriod), y = random.Range(0, kPeriod);
    const int r = random.Range(1, 3);
    const engine::Rgba base = c.Get(x, y);
    c.FillEllipse(static_cast<float>(x), static_cast<float>(y), static_cast<float>(r) + 0.7f, static_cast<float>(r),
                  Scale(base, 0.7f));
    c.FillEllipse(static_cast<float>(x) - 0.4f, static_cast<float>(y) - 0.4f, static_cast<float>(r) + 0.2f,
                  static_cast<float>(r) - 0.4f, Scale(base, 1.2f));
  }
  return c;
}

/// Infernus: black basalt plates split by seams, some of them glowing with lava.
PixelCanvas InfernusGround(const PlanetPalette& p) {
  PixelCanvas c(kPeriod, kPeriod);
  c.SetWrapping(true);
  const Cells cells = JitteredCells(0x1AFE01, 5);
  const TileableNoise lava(0x1AFE02, kPeriod, kPeriod, 3, 1);
  const TileableNoise grain(0x1AFE03, kPeriod, kPeriod, 16, 1);
  engine::Random random(0x1AFE04);
  std::vector<int> plateTone(cells.centres.size());
  for (int& tone : plateTone) tone = random.Range(0, 3);
  const std::array plates{p.groundDeep, p.groundDark, p.groundMid};
  c.Apply([&](int x, int y, engine::Rgba& pixel) {
    const Cells::Hit hit = cells.At(x, y);
    const float edge = hit.d2 - hit.d1;
    const float hot = lava.Sample(x, y);
    engine::Rgba color = plates[static_cast<std::size_t>(plateTone[static_cast<std::size_t>(hit.cell)])];
    if (grain.Sample(x, y) > 0.62f && PixelCanvas::DitherOn(x, y, 0.4f)) color = p.groundLight;
    if (edge < 4.0f && edge >= 2.0f) color = Scale(color, 1.35f);  // the plates' raised rims
    if (edge < 2.0f) {
      // Seams: glowing lava where the heat field is high, dark cracks elsewhere.
      if (hot > 0.66f) color = edge < 1.0f ? p.groundGlow : p.groundAccent;
      else if (hot > 0.56f) color = edge < 1.0f ? p.groundAccent : Hex(0x6a1a10);
      else color = Hex(0x050303);
    } else if (edge < 5.0f && hot > 0.7f && PixelCanvas::DitherOn(x, y, 0.35f)) {
      color = Hex(0x5a1c10);  // heat bleeding into the rock near a lava seam
    }
    pixel = color;
  });
  return c;
}

/// Jotnarra: deep navy ice in cracked sheets, with frost and trapped bubbles.
PixelCanvas JotnarraGround(const PlanetPalette& p) {
  PixelCanvas c(kPeriod, kPeriod);
  c.SetWrapping(true);
  const Cells cells = JitteredCells(0x1CE001, 4);
  const TileableNoise depth(0x1CE002, kPeriod, kPeriod, 3, 2);
  const std::array ice{p.groundDeep, p.groundDark, p.groundMid, p.groundLight};
  c.Apply([&](int x, int y, engine::Rgba& pixel) {
    const Cells::Hit hit = cells.At(x, y);
    const float edge = hit.d2 - hit.d1;
    engine::Rgba color = Banded(ice, depth.Sample(x, y) * 0.9f + 0.05f, x, y);
    // Diagonal sheen lines inside each sheet.
    if (((x + y + hit.cell * 7) % 23) == 0) color = Mix(color, p.groundLight, 0.6f);
    if (edge < 1.2f) color = Mix(p.groundAccent, p.groundLight, 0.6f);  // pale crack
    else if (edge < 2.4f) color = Mix(color, p.groundDeep, 0.5f);       // its shadow
    pixel = color;
  });
  engine::Random random(0x1CE003);
  for (int i = 0; i < 40; ++i) {
    const int x = random.Range(0, kPeriod), y = random.Range(0, kPeriod);
    c.Set(x, y, i % 4 == 0 ? p.groundGlow : Mix(c.Get(x, y), p.groundAccent, 0.5f));
  }
  for (int i = 0; i < 8; ++i) {
    // Bubbles: a lit rim on one side.
    const int x = random.Range(0, kPeriod), y = random.Range(0, kPeriod);
    c.Set(x, y, p.groundAccent);
    c.Set(x + 1, y, p.groundLight);
    c.Set(x, y + 1, p.groundLight);
  }
  return c;
}

/// The wrapping 95 x 95 painting as a 96 x 96 texture whose last row and
/// column repeat the first.
PixelCanvas WithRepeatedEdge(const PixelCanvas& painted) {
  PixelCanvas out(kGround, kGround);
  for (int y = 0; y < kGround; ++y) {
    for (int x = 0; x < kGround; ++x) out.Set(x, y, painted.Get(x % kPeriod, y % kPeriod));
  }
  return out;
}

// ---- Hangars -------------------------------------------------------------

/// The planet seen through the bay window, painted into the rectangle.
void Landscape(PixelCanvas& c, Planet planet, const PlanetPalette& p, int left, int top, int width, int height) {
  const int bottom = top + height;
  auto inside = [&](int x, int y) { return x >= left && x < left + width && y >= top && y < bottom; };
  // Sky: banded gradient.
  const std::array sky{p.skyTop, Mix(p.skyTop, p.skyBottom, 0.35f), Mix(p.skyTop, p.skyBottom, 0.7f), p.skyBottom};
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < left + width; ++x) {
      c.Set(x, y, Banded(sky, static_cast<float>(y - top) / static_cast<float>(height * 3 / 4), x, y));
    }
  }
  engine::Random random(static_cast<std::uint32_t>(0x5C3E0 + static_cast<int>(planet)));
  const float fw = static_cast<float>(width);
  auto ridge = [&](float base, float a1, float f1, float a2, float f2, float phase, engine::Rgba fill,
                   engine::Rgba crest) {
    for (int x = left; x < left + width; ++x) {
      const float u = static_cast<float>(x - left) / fw;
      const int h =
          static_cast<int>(base + a1 * std::sin(u * f1 * kPi + phase) + a2 * std::sin(u * f2 * kPi + phase * 1.7f));
      for (int y = std::max(h, top); y < bottom; ++y) c.Set(x, y, y == h ? crest : fill);
    }
  };
  const float t = static_cast<float>(top), hgt = static_cast<float>(height);
  switch (planet) {
    case Planet::Rrakis: {
      // A big pale sun and a small moon, far mesas, then two dune ridges.
      c.FillCircle(static_cast<float>(left) + fw * 0.68f, t + hgt * 0.3f, hgt * 0.17f, Mix(p.sun, p.skyBottom, 0.2f));
      c.FillCircle(static_cast<float>(left) + fw * 0.68f, t + hgt * 0.3f, hgt * 0.13f, p.sun);
      c.FillCircle(static_cast<float>(left) + fw * 0.2f, t + hgt * 0.16f, 3.5f, Mix(p.sun, p.skyTop, 0.4f));
      c.FillCircle(static_cast<float>(left) + fw * 0.2f + 1.5f, t + hgt * 0.16f - 1.0f, 3.0f,
                   Mix(p.skyTop, p.skyBottom, 0.35f));
      // Mesas: flat-topped blocks on the horizon.
      const int horizon = top + height * 62 / 100;
      const int mesas[][3] = {{8, 22, 10}, {60, 14, 6}, {80, 28, 12}};
      for (const auto& m : mesas) {
        const int x0 = left + m[0] * width / 112, w = m[1] * width / 112;
        for (int y = horizon - m[2]; y < horizon + 2; ++y) {
          const int slope = (y - (horizon - m[2])) / 2;
          for (int x = x0 - slope; x < x0 + w + slope; ++x) {
            if (inside(x, y)) c.Set(x, y, y == horizon - m[2] ? Mix(p.farLand, p.landLight, 0.4f) : p.farLand);
          }
        }
      }
      ridge(t + hgt * 0.68f, 3.0f, 2.0f, 1.5f, 5.0f, 0.6f, Mix(p.farLand, p.nearLand, 0.5f), p.landLight);
      ridge(t + hgt * 0.8f, 5.0f, 1.4f, 2.0f, 4.0f, 2.2f, p.nearLand, p.landLight);
      // Wind-blown ripples on the near dune.
      for (int i = 0; i < 14; ++i) {
        const int x = left + random.Range(2, width - 8), y = top + height * 86 / 100 + random.Range(0, height / 8);
        c.Line(x, y, x + 4, y, Mix(p.nearLand, p.landLight, 0.45f));
      }
      break;
    }
    case Planet::Infernus: {
      // Ash in the air, a volcano erupting, lava rivers across the black plain.
      for (int i = 0; i < 40; ++i) {
        const int x = left + random.Range(0, width), y = top + random.Range(0, height / 2);
        c.Set(x, y, Mix(p.skyTop, p.skyBottom, 0.6f));
      }
      const float vx = static_cast<float>(left) + fw * 0.42f;
      const float peak = t + hgt * 0.3f, baseY = t + hgt * 0.72f;
      for (int y = static_cast<int>(peak); y < bottom; ++y) {
        const float k = (static_cast<float>(y) - peak) / (baseY - peak);
        const float half = 5.0f + k * fw * 0.38f;
        for (int x = static_cast<int>(vx - half); x <= static_cast<int>(vx + half); ++x) {
          if (!inside(x, y)) continue;
          const bool lit = static_cast<float>(x) < vx - half * 0.3f;
          c.Set(x, y, lit ? p.farLand : p.nearLand);
        }
      }
      // The plume and the lava running down the flanks.
      for (int i = 0; i < 6; ++i) {
        const float r = 3.0f + static_cast<float>(i) * 1.6f;
        c.FillCircle(vx + static_cast<float>(i) * 1.5f, peak - 3.0f - static_cast<float>(i) * 4.5f, r,
                     Mix(p.wallMid, p.skyBottom, static_cast<float>(i) / 8.0f));
      }
      c.FillRect(static_cast<int>(vx) - 4, static_cast<int>(peak) - 1, 9, 2, p.landLight);
      c.FillCircle(vx, peak - 2.0f, 2.5f, p.sun);
      // Lava trickles: thin, wandering, of different lengths.
      const float trickles[][2] = {{-0.5f, 0.9f}, {0.25f, 0.6f}, {0.7f, 1.0f}};
      for (const auto& tr : trickles) {
        float x = vx + tr[0] * 3.0f;
        const int end = static_cast<int>(peak + (baseY - peak) * tr[1]);
        for (int y = static_cast<int>(peak); y < end; ++y) {
          x += tr[0] * 0.9f + random.Range(-0.6f, 0.6f);
          c.Set(static_cast<int>(x), y, y < end - 3 ? p.landLight : Mix(p.landLight, p.nearLand, 0.5f));
        }
      }
      ridge(t + hgt * 0.8f, 2.0f, 3.0f, 1.0f, 7.0f, 1.3f, p.nearLand, Mix(p.nearLand, p.landLight, 0.4f));
      // Lava river: a glowing wavy band across the plain.
      for (int x = left; x < left + width; ++x) {
        const float u = static_cast<float>(x - left) / fw;
        const int y = static_cast<int>(t + hgt * 0.9f + 3.0f * std::sin(u * 3.0f * kPi));
        c.Set(x, y - 1, p.skyBottom);
        c.Set(x, y, p.landLight);
        c.Set(x, y + 1, p.sun);
        c.Set(x, y + 2, p.landLight);
      }
      break;
    }
    case Planet::Jotnarra: {
      // Stars, an aurora, icy peaks and a frozen plain.
      for (int i = 0; i < 36; ++i) {
        const int x = left + random.Range(0, width), y = top + random.Range(0, height / 2);
        c.Set(x, y, i % 5 == 0 ? p.sun : Mix(p.skyTop, p.sun, 0.5f));
      }
      for (int band = 0; band < 2; ++band) {
        for (int x = left; x < left + width; ++x) {
          const float u = static_cast<float>(x - left) / fw;
          const int y = static_cast<int>(t + hgt * (0.18f + 0.1f * static_cast<float>(band)) +
                                         5.0f * std::sin(u * 2.4f * kPi + static_cast<float>(band)));
          const int len = 6 + static_cast<int>(4.0f * std::sin(u * 9.0f + static_cast<float>(band) * 2.0f));
          for (int j = 0; j < len; ++j) {
            if (PixelCanvas::DitherOn(x, y + j, 0.75f - static_cast<float>(j) / static_cast<float>(len) * 0.6f)) {
              c.Set(x, y + j, Mix(c.Get(x, y + j), band == 0 ? Hex(0x7af0e0) : Hex(0x9ab8ff), 0.55f));
            }
          }
        }
      }
      // Peaks: jagged triangles, lit on their left flanks, snow caps.
      const int peaks[][3] = {{10, 34, 30}, {40, 44, 24}, {78, 38, 30}, {100, 28, 18}};
      for (const auto& pk : peaks) {
        const int px = left + pk[0] * width / 112, ph = pk[1] * height / 96, pw = pk[2] * width / 112;
        const int py = top + height * 72 / 100 - ph;
        for (int y = py; y < top + height * 75 / 100; ++y) {
          const float k = static_cast<float>(y - py) / static_cast<float>(ph);
          const int half = static_cast<int>(k * static_cast<float>(pw));
          for (int x = px - half; x <= px + half; ++x) {
            if (!inside(x, y)) continue;
            engine::Rgba color = x < px ? p.nearLand : p.farLand;
            // Snow cap with a ragged lower edge, and a gully of shadow down the lit face.
            if (k < 0.3f + 0.08f * std::sin(static_cast<float>(x) * 1.7f)) color = x < px ? p.landLight : p.nearLand;
            if (x == px - half / 3 - (y % 3 == 0 ? 1 : 0) && k > 0.25f) color = p.farLand;
            c.Set(x, y, color);
          }
        }
      }
      ridge(t + hgt * 0.8f, 1.5f, 2.0f, 0.8f, 6.0f, 0.4f, p.nearLand, p.landLight);
      for (int i = 0; i < 10; ++i) {
        const int x = left + random.Range(0, width - 10), y = top + height * 84 / 100 + random.Range(0, height / 7);
        c.Line(x, y, x + 8, y, p.farLand);
      }
      break;
    }
  }
}

/// Rivets along a horizontal strip.
void Rivets(PixelCanvas& c, int x0, int x1, int y, int step, engine::Rgba light, engine::Rgba dark) {
  for (int x = x0; x <= x1; x += step) {
    c.Set(x, y, light);
    c.Set(x + 1, y + 1, dark);
  }
}

PixelCanvas Hangar(Planet planet) {
  const PlanetPalette p = PaletteOf(planet);
  PixelCanvas c(kHangarWidth, kHangarHeight);
  constexpr int W = kHangarWidth, H = kHangarHeight;
  // Back wall: tall panels with seams, darker towards the floor.
  const std::array wall{p.wallLight, p.wallMid, Mix(p.wallMid, p.wallDark, 0.5f), p.wallDark};
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      engine::Rgba color = Banded(wall, 0.2f + 0.7f * static_cast<float>(y) / static_cast<float>(H), x, y, 0.25f);
      const int panelX = x % 24;
      if (panelX == 0) color = Scale(color, 0.7f);
      else if (panelX == 1) color = Scale(color, 1.12f);
      if (y % 40 == 39) color = Scale(color, 0.72f);
      c.Set(x, y, color);
    }
  }
  // Ceiling: a truss girder across the top with lamps hanging from it.
  c.FillRect(0, 0, W, 4, p.wallDark);
  c.FillRect(0, 4, W, 2, Scale(p.wallDark, 0.7f));
  c.FillRect(0, 14, W, 3, p.wallDark);
  c.FillRect(0, 17, W, 1, Scale(p.wallDark, 0.6f));
  for (int x = 0; x < W; x += 12) {
    c.Line(x, 6, x + 6, 13, p.wallMid);
    c.Line(x + 6, 13, x + 12, 6, p.wallMid);
    c.Line(x + 1, 6, x + 7, 13, Scale(p.wallDark, 0.8f));
  }
  Rivets(c, 2, W - 2, 1, 6, p.wallLight, Scale(p.wallDark, 0.6f));
  Rivets(c, 2, W - 2, 15, 6, p.wallLight, Scale(p.wallDark, 0.6f));
  // The bay window with the planet behind it.
  const int wx = 14, wy = 30, ww = W - 28, wh = 104;
  Landscape(c, planet, p, wx, wy, ww, wh);
  // Light from outside falling on the wall under the window.
  for (int y = wy + wh + 8; y < wy + wh + 40; ++y) {
    for (int x = wx; x < wx + ww; ++x) {
      const float fade = static_cast<float>(y - (wy + wh + 8)) / 32.0f;
      if (PixelCanvas::DitherOn(x, y, 0.45f * (1.0f - fade))) c.Set(x, y, Mix(c.Get(x, y), p.skyBottom, 0.18f));
    }
  }
  // Window frame: a heavy outer frame, mullions, bolts and a hazard-striped header.
  const engine::Rgba frameLight = Mix(p.wallLight, palette::kSteelLight, 0.5f);
  const engine::Rgba frameDark = Scale(p.wallDark, 0.7f);
  for (int i = 0; i < 4; ++i)
    c.DrawRect(wx - 4 + i, wy - 4 + i, ww + 8 - 2 * i, wh + 8 - 2 * i,
               i == 0 ? palette::kInk : (i == 1 ? frameLight : (i == 2 ? p.wallMid : frameDark)));
  for (const int mx : {wx + ww / 3, wx + 2 * ww / 3}) {
    c.FillRect(mx - 1, wy, 3, wh, p.wallMid);
    c.FillRect(mx - 1, wy, 1, wh, frameLight);
    c.FillRect(mx + 1, wy, 1, wh, frameDark);
  }
  c.FillRect(wx, wy + wh / 2 - 1, ww, 2, p.wallMid);
  c.FillRect(wx, wy + wh / 2 - 1, ww, 1, frameLight);
  // Glass glare: two diagonal streaks in the left pane.
  for (int i = 0; i < 3; ++i) {
    c.Line(wx + 6 + i, wy + 22, wx + 22 + i, wy + 6, Mix(c.Get(wx + 10, wy + 14), palette::kWhite, 0.3f));
  }
  c.Line(wx + 12, wy + 24, wx + 26, wy + 10, Mix(c.Get(wx + 16, wy + 18), palette::kWhite, 0.2f));
  for (int x = wx - 4; x < wx + ww + 4; ++x) {
    for (int y = wy - 12; y < wy - 5; ++y) c.Set(x, y, ((x - y) / 3) % 2 == 0 ? palette::kHazardYellow : palette::kInk);
  }
  c.FillRect(wx - 4, wy - 13, ww + 8, 1, palette::kInk);
  for (const int bx : {wx - 2, wx + ww + 1}) {
    for (int by = wy; by < wy + wh; by += 13) c.Set(bx, by, palette::kSteelShine);
  }
  // Middle wall: pipes, a status panel with lights, a numbered bay sign.
  const int pipeY = wy + wh + 12;
  for (int i = 0; i < 2; ++i) {
    const int y = pipeY + i * 6;
    c.FillRect(0, y, W, 4, i == 0 ? p.trim : p.wallMid);
    c.FillRect(0, y, W, 1, Scale(i == 0 ? p.trim : p.wallMid, 1.3f));
    c.FillRect(0, y + 3, W, 1, Scale(i == 0 ? p.trim : p.wallMid, 0.6f));
    for (int x = 10 + i * 20; x < W; x += 40) c.FillRect(x, y - 1, 3, 6, p.wallDark);
  }
  const int panelX = 10, panelY = pipeY + 20;
  c.FillRect(panelX, panelY, 30, 18, Scale(p.wallDark, 0.8f));
  c.DrawRect(panelX, panelY, 30, 18, palette::kInk);
  c.FillRect(panelX + 3, panelY + 3, 16, 8, Hex(0x0c1a14));
  for (int i = 0; i < 4; ++i)
    c.Line(panelX + 4, panelY + 4 + i * 2, panelX + 6 + ((i * 5) % 11), panelY + 4 + i * 2, palette::kGreenLight);
  c.Set(panelX + 23, panelY + 4, palette::kDangerRed);
  c.Set(panelX + 26, panelY + 4, palette::kGreenLight);
  c.Set(panelX + 23, panelY + 8, palette::kHazardYellow);
  c.Set(panelX + 26, panelY + 8, palette::kGreenLight);
  c.FillRect(panelX + 3, panelY + 13, 24, 2, p.wallMid);
  // Lamps on the wall, with a pool of light.
  for (const int lx : {W / 2 - 2, W - 26}) {
    const int ly = pipeY + 22;
    for (int y = ly; y < ly + 26; ++y) {
      const int half = (y - ly) / 2 + 2;
      for (int x = lx + 2 - half; x <= lx + 2 + half; ++x) {
        if (PixelCanvas::DitherOn(x, y, 0.35f - static_cast<float>(y - ly) * 0.012f))
          c.Set(x, y, Mix(c.Get(x, y), p.lamp, 0.25f));
      }
    }
    c.FillRect(lx, ly - 3, 5, 3, p.wallDark);
    c.FillRect(lx, ly, 5, 1, p.lamp);
    c.Set(lx + 1, ly, palette::kWhite);
  }
  // Floor: a deck of plates with a striped edge and a glowing launch ring.
  const int floorY = 200;
  const std::array deck{Mix(p.wallLight, p.wallMid, 0.5f), p.wallMid, Mix(p.wallMid, p.wallDark, 0.5f), p.wallDark};
  for (int y = floorY; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      engine::Rgba color = Banded(deck, static_cast<float>(y - floorY) / static_cast<float>(H - floorY), x, y, 0.3f);
      if ((y - floorY) % 14 == 13 || x % 36 == 0) color = Scale(color, 0.7f);
      c.Set(x, y, color);
    }
  }
  c.FillRect(0, floorY - 6, W, 6, Scale(p.wallDark, 0.85f));
  for (int x = 0; x < W; ++x) {
    for (int y = floorY - 4; y < floorY - 1; ++y)
      c.Set(x, y, ((x + y) / 3) % 2 == 0 ? palette::kHazardYellow : palette::kInk);
  }
  c.FillRect(0, floorY - 1, W, 1, p.wallLight);
  // Launch pad: an oval hatch in the deck, rimmed with lights in the trim colour.
  const float padX = W / 2.0f, padY = 226.0f;
  c.FillEllipse(padX, padY, 40.0f, 9.0f, palette::kInk);
  c.FillEllipse(padX, padY, 38.0f, 8.0f, Scale(p.wallDark, 0.6f));
  c.FillEllipse(padX, padY + 1.0f, 30.0f, 5.5f, Scale(p.wallDark, 0.45f));
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 2.0f * kPi / 12.0f;
    c.Set(static_cast<int>(padX + std::cos(a) * 35.0f), static_cast<int>(padY + std::sin(a) * 7.0f), p.trim);
  }
  c.Line(static_cast<int>(padX) - 26, static_cast<int>(padY), static_cast<int>(padX) + 26, static_cast<int>(padY),
         Scale(p.wallDark, 0.35f));
  return c;
}

}  // namespace

void AddBackgroundArt(SpriteSet& set) {
  struct Entry {
    Planet planet;
    const char* name;
  };
  constexpr Entry kPlanets[] = {
      {Planet::Rrakis, "rrakis"}, {Planet::Infernus, "infernus"}, {Planet::Jotnarra, "jotnarra"}};
  for (const Entry& e : kPlanets) set.Add(std::string("background_") + e.name, Hangar(e.planet), kWorldPixelsPerUnit);
  for (const Entry& e : kPlanets) {
    const PlanetPalette p = PaletteOf(e.planet);
    const PixelCanvas painted = e.planet == Planet::Rrakis     ? RrakisGround(p)
                                : e.planet == Planet::Infernus ? InfernusGround(p)
                                                               : JotnarraGround(p);
    set.Add(std::string("ground_") + e.name, WithRepeatedEdge(painted), kWorldPixelsPerUnit, {0.5f, 0.5f},
            engine::TextureWrap::Repeat);
  }
}

}  // namespace Corvane::Content
