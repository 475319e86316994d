// The three drilling machines. Every drill part shares one frame so the parts
// stack at the same position and pivot (the centre):
//   drill_N_hull_K  16 x 24 px: the machine body, upper two thirds (K = 0..3: the
//                   engine idles, a 1-pixel bob, a blinking beacon, moving vents)
//   drill_N_bit_K   16 x 24 px: the bit under the body, pointing down (K = 0..3:
//                   the thread moves a quarter band per frame)
//   drill_N_fx_K    32 x 56 px, centred on the same point: exhaust smoke (drill 1),
//                   sparks from the bit (drill 2), an engine plume (drill 3)
//   drill_N         the hangar picture: hull and bit together, 16 x 24 px
// At 16 px per unit a drill is one unit wide and one and a half tall.
//
//   drill_1 "Prospector": red capsule with a white band and a porthole, steel cone
//   drill_2 "Bulldog":    wide yellow box on tracks, hazard stripes, crusher head
//   drill_3 "Lancer":     slim teal dart with swept fins, amber visor, gold needle

#include "content/art/Palette.h"
#include "content/art/PixelCanvas.h"
#include "content/art/SpriteSet.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace Corvane::Content {
namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 24;
constexpr int kFxWidth = 32;
constexpr int kFxHeight = 56;
constexpr int kFxOffsetX = (kFxWidth - kWidth) / 2;  // the drill frame inside the effect frame
constexpr int kFxOffsetY = (kFxHeight - kHeight) / 2;
constexpr int kHullFrames = 4;
constexpr int kBitFrames = 4;
constexpr int kFxFrames = 6;
constexpr float kPi = 3.14159265f;

/// Four tones of one material, lit from the upper left: shine, light, mid, dark.
using Ramp = std::array<engine::Rgba, 4>;

struct DrillStyle {
  Ramp body, trim, metal;
  Ramp bit;
  engine::Rgba glass, glassDark, glassShine;
  engine::Rgba beaconOn, beaconOff;
  engine::Rgba ventOn, ventOff;
  int flutes;   // slant of the thread bands across the bit
  float pitch;  // thread bands per pixel down the bit
};

constexpr Ramp kSteelRamp{Hex(0xf4f8fc), Hex(0xc4ccd8), Hex(0x8a94a6), Hex(0x4e5668)};
constexpr Ramp kDarkRamp{Hex(0x8a90a0), Hex(0x5c6272), Hex(0x3c4050), Hex(0x262834)};

constexpr DrillStyle kStyles[3] = {
    // Prospector: signal red, white band, steel cone.
    {{Hex(0xff9a86), Hex(0xec5040), Hex(0xc42a2e), Hex(0x7c1628)},
     {Hex(0xffffff), Hex(0xf0ece4), Hex(0xc8c4c0), Hex(0x8a8894)},
     kSteelRamp,
     {Hex(0xffffff), Hex(0xd0d8e4), Hex(0x8c96aa), Hex(0x4a5266)},
     palette::kGlass,
     palette::kGlassDark,
     Hex(0xe8fbff),
     Hex(0xffe45c),
     Hex(0x7a5a28),
     Hex(0xffb040),
     Hex(0x5a2a20),
     1,
     0.25f},
    // Bulldog: hazard yellow, black stripes, dark tracks, tungsten crusher.
    {{Hex(0xfff4b0), Hex(0xffd23c), Hex(0xe09e18), Hex(0x94601a)},
     {Hex(0x6a6a74), Hex(0x4a4a54), Hex(0x34343c), Hex(0x222228)},
     kSteelRamp,
     {Hex(0xe8ecf0), Hex(0xa8b0bc), Hex(0x6c7484), Hex(0x3a404e)},
     Hex(0x7ae0c8),
     Hex(0x1e6a5e),
     Hex(0xe0fff6),
     Hex(0xff5a2a),
     Hex(0x6a2a20),
     Hex(0xff9030),
     Hex(0x4a3a30),
     1,
     0.3f},
    // Lancer: teal and navy, silver trim, amber visor, gold needle.
    {{Hex(0xb4fff4), Hex(0x3ed6cc), Hex(0x17929e), Hex(0x124a6e)},
     {Hex(0xffffff), Hex(0xd8e0ea), Hex(0x98a4b8), Hex(0x56607a)},
     {Hex(0x8ab0ff), Hex(0x4a6ad0), Hex(0x2c3c94), Hex(0x18205a)},
     {Hex(0xfff6c0), Hex(0xf4c84a), Hex(0xbc8424), Hex(0x6e4414)},
     Hex(0xffb040),
     Hex(0x9a4a10),
     Hex(0xfff0c0),
     Hex(0xa0f8ff),
     Hex(0x2a6a8a),
     Hex(0x7ae8ff),
     Hex(0x24405a),
     1,
     0.34f},
};

