// Things met in the underground, at 16 px per unit:
//   mine_0, mine_1          16 x 16: spiked mine, red lamp off / on (blink between them)
//   mineral_low(_0/_1)      16 x 16: dull copper-amber nugget (two glint frames)
//   mineral_medium(_0/_1)   16 x 16: green-teal crystal cluster
//   mineral_high(_0/_1)     16 x 16: brilliant violet gem with a sparkle
//   zone_heat, zone_slow    16 x 16: translucent overlays, stretched over w x h units
//   explosion_0..11         48 x 48: flash, fireball, smoke, fade (3 x 3 units)

#include "content/art/Palette.h"
#include "content/art/PixelCanvas.h"
#include "content/art/SpriteSet.h"
#include "content/art/TileableNoise.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Corvane::Content {
namespace {

constexpr float kPi = 3.14159265f;

/// Light falls from the upper left; 0 (dark) .. 1 (lit) for a sphere point.
float SphereLight(float dx, float dy, float r) {
  const float nx = dx / r, ny = dy / r;
  const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
  return std::clamp(-0.55f * nx - 0.6f * ny + 0.58f * nz, 0.0f, 1.0f);
}

PixelCanvas Mine(bool lit) {
  PixelCanvas c(16, 16);
  constexpr float cx = 8.0f, cy = 8.0f, r = 4.8f;
  // Spikes first, so the body covers their roots: long pointed ones on the axes,
  // short ones on the diagonals. Bright steel, so the mine stands out on dark rock.
  const engine::Rgba spikeLight = palette::kSteelShine, spikeMid = palette::kSteelLight, spikeDark = palette::kSteel;
  c.FillRect(7, 2, 2, 2, spikeLight);  // up
  c.Set(7, 1, spikeLight);
  c.FillRect(7, 12, 2, 2, spikeDark);  // down
  c.Set(8, 14, spikeDark);
  c.FillRect(2, 7, 2, 2, spikeLight);  // left
  c.Set(1, 7, spikeLight);
  c.FillRect(12, 7, 2, 2, spikeDark);  // right
  c.Set(14, 8, spikeDark);
  c.Set(3, 3, spikeLight);
  c.Set(12, 3, spikeMid);
  c.Set(3, 12, spikeMid);
  c.Set(12, 12, spikeDark);
  // The shell: a gunmetal sphere with a hard highlight.
  constexpr std::array shell{Hex(0x24242e), Hex(0x363844), Hex(0x50546a), Hex(0x747a90), Hex(0xb0b8cc)};
  c.Paint(
      [&](int x, int y) {
        const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
        return dx * dx + dy * dy <= r * r;
      },
      [&](int x, int y) {
        const float l = SphereLight(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy, r);
        return shell[static_cast<std::size_t>(std::min(static_cast<int>(l * 4.6f), 4))];
      });
  // A hazard band round the lower half, and the lamp above it.
  for (int y = 10; y <= 11; ++y) {
    for (int x = 3; x <= 12; ++x) {
      if (c.Get(x, y).a != 0) c.Set(x, y, ((x + y) / 2) % 2 == 0 ? palette::kHazardYellow : palette::kInk);
    }
  }
  const engine::Rgba lamp = lit ? palette::kDangerRed : Hex(0xa01c1e);
  c.FillRect(6, 5, 4, 4, lamp);
  c.Set(6, 5, palette::kClear);
  c.Set(9, 5, palette::kClear);
  c.Set(6, 8, lit ? Hex(0xc01818) : Hex(0x5a1014));
  c.Set(9, 8, lit ? Hex(0xc01818) : Hex(0x5a1014));
  c.Set(7, 6, lit ? palette::kWhite : Hex(0xd85050));
  c.Outline(palette::kInk);
  c.Set(6, 5, palette::kInk);
  c.Set(9, 5, palette::kInk);
  if (lit) {
    // The lamp's glow: a bright ring on the shell and a red haze round the mine.
    c.Paint(
        [&](int x, int y) {
          const float dx = static_cast<float>(x) + 0.5f - 8.0f, dy = static_cast<float>(y) + 0.5f - 7.0f;
          const float d2 = dx * dx + dy * dy;
          return d2 > 5.0f && d2 < 11.0f && c.Get(x, y).a != 0;
        },
        [](int, int) { return WithAlpha(palette::kDangerGlow, 110); });
    c.Paint(
        [&](int x, int y) {
          const float d = std::hypot(static_cast<float>(x) + 0.5f - 8.0f, static_cast<float>(y) + 0.5f - 8.0f);
          return c.Get(x, y).a == 0 && d < 8.0f;
        },
        [](int, int) { return WithAlpha(palette::kDangerRed, 70); });
  }
  return c;
}

/// A four-point sparkle of the given arm length, centred on (x, y).
void Sparkle(PixelCanvas& c, int x, int y, int arm, engine::Rgba core, engine::Rgba glow) {
  for (int i = 1; i <= arm; ++i) {
    const engine::Rgba color = i == 1 ? core : glow;
    c.Set(x + i, y, color);
    c.Set(x - i, y, color);
    c.Set(x, y + i, color);
    c.Set(x, y - i, color);
  }
  c.Set(x, y, palette::kWhite);
}

PixelCanvas Nugget(int frame) {
  PixelCanvas c(16, 16);
  // A lumpy nugget: three overlapping lobes, shaded as one sphere-ish mass.
  struct Lobe {
    float x, y, r;
  };
  constexpr Lobe kLobes[] = {{6.5f, 9.0f, 3.6f}, {10.0f, 9.5f, 3.0f}, {8.5f, 7.0f, 3.0f}};
  constexpr std::array ramp{Hex(0x4a2410), palette::kCopperDark, palette::kCopper, Hex(0xd88a3a), palette::kAmber};
  c.Paint(
      [&](int x, int y) {
        for (const Lobe& l : kLobes) {
          if (std::hypot(static_cast<float>(x) + 0.5f - l.x, static_cast<float>(y) + 0.5f - l.y) <= l.r) return true;
        }
        return false;
      },
      [&](int x, int y) {
        const float l = SphereLight(static_cast<float>(x) + 0.5f - 8.2f, static_cast<float>(y) + 0.5f - 8.6f, 5.2f);
        return ramp[static_cast<std::size_t>(std::clamp(static_cast<int>(l * 5.0f), 0, 4))];
      });
  // Pits and a dull sheen.
  c.Set(9, 10, palette::kCopperDark);
  c.Set(6, 11, palette::kCopperDark);
  c.Set(11, 8, palette::kCopperDark);
  c.Set(6, 7, palette::kAmberLight);
  c.Set(7, 6, palette::kAmberLight);
  c.Outline(palette::kInk);
  // The glint wanders across the top between the frames.
  if (frame == 0) c.Set(8, 5, palette::kAmberLight);
  else Sparkle(c, 5, 7, 1, palette::kAmberLight, palette::kAmber);
  return c;
}

/// One crystal prism: a pointed column with a lit left face, a dark right face
/// and a bright tip.
void Crystal(PixelCanvas& c, int x, int baseY, int width, int height, int lean) {
  const int half = width / 2;
  for (int j = 0; j < height; ++j) {
    const int y = baseY - j;
    const int shift = lean * j / height;
    const int taper = j > height - half - 1 ? j - (height - half - 1) : 0;
    for (int i = taper; i < width - taper; ++i) {
      const bool leftFace = i < half;
      engine::Rgba color = leftFace ? palette::kEmerald : palette::kTeal;
      if (i == taper && leftFace) color = palette::kMint;
      if (i == width - taper - 1 && !leftFace) color = palette::kTealDark;
      if (taper > 0) color = leftFace ? palette::kMint : palette::kEmerald;
      c.Set(x + i + shift, y, color);
    }
  }
}

PixelCanvas CrystalCluster(int frame) {
  PixelCanvas c(16, 16);
  Crystal(c, 2, 13, 4, 6, -2);
  Crystal(c, 10, 13, 4, 7, 2);
  Crystal(c, 5, 14, 6, 12, 0);
  // A rocky seat at the base.
  c.FillRect(3, 14, 10, 1, Hex(0x4a4c52));
  c.FillRect(4, 13, 8, 1, Hex(0x2e6058));
  c.Outline(palette::kInk);
  if (frame == 0) c.Set(6, 5, palette::kWhite);
  else Sparkle(c, 12, 5, 1, palette::kWhite, palette::kMint);
  return c;
}

PixelCanvas Gem(int frame) {
  PixelCanvas c(16, 16);
  // A brilliant-cut gem seen from the side: a crown (table and bezel facets)
  // over a pointed pavilion.
  const Point crown[] = {{4, 4}, {11, 4}, {14, 7}, {1, 7}};
  const Point pavilion[] = {{1, 7}, {14, 7}, {8, 15}, {7, 15}};
  c.FillPolygon(pavilion, palette::kViolet);
  c.FillPolygon(crown, palette::kLilac);
  // Facets: the table on top, lit left bezel, shaded right side of the pavilion.
  c.FillRect(5, 4, 6, 1, palette::kGemWhite);
  const Point leftPavilion[] = {{1, 7}, {5, 7}, {7, 15}};
  const Point rightPavilion[] = {{10, 7}, {14, 7}, {8, 15}};
  c.FillPolygon(leftPavilion, Hex(0xa868ff));
  c.FillPolygon(rightPavilion, palette::kVioletDark);
  c.Line(5, 7, 7, 13, palette::kLilac);
  c.Line(2, 6, 4, 5, palette::kGemWhite);
  c.Line(11, 5, 13, 6, Hex(0x9a58ea));
  c.FillRect(1, 7, 14, 1, palette::kGemWhite);
  c.Set(14, 7, palette::kLilac);
  c.Outline(palette::kInk);
  // A bright star that pulses between the frames.
  if (frame == 0) Sparkle(c, 11, 3, 2, palette::kWhite, palette::kLilac);
  else Sparkle(c, 4, 10, 1, palette::kWhite, palette::kLilac);
  return c;
}

/// A translucent zone overlay: soft pattern inside, a slightly stronger
/// one-pixel border. The pattern repeats every 16 pixels and has no feature
/// tied to an edge, so it still looks right when the sprite is stretched.
PixelCanvas Zone(bool heat) {
  PixelCanvas c(16, 16);
  c.SetWrapping(true);
  const engine::Rgba base = heat ? Hex(0xff5a1e, 104) : Hex(0x5ab4ff, 100);
  const engine::Rgba pattern = heat ? Hex(0xffa040, 128) : Hex(0xc8f0ff, 124);
  const engine::Rgba border = heat ? Hex(0xff8a3a, 168) : Hex(0x9ad8ff, 164);
  const TileableNoise noise(heat ? 0x4EA7u : 0x5107u, 16, 16, 2, 2);
  c.Apply([&](int x, int y, engine::Rgba& p) {
    // Low-contrast mottling keeps large zones from looking flat; smooth rather
    // than dithered, so it stays soft when the sprite is stretched.
    const float n = noise.Sample(x, y);
    p = Mix(base, pattern, std::clamp((n - 0.45f) * 0.8f, 0.0f, 0.35f));
  });
  if (heat) {
    // Heat shimmer: two rising wavy bands per tile.
    for (int x = 0; x < 16; ++x) {
      for (int band = 0; band < 2; ++band) {
        const float wave = std::sin(static_cast<float>(x) * 2.0f * kPi / 16.0f + static_cast<float>(band) * 2.4f);
        const int y = band * 8 + 3 + static_cast<int>(std::lround(1.6f * wave));
        c.Set(x, y, pattern);
        if ((x + band) % 3 != 0) c.Set(x, y + 1, Mix(base, pattern, 0.5f));
      }
    }
  } else {
    // Frost: fine diagonal lines in both directions, sparse crystals where they cross.
    for (int i = 0; i < 16; ++i) {
      c.Set(i, i, Mix(base, pattern, 0.75f));
      c.Set(i + 8, 15 - i, Mix(base, pattern, 0.5f));
    }
    const Point crystals[] = {{4, 4}, {12, 12}, {12, 3}, {3, 12}};
    for (const Point& p : crystals) {
      c.Set(p.x, p.y, pattern);
      c.Set(p.x + 1, p.y, Mix(base, pattern, 0.6f));
      c.Set(p.x, p.y + 1, Mix(base, pattern, 0.6f));
      c.Set(p.x - 1, p.y, Mix(base, pattern, 0.6f));
      c.Set(p.x, p.y - 1, Mix(base, pattern, 0.6f));
    }
  }
  c.SetWrapping(false);
  c.DrawRect(0, 0, 16, 16, border);
  return c;
}

PixelCanvas Explosion(int frame) {
  constexpr int kSize = 48;
  constexpr float kC = 24.0f;
  PixelCanvas c(kSize, kSize);
  if (frame <= 1) {
    // Flash: a white disc with a yellow rim and short rays.
    const float r = frame == 0 ? 6.0f : 11.0f;
    c.FillCircle(kC, kC, r + 2.0f, palette::kFireYellow);
    c.FillCircle(kC, kC, r, palette::kFlash);
    const int ray = static_cast<int>(r) + (frame == 0 ? 6 : 10);
    for (int i = -1; i <= 0; ++i) {
      c.Line(24 + i, 24 - ray, 24 + i, 24 + ray, palette::kFlash);
      c.Line(24 - ray, 24 + i, 24 + ray, 24 + i, palette::kFlash);
    }
    const int d = ray * 2 / 3;
    c.Line(24 - d, 24 - d, 24 + d, 24 + d, palette::kFireYellow);
    c.Line(24 - d, 24 + d, 24 + d, 24 - d, palette::kFireYellow);
    return c;
  }
  // The fireball and the smoke it leaves are a fixed set of puffs that drift
  // outwards (smoke rises) as the frames go on. Each puff is drawn as nested
  // discs: red, orange, yellow, white while hot (the core stays hot longest),
  // then dark, mid and light grey smoke lit from the upper left.
  struct Puff {
    float angle, distance, size;
  };
  std::array<Puff, 9> puffs{};
  engine::Random random(0xE8F10D);
  for (std::size_t i = 0; i < 8; ++i) {
    puffs[i] = {static_cast<float>(i) * 2.0f * kPi / 8.0f + random.Range(-0.3f, 0.3f), random.Range(0.6f, 1.0f),
                random.Range(0.7f, 1.0f)};
  }
  puffs[8] = {0.0f, 0.0f, 1.25f};                        // the core, drawn last (in front)
  const float u = static_cast<float>(frame - 2) / 9.0f;  // 0 at the first fireball frame, 1 at the last
  const float spread = 5.0f + 11.0f * std::sqrt(u);
  const float radius = 7.0f + 4.0f * std::sqrt(u);
  const float rise = 7.0f * u * u;
  const float heat = std::max(0.0f, 1.0f - u * 1.8f);
  const float density = u < 0.5f ? 1.0f : std::max(0.12f, 1.0f - (u - 0.5f) * 1.8f);
  PixelCanvas cloud(kSize, kSize);
  for (const Puff& p : puffs) {
    const float px = kC + std::cos(p.angle) * p.distance * spread;
    const float py = kC + std::sin(p.angle) * p.distance * spread - rise * (0.6f + 0.4f * p.distance);
    const float r = radius * p.size * (p.distance > 0.0f ? 0.8f : 1.0f);
    const float h = heat * (1.15f - 0.6f * p.distance);  // outer puffs cool first
    if (h > 0.3f) {
      const float fr = r * std::min(1.0f, 0.45f + h);  // burning out, the fire shrinks into the smoke
      if (h < 0.6f) cloud.FillCircle(px, py, r, palette::kSmokeDark);
      cloud.FillCircle(px, py, fr, palette::kFireRed);
      cloud.FillCircle(px - 0.5f, py - 0.5f, fr * 0.8f, palette::kFireOrange);
      if (h > 0.45f) cloud.FillCircle(px - 0.8f, py - 0.8f, fr * 0.58f, palette::kFireYellow);
      if (h > 0.75f) cloud.FillCircle(px - 1.0f, py - 1.0f, fr * 0.34f, palette::kFlash);
    } else {
      const bool late = u > 0.75f;
      cloud.FillCircle(px, py, r, late ? palette::kSmokeDark : Mix(palette::kSmokeDark, palette::kEmber, h * 2.0f));
      cloud.FillCircle(px - r * 0.18f, py - r * 0.18f, r * 0.8f, palette::kSmoke);
      cloud.FillCircle(px - r * 0.35f, py - r * 0.35f, r * 0.45f, late ? palette::kSmoke : palette::kSmokeLight);
      if (h > 0.05f) cloud.FillCircle(px + r * 0.2f, py + r * 0.25f, r * 0.3f, palette::kFireRed);  // glowing underside
    }
  }
  // Thin out as it fades, by ordered dither (no soft alpha: the art stays crisp).
  cloud.Apply([&](int x, int y, engine::Rgba& pixel) {
    if (!PixelCanvas::DitherOn(x, y, density)) pixel = palette::kClear;
  });
  c.Draw(cloud, 0, 0);
  // Embers thrown outwards, cooling from yellow to red.
  if (frame >= 3 && frame <= 10) {
    engine::Random embers(0xE3BE25);
    for (int i = 0; i < 10; ++i) {
      const float a = embers.Range(0.0f, 2.0f * kPi), speed = embers.Range(14.0f, 22.0f);
      const float d = speed * std::sqrt(u) + 4.0f;
      const int x = static_cast<int>(kC + std::cos(a) * d), y = static_cast<int>(kC + std::sin(a) * d + 4.0f * u * u);
      c.Set(x, y, u < 0.4f ? palette::kFireYellow : (u < 0.75f ? palette::kFireOrange : palette::kFireRed));
    }
  }
  return c;
}

}  // namespace

void AddLevelObjectArt(SpriteSet& set) {
  set.Add("mine_0", Mine(false), kWorldPixelsPerUnit);
  set.Add("mine_1", Mine(true), kWorldPixelsPerUnit);
  struct Tier {
    const char* name;
    PixelCanvas (*draw)(int);
  };
  const Tier tiers[] = {{"mineral_low", Nugget}, {"mineral_medium", CrystalCluster}, {"mineral_high", Gem}};
  for (const Tier& tier : tiers) {
    set.Add(tier.name, tier.draw(0), kWorldPixelsPerUnit);
    for (int frame = 0; frame < 2; ++frame) {
      set.Add(std::string(tier.name) + "_" + std::to_string(frame), tier.draw(frame), kWorldPixelsPerUnit);
    }
  }
  set.Add("zone_heat", Zone(true), kWorldPixelsPerUnit);
  set.Add("zone_slow", Zone(false), kWorldPixelsPerUnit);
  for (int frame = 0; frame < 12; ++frame) {
    set.Add("explosion_" + std::to_string(frame), Explosion(frame), kWorldPixelsPerUnit);
  }
}

}  // namespace Corvane::Content
