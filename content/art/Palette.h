#pragma once
// The generated art's colours: one shared set for machines, UI and level objects,
// one set per planet for its hangar, its ground and its block tint, plus the few
// colour operations the art code uses (mix, scale, alpha).
//
// Blocks are drawn in light neutral greys and multiplied in the game by their
// planet's BlockTint, so one set of block sprites serves every planet.

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstdint>

namespace Corvane::Content {

/// The planets the game visits; selects the hangar, ground and block tint.
enum class Planet { Rrakis, Infernus, Jotnarra };

/// An opaque colour from 0xRRGGBB.
constexpr engine::Rgba Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
          alpha};
}

/// The same colour with another alpha.
constexpr engine::Rgba WithAlpha(engine::Rgba c, std::uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

/// Linear mix from a (t = 0) to b (t = 1), alpha included.
constexpr engine::Rgba Mix(engine::Rgba a, engine::Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t +
                                     0.5f);
  };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

/// Colour channels scaled by f (clamped), alpha kept: f < 1 darkens, f > 1 lightens.
constexpr engine::Rgba Scale(engine::Rgba c, float f) {
  auto s = [f](std::uint8_t x) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(x) * f + 0.5f, 0.0f, 255.0f));
  };
  return {s(c.r), s(c.g), s(c.b), c.a};
}

/// A grey of the given level, opaque.
constexpr engine::Rgba Grey(int level) {
  const auto v = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
  return {v, v, v, 255};
}

/// Channel-wise product with a tint, the way the renderer applies a sprite colour.
constexpr engine::Rgba Multiply(engine::Rgba c, engine::Color tint) {
  auto m = [](std::uint8_t x, float f) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(x) * f + 0.5f, 0.0f, 255.0f));
  };
  return {m(c.r, tint.r), m(c.g, tint.g), m(c.b, tint.b), m(c.a, tint.a)};
}

namespace palette {

// Outlines and neutrals shared by everything drawn.
inline constexpr engine::Rgba kClear{0, 0, 0, 0};
inline constexpr engine::Rgba kInk = Hex(0x1a1420);  // outline: near black, a little warm
inline constexpr engine::Rgba kInkSoft = Hex(0x3a3444);
inline constexpr engine::Rgba kWhite = Hex(0xfdfbf3);
inline constexpr engine::Rgba kSteelDark = Hex(0x4a5060);
inline constexpr engine::Rgba kSteel = Hex(0x8a93a3);
inline constexpr engine::Rgba kSteelLight = Hex(0xc8d0da);
inline constexpr engine::Rgba kSteelShine = Hex(0xeef3f7);
inline constexpr engine::Rgba kGunmetal = Hex(0x2c2f38);
inline constexpr engine::Rgba kGunmetalLight = Hex(0x4d5262);

// Signals.
inline constexpr engine::Rgba kDangerRed = Hex(0xff2a2a);
inline constexpr engine::Rgba kDangerRedDark = Hex(0x7a1016);
inline constexpr engine::Rgba kDangerGlow = Hex(0xff8a6a);
inline constexpr engine::Rgba kHazardYellow = Hex(0xffc21a);
inline constexpr engine::Rgba kGlass = Hex(0x63d8ff);
inline constexpr engine::Rgba kGlassDark = Hex(0x1e6f9a);
inline constexpr engine::Rgba kGreenLight = Hex(0x62ff8a);

// Fire and smoke (explosion, heat, exhaust).
inline constexpr engine::Rgba kFlash = Hex(0xfffbe6);
inline constexpr engine::Rgba kFireYellow = Hex(0xffe45c);
inline constexpr engine::Rgba kFireOrange = Hex(0xff8a1e);
inline constexpr engine::Rgba kFireRed = Hex(0xd8321e);
inline constexpr engine::Rgba kEmber = Hex(0x7e1c1a);
inline constexpr engine::Rgba kSmokeLight = Hex(0x9a9290);
inline constexpr engine::Rgba kSmoke = Hex(0x5e5656);
inline constexpr engine::Rgba kSmokeDark = Hex(0x383234);

// Minerals, by tier.
inline constexpr engine::Rgba kCopperDark = Hex(0x6a3418);
inline constexpr engine::Rgba kCopper = Hex(0xb8662a);
inline constexpr engine::Rgba kAmber = Hex(0xf0a040);
inline constexpr engine::Rgba kAmberLight = Hex(0xffd88a);
inline constexpr engine::Rgba kTealDark = Hex(0x0c5a52);
inline constexpr engine::Rgba kTeal = Hex(0x1fb89a);
inline constexpr engine::Rgba kEmerald = Hex(0x5cf0a8);
inline constexpr engine::Rgba kMint = Hex(0xcafff0);
inline constexpr engine::Rgba kVioletDark = Hex(0x3c1670);
inline constexpr engine::Rgba kViolet = Hex(0x8a3cf0);
inline constexpr engine::Rgba kLilac = Hex(0xc89cff);
inline constexpr engine::Rgba kGemWhite = Hex(0xf6f0ff);

// Coin gold for the currency.
inline constexpr engine::Rgba kGoldDark = Hex(0x8a5a10);
inline constexpr engine::Rgba kGold = Hex(0xe8b030);
inline constexpr engine::Rgba kGoldLight = Hex(0xffe88a);

}  // namespace palette