// Hull maps, one character per pixel ('.' clear). Materials are shaded like a
// cylinder across each row: B body, T trim, M metal (the Lancer's fins), D dark
// metal. Fixed colours: o ink, W glass, c glass shadow, w glass shine, L beacon,
// V vent, K track, k track tread, H hazard stripes, G engine glow.
// clang-format off
constexpr std::string_view kProspector[] = {
    "................",
    "......LLLL.DD...",
    "....MMMMMMMDD...",
    "...BBBBBBBBBBB..",
    "..BBBBBBBBBBBB..",
    "..BBBBooooBBBB..",
    "..BBBoWWwWoBBB..",
    "..BBBoWWWwoBBB..",
    "..BBBoWWWWoBBB..",
    "..BBBocWWWoBBB..",
    "..BBBBooooBBBB..",
    "..TTTTTTTTTTTT..",
    "..BVBVBVBVBVBB..",
    "..TTTTTTTTTTTT..",
    "...MMMMMMMMMM...",
    "....DDDDDDDD....",
};

constexpr std::string_view kBulldog[] = {
    "................",
    "..DD........DD..",
    "..DD..LLLL..DD..",
    ".BBBBBBBBBBBBBB.",
    ".BHHHHHHHHHHHHB.",
    ".BBBBBBBBBBBBBB.",
    ".BBooooooooooBB.",
    ".BBoWWWWWWwWoBB.",
    ".BBocWWWWWWWoBB.",
    ".BBooooooooooBB.",
    ".BBVBVBBBBVBVBB.",
    ".KKKBBBBBBBBKKK.",
    ".KkKMMMMMMMMKkK.",
    ".KKKDDDDDDDDKKK.",
    ".KkK........KkK.",
    ".KKK........KKK.",
};

constexpr std::string_view kLancer[] = {
    "................",
    "......DDDD......",
    "......DGGD......",
    ".....TTTTTT.....",
    ".....BBBBBB.....",
    "....BBBBBBBB....",
    "....BBoooBBB....",
    "....BoWWwoBB....",
    "....BoWWWoBB....",
    "....BocWWoBB....",
    "...MBBooooBBM...",
    "..MMBBTTTTBBMM..",
    ".MMMBBBBBBBBMMM.",
    ".MM.TTTTTTTT.MM.",
    ".M...DDDDDD...M.",
    "................",
};
// clang-format on

constexpr std::span<const std::string_view> kMaps[3] = {kProspector, kBulldog, kLancer};

/// The tone (0 shine .. 3 dark) of a cylinder-shaded pixel at t across its row (0 left, 1 right).
int CylinderTone(float t) {
  if (t < 0.16f) return 1;
  if (t < 0.36f) return 0;
  if (t < 0.72f) return 2;
  return 3;
}

/// The extent of the shaded materials on a row of the map, for cylinder shading.
std::pair<int, int> RowExtent(std::string_view row) {
  int left = -1, right = -1;
  for (int x = 0; x < static_cast<int>(row.size()); ++x) {
    if (row[static_cast<std::size_t>(x)] == '.') continue;
    if (left < 0) left = x;
    right = x;
  }
  return {left, right};
}

PixelCanvas Hull(int drill, int frame) {
  const DrillStyle& s = kStyles[drill];
  const std::span<const std::string_view> map = kMaps[drill];
  const bool beaconLit = frame < 2;
  const auto colorOf = [&](char c, int x, int y) -> engine::Rgba {
    const auto [left, right] = RowExtent(map[static_cast<std::size_t>(y)]);
    const float t = (static_cast<float>(x - left) + 0.5f) / static_cast<float>(std::max(right - left + 1, 1));
    const auto tone = static_cast<std::size_t>(CylinderTone(t));
    switch (c) {
      case 'B': return s.body[tone];
      case 'T': return s.trim[tone];
      case 'M': return s.metal[tone];
      case 'D': return kDarkRamp[std::min<std::size_t>(tone + 1, 3)];
      case 'o': return palette::kInk;
      case 'W': return s.glass;
      case 'c': return s.glassDark;
      case 'w': return s.glassShine;
      case 'L': return beaconLit ? (x == left ? Mix(s.beaconOn, palette::kWhite, 0.5f) : s.beaconOn) : s.beaconOff;
      case 'V': return ((x / 2 + frame) % 2 == 0) ? s.ventOn : s.ventOff;
      case 'K': return kDarkRamp[3];
      case 'k': return ((y + frame) % 2 == 0) ? kDarkRamp[1] : kDarkRamp[3];
      case 'H': return ((x + y + frame / 2) / 2 % 2 == 0) ? palette::kInk : palette::kHazardYellow;
      case 'G': return frame % 2 == 0 ? s.beaconOn : Mix(s.beaconOn, s.beaconOff, 0.5f);
      default: return Hex(0xff00ff);  // an unknown character shows up loudly
    }
  };
  PixelCanvas body = PixelCanvas::FromMap(map, colorOf);
  body.Outline(palette::kInk);
  // The beacon throws a little light while it is on.
  PixelCanvas hull(kWidth, kHeight);
  const int bob = frame == 2 ? 1 : 0;
  hull.Draw(body, 0, bob);
  if (beaconLit) {
    for (int x = 0; x < kWidth; ++x) {
      if (map[1][static_cast<std::size_t>(x)] == 'L') hull.Blend(x, bob, WithAlpha(s.beaconOn, 110));
    }
  }
  return hull;
}

/// The bit's outline: its half width at each row (0 where there is none), centred on x = 7.5.
std::array<float, kHeight> BitProfile(int drill) {
  std::array<float, kHeight> hw{};
  for (int y = 0; y < kHeight; ++y) {
    float w = 0.0f;
    switch (drill) {
      case 0:  // cone from the collar to a point
        if (y >= 14) w = 5.0f - static_cast<float>(y - 14) * 0.52f;
        break;
      case 1:  // wide crusher: a short drum, then a blunt cone
        if (y >= 13 && y <= 17) w = 6.5f;
        else if (y > 17) w = 6.5f - static_cast<float>(y - 17) * 1.0f;
        break;
      case 2:  // long needle
        if (y >= 13) w = 3.2f - static_cast<float>(y - 13) * 0.29f;
        break;
      default: break;
    }
    hw[static_cast<std::size_t>(y)] = std::max(w, y == kHeight - 1 && w > 0.0f ? 0.5f : w);
  }
  return hw;
}