/// The colours of one planet: its ground (tunnel background), hangar, sky seen
/// through the bay door and the tint its blocks are multiplied by.
struct PlanetPalette {
  engine::Rgba groundDeep, groundDark, groundMid, groundLight, groundAccent, groundGlow;
  engine::Rgba wallDark, wallMid, wallLight, trim, lamp;
  engine::Rgba skyTop, skyBottom, farLand, nearLand, landLight, sun;
  engine::Color blockTint;
};

/// The palette of a planet.
constexpr PlanetPalette PaletteOf(Planet planet) {
  switch (planet) {
    case Planet::Rrakis:  // desert: ochre, sand, rust
      return {Hex(0x26140a), Hex(0x3e2212), Hex(0x5a3218), Hex(0x74461f), Hex(0x8c5a2c), Hex(0xd89a52),
              Hex(0x3a2a22), Hex(0x6a5040), Hex(0x9a7a5c), Hex(0xc8641e), Hex(0xffd890), Hex(0xf0a860),
              Hex(0xffe0a0), Hex(0xc87a40), Hex(0xa8582a), Hex(0xf2c27a), Hex(0xfff4d0), {0.96f, 0.74f, 0.46f, 1.0f}};
    case Planet::Infernus:  // volcanic: basalt black, lava orange and red
      return {Hex(0x0c0808), Hex(0x181212), Hex(0x282020), Hex(0x3c302e), Hex(0xe0401a), Hex(0xffa030),
              Hex(0x1a1616), Hex(0x33292a), Hex(0x54403c), Hex(0xe05a1a), Hex(0xffb060), Hex(0x3a0c0c),
              Hex(0xb02a12), Hex(0x2a1414), Hex(0x140c0c), Hex(0xff6a1a), Hex(0xffd070), {0.62f, 0.47f, 0.44f, 1.0f}};
    case Planet::Jotnarra:  // ice: pale blue, white, deep navy
      return {Hex(0x060c24), Hex(0x0e1a3c), Hex(0x1a2c5a), Hex(0x2e4c80), Hex(0x8cc8f0), Hex(0xe8f6ff),
              Hex(0x18223a), Hex(0x34466a), Hex(0x6a82a8), Hex(0x5ac8ff), Hex(0xd8f4ff), Hex(0x10204a),
              Hex(0x6a9ad0), Hex(0xa8c8e8), Hex(0xe0f0fc), Hex(0xffffff), Hex(0xf0fcff), {0.74f, 0.88f, 1.0f, 1.0f}};
  }
  return PaletteOf(Planet::Rrakis);
}

}  // namespace Corvane::Content