PixelCanvas Bit(int drill, int frame) {
  const DrillStyle& s = kStyles[drill];
  const auto profile = BitProfile(drill);
  PixelCanvas bit(kWidth, kHeight);
  constexpr float kCentre = 8.0f;
  // The crusher (drill 2) has a plain drum at the top carrying the teeth; the
  // other bits are threaded all the way down.
  const int threadStart = drill == 1 ? 18 : 0;
  for (int y = 0; y < kHeight - 1; ++y) {
    const float hw = profile[static_cast<std::size_t>(y)];
    if (hw <= 0.0f) continue;
    for (int x = 0; x < kWidth; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kCentre;
      if (std::fabs(dx) > hw) continue;
      const float sx = std::clamp(dx / hw, -1.0f, 1.0f);
      // Three tones across: lit left, mid, shaded right (the shine tone is kept for highlights).
      const int tone = sx < -0.35f ? 1 : (sx < 0.45f ? 2 : 3);
      engine::Rgba color = s.bit[static_cast<std::size_t>(tone)];
      if (y >= threadStart) {
        // The thread: straight diagonal bands (one every 1 / pitch rows) that
        // move down a quarter of a band per frame. Ridges keep the cylinder
        // tone, grooves are one step darker: clean stripes at this size.
        float phase = dx * 0.125f * static_cast<float>(s.flutes) + static_cast<float>(y) * s.pitch -
                      static_cast<float>(frame) / static_cast<float>(kBitFrames);
        phase -= std::floor(phase);
        if (phase >= 0.5f) color = s.bit[static_cast<std::size_t>(std::min(tone + 1, 3))];
        if (phase < 0.5f && phase >= 0.375f && tone == 2) color = s.bit[1];
      } else if (y == 15) {
        color = s.bit[3];  // the groove between the two rows of teeth
      }
      bit.Set(x, y, color);
    }
  }
  bit.Set(7, kHeight - 2, s.bit[1]);  // the tip catches the light
  if (drill == 1) {
    // Two rows of carbide teeth round the drum, a sixth of a turn apart; each
    // frame turns the drum a quarter of the tooth spacing.
    constexpr int kTeeth = 6;
    for (int row = 0; row < 2; ++row) {
      for (int k = 0; k < kTeeth; ++k) {
        const float a =
            2.0f * kPi *
            (static_cast<float>(k) + (static_cast<float>(frame) / kBitFrames) + static_cast<float>(row) * 0.5f) /
            kTeeth;
        if (std::cos(a) <= 0.15f) continue;  // round the back
        const int x = static_cast<int>(std::floor(kCentre + std::sin(a) * 6.0f));
        const int y = row == 0 ? 14 : 16;
        bit.Set(x, y, std::sin(a) < 0.3f ? palette::kWhite : Hex(0xc8d0dc));
        bit.Set(x, y + 1, palette::kSteelDark);
      }
    }
  }
  bit.Outline(palette::kInk);
  return bit;
}

/// Drill 1: puffs of smoke from the exhaust stack, rising, swelling, swaying and
/// thinning out; three puffs in the air at any time.
PixelCanvas Smoke(int frame) {
  PixelCanvas fx(kFxWidth, kFxHeight);
  const float stackX = static_cast<float>(kFxOffsetX) + 12.0f, stackY = static_cast<float>(kFxOffsetY) + 1.0f;
  constexpr int kPuffs = 3;
  for (int puff = 0; puff < kPuffs; ++puff) {
    // Oldest (highest) first, so the newest sits in front.
    float t = (static_cast<float>(frame) + static_cast<float>((kPuffs - 1 - puff) * kFxFrames) / kPuffs) /
              static_cast<float>(kFxFrames);
    t = 1.0f - (t - std::floor(t));
    const float cx = stackX + 0.5f + std::sin(t * kPi * 1.5f) * 2.5f + t * 1.5f;
    const float cy = stackY - 1.5f - t * 13.0f;
    const float r = 1.5f + 3.2f * std::sqrt(t);
    const engine::Rgba light = Mix(Hex(0xe8e2dc), palette::kSmokeLight, t);
    const engine::Rgba mid = Mix(Hex(0xb4aca8), palette::kSmoke, t);
    const engine::Rgba dark = Mix(palette::kSmoke, palette::kSmokeDark, t);
    // Solid while young, dithered away as it ages.
    const float density = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) * 2.2f;
    PixelCanvas cloud(kFxWidth, kFxHeight);
    cloud.FillCircle(cx, cy, r, dark);
    cloud.FillCircle(cx - r * 0.2f, cy - r * 0.2f, r * 0.78f, mid);
    cloud.FillCircle(cx - r * 0.4f, cy - r * 0.4f, r * 0.4f, light);
    cloud.Apply([&](int x, int y, engine::Rgba& p) {
      if (!PixelCanvas::DitherOn(x, y, density)) p = palette::kClear;
    });
    fx.Draw(cloud, 0, 0);
  }
  return fx;
}

/// Drill 2: sparks thrown off both sides of the crusher, arcing and cooling.
PixelCanvas Sparks(int frame) {
  PixelCanvas fx(kFxWidth, kFxHeight);
  engine::Random random(0x5BA2C5);
  for (int i = 0; i < 8; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float speed = random.Range(7.0f, 11.0f);
    const float rise = random.Range(2.0f, 6.0f);
    const float phase = random.Value();
    const float originY = static_cast<float>(kFxOffsetY) + random.Range(17.0f, 21.0f);
    float t = static_cast<float>(frame) / static_cast<float>(kFxFrames) + phase;
    t -= std::floor(t);
    auto at = [&](float u) {
      return std::pair<float, float>{16.0f + side * (3.0f + speed * u), originY - rise * u + 9.0f * u * u};
    };
    const auto [x1, y1] = at(t);
    const auto [x0, y0] = at(std::max(t - 0.12f, 0.0f));
    const engine::Rgba hot = t < 0.35f ? palette::kFlash : (t < 0.7f ? palette::kFireYellow : palette::kFireOrange);
    const engine::Rgba tail = t < 0.5f ? palette::kFireOrange : palette::kFireRed;
    fx.Line(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), tail);
    fx.Set(static_cast<int>(x1), static_cast<int>(y1), hot);
  }
  return fx;
}

/// Drill 3: a flickering plume from the engine nozzle on top.
PixelCanvas Plume(int frame) {
  PixelCanvas fx(kFxWidth, kFxHeight);
  constexpr std::array kLengths{7, 9, 6, 10, 8, 7};
  const int length = kLengths[static_cast<std::size_t>(frame)];
  const int baseY = kFxOffsetY + 1;  // the nozzle's top row
  for (int j = 1; j <= length; ++j) {
    const float u = static_cast<float>(j) / static_cast<float>(length);  // 0 at the nozzle, 1 at the tip
    const float hw = 2.2f * (1.0f - u * u) + 0.4f;
    for (int x = 12; x < 20; ++x) {
      const float dx = std::fabs(static_cast<float>(x) + 0.5f - 16.0f);
      if (dx > hw) continue;
      engine::Rgba c = dx < hw * 0.4f && u < 0.6f ? palette::kWhite : (u < 0.7f ? Hex(0x7ae8ff) : Hex(0x3a7ad8));
      if (u > 0.6f && !PixelCanvas::DitherOn(x + frame, baseY - j, 1.4f - u)) continue;
      fx.Set(x, baseY - j, c);
    }
  }
  // Two sparks of exhaust drifting off the plume.
  fx.Set(14 - frame % 3, baseY - length - 1, Hex(0x7ae8ff));
  fx.Set(17 + frame % 2, baseY - length + 1 - frame % 3, Hex(0x3a7ad8));
  return fx;
}

}  // namespace

void AddDrillArt(SpriteSet& set) {
  for (int drill = 0; drill < 3; ++drill) {
    const std::string name = "drill_" + std::to_string(drill + 1);
    PixelCanvas picture = Bit(drill, 0);
    picture.Draw(Hull(drill, 0), 0, 0);
    set.Add(name, picture, kWorldPixelsPerUnit);
    set.Add(name + "_hull", Hull(drill, 0), kWorldPixelsPerUnit);
    for (int k = 0; k < kHullFrames; ++k)
      set.Add(name + "_hull_" + std::to_string(k), Hull(drill, k), kWorldPixelsPerUnit);
    for (int k = 0; k < kBitFrames; ++k)
      set.Add(name + "_bit_" + std::to_string(k), Bit(drill, k), kWorldPixelsPerUnit);
    for (int k = 0; k < kFxFrames; ++k) {
      const PixelCanvas fx = drill == 0 ? Smoke(k) : drill == 1 ? Sparks(k) : Plume(k);
      set.Add(name + "_fx_" + std::to_string(k), fx, kWorldPixelsPerUnit);
    }
  }
}

}  // namespace Corvane::Content
