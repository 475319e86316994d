// UI pictures, at 1 texture pixel per UI unit. They are painted on a half-size
// grid and doubled, so one art pixel is 2 x 2 texture pixels: the UI has the same
// chunky look as the world at the sizes it is shown on a phone.
//
//   icon_shield, icon_coolant, icon_steer,          64 x 64
//   icon_sound_on, icon_sound_off, icon_currency,
//   icon_lock
//   ui_panel                                          48 x 48, 9-slice border 12
//   ui_button, ui_button_pressed, ui_button_disabled  96 x 40, 9-slice border 12
//   joystick_base                                    128 x 128
//   joystick_knob                                     64 x 64
//   heat_meter_frame                                 160 x 24, window at (6, 6) 148 x 12
//   heat_meter_fill                                  148 x 12, cool (left) to hot (right)
//   splash_logo                                      240 x 120

#include "content/art/Palette.h"
#include "content/art/PixelCanvas.h"
#include "content/art/SpriteSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace Corvane::Content {
namespace {

// The painters below work in art pixels and scale by this as their last step, so coordinates in
// them are half the texture size.
constexpr int kGrid = 2;  // texture pixels per art pixel
constexpr float kPi = 3.14159265f;

/// Lights the upper-left rim and shades the lower-right rim of a shape's pixels.
void Bevel(PixelCanvas& part, float light = 1.3f, float dark = 0.65f) {
  // Neighbours and colours are read from this copy, so a pixel already recoloured can't affect the
  // ones after it.
  const PixelCanvas before = part;
  for (int y = 0; y < part.Height(); ++y) {
    for (int x = 0; x < part.Width(); ++x) {
      if (!before.Opaque(x, y)) continue;
      if (!before.Opaque(x + 1, y) || !before.Opaque(x, y + 1)) part.Set(x, y, Scale(before.Get(x, y), dark));
      // A pixel on both rims, as in a line one pixel wide, ends up lit: this Set comes second and
      // scales the original colour, not the darkened one.
      if (!before.Opaque(x - 1, y) || !before.Opaque(x, y - 1)) part.Set(x, y, Scale(before.Get(x, y), light));
    }
  }
}

/// Finishes an icon: ink outline, then doubled to 64 x 64.
PixelCanvas FinishIcon(PixelCanvas art) {
  // Outlining before scaling keeps the outline on the same chunky grid as the art; done
  // afterwards, it would be drawn in single texture pixels.
  art.Outline(palette::kInk, true);
  return art.Scaled(kGrid);
}

// The shield is painted on a canvas of its own so that Bevel sees just its silhouette. The rim
// line and chevron go onto art afterwards and stay flat. The other icons use the same split.
PixelCanvas ShieldIcon() {
  PixelCanvas art(32, 32);
  const Point outline[] = {{5, 4}, {16, 2}, {27, 4}, {27, 15}, {24, 22}, {16, 29}, {8, 22}, {5, 15}};
  PixelCanvas shield(32, 32);
  shield.FillPolygon(outline, Hex(0x3a8ef0));
  // The right half in shade.
  shield.Apply([](int x, int, engine::Rgba& p) {
    // The alpha test keeps the empty area around the shield clear; without it the right half of
    // the canvas would turn solid blue. Shading comes before Bevel so that the rim tones derive
    // from each half's own colour.
    if (p.a != 0 && x >= 16) p = Hex(0x2360c0);
  });
  Bevel(shield, 1.45f, 0.6f);
  art.Draw(shield, 0, 0);
  // An inner rim and a chevron emblem.
  const Point inner[] = {{8, 7}, {16, 5}, {24, 7}, {24, 15}, {22, 20}, {16, 26}, {10, 20}, {8, 15}};
  for (std::size_t i = 0; i < std::size(inner); ++i) {
    // The modulo closes the loop: for the last point, index 7, b is inner[0].
    const Point a = inner[i], b = inner[(i + 1) % std::size(inner)];
    art.Line(a.x, a.y, b.x, b.y, Hex(0xbfe0ff));
  }
  const Point chevron[] = {{11, 12}, {16, 16}, {21, 12}, {21, 16}, {16, 20}, {11, 16}};
  art.FillPolygon(chevron, palette::kWhite);
  // Tints the chevron's lower right edge, from its tip at (16, 20) up to (21, 16).
  art.Line(16, 20, 21, 16, Hex(0xbfe0ff));
  return FinishIcon(art);
}

// The drop is a circle and a triangle in one colour on one canvas, so Bevel finds a single outline
// with no seam. At y = 15 the circle reaches about 8.4 pixels to each side, which just takes in
// the triangle's base from 8 to 24.
PixelCanvas CoolantIcon() {
  PixelCanvas art(32, 32);
  PixelCanvas drop(32, 32);
  drop.FillCircle(16.0f, 19.5f, 9.5f, Hex(0x2ec8f0));
  const Point tip[] = {{16, 2}, {24, 15}, {8, 15}};
  drop.FillPolygon(tip, Hex(0x2ec8f0));
  drop.Apply([](int x, int y, engine::Rgba& p) {
    // The edge of the shade leans left on the way down, one column for every three rows: it starts
    // at x = 23 in row 0, at 17 in row 18 and at 14 in row 27.
    if (p.a != 0 && x + y / 3 > 22) p = Hex(0x1a8ac8);
  });
  Bevel(drop, 1.35f, 0.6f);
  art.Draw(drop, 0, 0);
  // A highlight on the lit side and a six-armed snowflake.
  art.Line(9, 16, 9, 20, Hex(0xc8f6ff));
  art.Line(10, 13, 11, 12, Hex(0xc8f6ff));
  const int cx = 17, cy = 20;
  art.Line(cx, cy - 5, cx, cy + 5, palette::kWhite);
  art.Line(cx - 4, cy - 3, cx + 4, cy + 3, palette::kWhite);
  art.Line(cx - 4, cy + 3, cx + 4, cy - 3, palette::kWhite);
  for (const int s : {-1, 1}) {
    // Little branches near the ends of the upright arm.
    art.Set(cx - 1, cy + s * 4, palette::kWhite);
    art.Set(cx + 1, cy + s * 4, palette::kWhite);
  }
  return FinishIcon(art);
}

PixelCanvas SteerIcon() {
  PixelCanvas art(32, 32);
  PixelCanvas wheel(32, 32);
  wheel.Ring(16.0f, 16.0f, 13.0f, 4.0f, Hex(0x5a6070));
  // Three spokes and the hub.
  wheel.FillRect(4, 15, 24, 3, Hex(0x8a92a4));
  // The bar above makes the left and right spokes in one go. This one starts near the middle and
  // runs down, so no spoke points up. The hub is filled after both to cover the crossing.
  wheel.FillRect(15, 16, 3, 12, Hex(0x8a92a4));
  wheel.FillCircle(16.5f, 16.5f, 4.0f, Hex(0xb4bccc));
  Bevel(wheel, 1.4f, 0.6f);
  art.Draw(wheel, 0, 0);
  // Orange grips on the rim at the hands' places.
  for (const float a : {kPi * 0.8f, kPi * 0.2f}) {
    for (int i = -2; i <= 2; ++i) {
      // y grows downwards, so the minus sign puts the grips on the upper half of the wheel. For a
      // = 0.2 pi and i = 0, the inner pixel is (24, 9). Five steps of 0.12 radians make an arc
      // about 5 pixels long at radius 11.
      const float b = -a + static_cast<float>(i) * 0.12f;
      art.Set(static_cast<int>(16.0f + std::cos(b) * 11.0f), static_cast<int>(16.0f + std::sin(b) * 11.0f),
              Hex(0xffa030));
      art.Set(static_cast<int>(16.0f + std::cos(b) * 12.0f), static_cast<int>(16.0f + std::sin(b) * 12.0f),
              Hex(0xd86a10));
    }
  }
  art.Set(15, 15, palette::kWhite);
  return FinishIcon(art);
}

// Paints into the caller's canvas. The box covers columns 4 to 9 and the cone starts at column 9,
// so they overlap and Bevel treats them as one shape.
void Speaker(PixelCanvas& art) {
  PixelCanvas speaker(32, 32);
  speaker.FillRect(4, 12, 6, 9, Hex(0xd8dce6));
  const Point cone[] = {{9, 12}, {17, 5}, {18, 5}, {18, 28}, {17, 28}, {9, 21}};
  speaker.FillPolygon(cone, Hex(0xd8dce6));
  Bevel(speaker, 1.15f, 0.62f);
  art.Draw(speaker, 0, 0);
}

// Both states use the same speaker at the same place, so it doesn't shift when the icon is
// switched.
PixelCanvas SoundIcon(bool on) {
  PixelCanvas art(32, 32);
  Speaker(art);
  if (on) {
    // Two sound waves: arcs to the right of the speaker.
    for (const float r : {6.5f, 11.0f}) {
      for (int y = 0; y < 32; ++y) {
        // The speaker ends at column 18, so starting at 19 keeps the waves off it.
        for (int x = 19; x < 32; ++x) {
          const float dx = static_cast<float>(x) + 0.5f - 17.0f, dy = static_cast<float>(y) + 0.5f - 16.5f;
          const float d = std::sqrt(dx * dx + dy * dy);
          // Each wave is a band 2 pixels thick, cut to a wedge of about 52 degrees above and below
          // the axis. In row 16, x = 22 has dx = 5.5 and belongs to the inner wave (4.5 to 6.5); x
          // = 26 has dx = 9.5 and belongs to the outer one (9 to 11).
          if (d <= r && d > r - 2.0f && std::fabs(dy) < dx * 1.3f) art.Set(x, y, Hex(0x7ae8ff));
        }
      }
    }
  } else {
    // The second pass repeats both strokes one pixel to the right, which thickens the cross.
    for (int i = 0; i < 2; ++i) {
      art.Line(20 + i, 11, 28 + i, 21, palette::kDangerRed);
      art.Line(28 + i, 11, 20 + i, 21, palette::kDangerRed);
    }
  }
  return FinishIcon(art);
}

PixelCanvas CurrencyIcon() {
  PixelCanvas art(32, 32);
  PixelCanvas coin(32, 32);
  coin.FillCircle(16.0f, 16.0f, 13.5f, palette::kGold);
  Bevel(coin, 1.25f, 0.6f);
  art.Draw(coin, 0, 0);
  // The dark and light rings sit next to each other, so the coin's face looks sunk below its rim.
  // They are drawn after Bevel, which would otherwise not be limited to the coin's outer edge
  // tones.
  art.Ring(16.0f, 16.0f, 11.0f, 1.0f, palette::kGoldDark);
  art.Ring(16.0f, 16.0f, 10.0f, 1.0f, palette::kGoldLight);
  // An engraved crystal in the middle.
  const Point gem[] = {{16, 8}, {22, 14}, {16, 24}, {10, 14}};
  art.FillPolygon(gem, palette::kGoldLight);
  // Covers just the right half of the gem, sharing its top and bottom points, so the split falls
  // at x = 16. The bright line drawn later runs along that split.
  const Point right[] = {{16, 8}, {22, 14}, {16, 24}};
  art.FillPolygon(right, Hex(0xf0c040));
  art.Line(10, 14, 22, 14, palette::kGoldDark);
  art.Line(16, 8, 16, 24, Hex(0xffe8a0));
  art.Set(7, 9, palette::kWhite);
  art.Set(8, 8, palette::kWhite);
  return FinishIcon(art);
}

PixelCanvas LockIcon() {
  PixelCanvas art(32, 32);
  PixelCanvas shackle(32, 32);
  shackle.Ring(16.0f, 13.0f, 8.5f, 3.0f, Hex(0xb0b8c8));
  shackle.Apply([](int, int y, engine::Rgba& p) {
    // Cuts the ring down to its upper arch. This must come before the legs are added, because they
    // reach down to row 15 and would lose that row.
    if (y > 14) p = palette::kClear;
  });
  shackle.FillRect(8, 12, 3, 4, Hex(0xb0b8c8));
  shackle.FillRect(21, 12, 3, 4, Hex(0xb0b8c8));
  Bevel(shackle, 1.3f, 0.6f);
  art.Draw(shackle, 0, 0);
  PixelCanvas body(32, 32);
  body.FillRect(5, 15, 22, 14, palette::kGold);
  Bevel(body, 1.3f, 0.62f);
  // Drawn after the shackle so that the body, which starts at row 15, hides the ends of the legs
  // and their bevel.
  art.Draw(body, 0, 0);
  art.FillCircle(16.0f, 20.5f, 2.5f, palette::kInk);
  art.FillRect(15, 21, 2, 5, palette::kInk);
  art.Line(7, 18, 24, 18, palette::kGoldLight);
  return FinishIcon(art);
}

/// A 9-slice friendly frame: flat centre, edges constant along their length,
/// details only in the corners. Sizes in art pixels.
PixelCanvas Panel() {
  constexpr int S = 24;
  PixelCanvas art(S, S);
  art.FillRect(0, 0, S, S, palette::kInk);
  art.FillRect(1, 1, S - 2, S - 2, palette::kSteelLight);
  // The fill starts one pixel further in but ends at the same far edge, 22, so the light tone
  // survives only in row 1 and column 1. The two dark strips then take row 22 and column 22.
  art.FillRect(2, 2, S - 3, S - 3, palette::kSteel);
  art.FillRect(2, S - 2, S - 3, 1, palette::kSteelDark);
  art.FillRect(S - 2, 2, 1, S - 3, palette::kSteelDark);
  art.FillRect(4, 4, S - 8, S - 8, palette::kInk);
  art.FillRect(5, 5, S - 10, S - 10, Hex(0x283040, 238));
  art.FillRect(5, 5, S - 10, 1, Hex(0x1a2030, 238));
  // The border of 12 texture pixels is 6 art pixels, so the part that stretches is 6 to 17. These
  // dots use coordinates 2, 3, 20 and 21, inside the corner slices, and so keep their shape at any
  // panel size.
  for (const Point c : {Point{2, 2}, Point{S - 4, 2}, Point{2, S - 4}, Point{S - 4, S - 4}}) {
    art.Set(c.x, c.y, palette::kSteelShine);
    art.Set(c.x + 1, c.y + 1, palette::kSteelDark);
  }
  return art.Scaled(kGrid);
}

// Each state becomes a sprite of its own in AddUiArt.
enum class ButtonState { Normal, Pressed, Disabled };

// The canvas is the same size in each state, so swapping sprites moves the face but not the
// layout. Raised, the face fills rows 1 to 15 and the lip 16 to 18; pressed, the face fills 3 to
// 17 and the lip is row 18. The face is 15 rows high either way.
PixelCanvas Button(ButtonState state) {
  constexpr int W = 48, H = 20;
  PixelCanvas art(W, H);
  const engine::Rgba face = state == ButtonState::Disabled  ? Hex(0x7a7c84)
                            : state == ButtonState::Pressed ? Hex(0xd8781a)
                                                            : Hex(0xffa030);
  const engine::Rgba lip = state == ButtonState::Disabled ? Hex(0x4e5058) : Hex(0x8a3e10);
  const engine::Rgba shine = state == ButtonState::Disabled ? Hex(0x9a9ca4) : Hex(0xffd890);
  // The raised button stands 3 art pixels above its lip; pressed, it sits down
  // on it (its face drops by 2 and only 1 lip row shows).
  const int drop = state == ButtonState::Pressed ? 2 : 0;
  const int lipRows = state == ButtonState::Pressed ? 1 : 3;
  // Two overlapping rectangles, one narrower and one shorter, leave the four corner pixels empty,
  // which rounds the button. The face below is built in the same way.
  art.FillRect(1, 0 + drop, W - 2, H - drop, palette::kInk);
  art.FillRect(0, 1 + drop, W, H - 2 - drop, palette::kInk);
  art.FillRect(1, H - 1 - lipRows, W - 2, lipRows, lip);
  art.FillRect(2, 1 + drop, W - 4, H - 2 - lipRows - drop, face);
  art.FillRect(1, 2 + drop, W - 2, H - 4 - lipRows - drop, face);
  if (state == ButtonState::Pressed) {
    art.FillRect(2, 1 + drop, W - 4, 1, Scale(face, 0.8f));  // inner shadow at the top
  } else {
    // No drop is added here because this branch runs only when drop is 0.
    art.FillRect(2, 1, W - 4, 1, shine);
    art.FillRect(1, 2, 1, H - 6 - lipRows, shine);
  }
  // The last row of the face, directly above the lip: row 15 when raised, row 17 when pressed.
  art.FillRect(2, H - 2 - lipRows, W - 4, 1, Scale(face, 0.82f));
  return art.Scaled(kGrid);
}

PixelCanvas JoystickBase() {
  constexpr int S = 64;
  PixelCanvas art(S, S);
  const float c = S / 2.0f;
  art.FillCircle(c, c, 31.0f, Hex(0x10141e, 150));
  art.Ring(c, c, 31.0f, 1.0f, palette::kInk);
  art.Ring(c, c, 30.0f, 2.0f, Hex(0xc8d0da, 200));
  art.Ring(c, c, 22.0f, 1.0f, Hex(0xc8d0da, 90));
  // Direction arrows at the four points.
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * kPi / 2.0f;
    const float dx = std::cos(a), dy = std::sin(a);
    // Radius 26 puts the arrows between the inner ring at 22 and the rim.
    const float tx = c + dx * 26.0f, ty = c + dy * 26.0f;
    // (dx, dy) points outwards and (-dy, dx) runs across it, so one formula turns the arrow to all
    // four sides. For i = 0 the tip is (60, 32) and the base runs from (56, 35) to (56, 29).
    const Point arrow[] = {
        {static_cast<int>(tx + dx * 2.0f), static_cast<int>(ty + dy * 2.0f)},
        {static_cast<int>(tx - dx * 2.0f - dy * 3.0f), static_cast<int>(ty - dy * 2.0f + dx * 3.0f)},
        {static_cast<int>(tx - dx * 2.0f + dy * 3.0f), static_cast<int>(ty - dy * 2.0f - dx * 3.0f)}};
    art.FillPolygon(arrow, Hex(0xe8eef4, 210));
  }
  return art.Scaled(kGrid);
}

PixelCanvas JoystickKnob() {
  constexpr int S = 32;
  PixelCanvas art(S, S);
  PixelCanvas knob(S, S);
  knob.FillCircle(16.0f, 16.0f, 14.5f, palette::kSteel);
  Bevel(knob, 1.35f, 0.6f);
  art.Draw(knob, 0, 0);
  art.Ring(16.0f, 16.0f, 10.0f, 1.0f, palette::kSteelDark);
  art.FillCircle(16.0f, 16.0f, 9.0f, Hex(0xffa030));
  // Smaller and moved one pixel up and left, so the darker orange shows widest at the lower right,
  // in keeping with the light used by Bevel.
  art.FillCircle(15.0f, 15.0f, 6.5f, Hex(0xffc060));
  art.Set(12, 11, palette::kWhite);
  art.Set(13, 11, palette::kWhite);
  art.Set(12, 12, palette::kWhite);
  art.Outline(palette::kInk);
  return art.Scaled(kGrid);
}

// The meter's window in art pixels, used by both the frame and the fill so that the two line up.
// The frame's 80 x 12 canvas is this window plus 3 pixels on each side; a change here needs the
// same change there.
constexpr int kMeterInnerX = 3, kMeterInnerY = 3, kMeterInnerW = 74, kMeterInnerH = 6;

PixelCanvas HeatMeterFrame() {
  constexpr int W = 80, H = 12;
  PixelCanvas art(W, H);
  art.FillRect(0, 1, W, H - 2, palette::kInk);
  art.FillRect(1, 0, W - 2, H, palette::kInk);
  art.FillRect(1, 1, W - 2, H - 2, palette::kSteel);
  art.FillRect(1, 1, W - 2, 1, palette::kSteelLight);
  art.FillRect(1, H - 2, W - 2, 1, palette::kSteelDark);
  // One pixel larger than the window on each side, so an ink border remains once the window is
  // filled.
  art.FillRect(kMeterInnerX - 1, kMeterInnerY - 1, kMeterInnerW + 2, kMeterInnerH + 2, palette::kInk);
  art.FillRect(kMeterInnerX, kMeterInnerY, kMeterInnerW, kMeterInnerH, Hex(0x141820));
  // Ticks every quarter, on the bezel's lower edge.
  for (int i = 1; i < 4; ++i) art.Set(kMeterInnerX + i * kMeterInnerW / 4, H - 2, palette::kInk);
  return art.Scaled(kGrid);
}

PixelCanvas HeatMeterFill() {
  PixelCanvas art(kMeterInnerW, kMeterInnerH);
  const std::array ramp{Hex(0x3ac8ff), Hex(0x3ae8c0), Hex(0x9aee40), Hex(0xffe040),
                        Hex(0xffa030), Hex(0xff5a1e), Hex(0xe8201e)};
  for (int x = 0; x < kMeterInnerW; ++x) {
    // Dividing by the width minus one makes the last column reach exactly 1, the hot end of the
    // ramp.
    const float t = static_cast<float>(x) / static_cast<float>(kMeterInnerW - 1);
    for (int y = 0; y < kMeterInnerH; ++y) {
      // The dither threshold moves the position before rounding, so neighbouring colours mix near
      // a boundary. At x = 6 the plain value is about 0.49: a threshold of 0.4 rounds to colour 0
      // and one of 0.6 to colour 1. The clamp below holds the index in the ramp at both ends.
      const float f = t * static_cast<float>(ramp.size() - 1) + (PixelCanvas::DitherThreshold(x, y) - 0.5f) * 0.8f;
      const engine::Rgba base = ramp[static_cast<std::size_t>(std::clamp(static_cast<int>(std::lround(f)), 0, 6))];
      engine::Rgba color = base;
      if (y == 0) color = Mix(base, palette::kWhite, 0.45f);
      if (y == kMeterInnerH - 1) color = Scale(base, 0.7f);
      art.Set(x, y, color);
    }
  }
  return art.Scaled(kGrid);
}

/// The chunky 6 x 7 letters of the logo, two-pixel strokes.
std::span<const std::string_view> Glyph(char letter) {
  static constexpr std::string_view kD[] = {"#####.", "##..##", "##..##", "##..##", "##..##", "##..##", "#####."};
  static constexpr std::string_view kE[] = {"######", "##....", "##....", "#####.", "##....", "##....", "######"};
  static constexpr std::string_view kP[] = {"#####.", "##..##", "##..##", "#####.", "##....", "##....", "##...."};
  static constexpr std::string_view kB[] = {"#####.", "##..##", "##..##", "#####.", "##..##", "##..##", "#####."};
  static constexpr std::string_view kO[] = {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."};
  static constexpr std::string_view kR[] = {"#####.", "##..##", "##..##", "#####.", "##.##.", "##..##", "##..##"};
  switch (letter) {
    case 'D': return kD;
    case 'E': return kE;
    case 'P': return kP;
    case 'B': return kB;
    case 'O': return kO;
    default: return kR;
  }
}

constexpr int kLogoWidth = 120, kLogoHeight = 60;

/// The word DEEPBORE, 2 x 2 art pixels per font pixel, warm ramp from top to
/// bottom, a shine on the top edge, ink outline and a hard drop shadow.
PixelCanvas LogoWord() {
  constexpr std::string_view kWord = "DEEPBORE";
  constexpr int kScale = 2, kAdvance = 7 * kScale;
  // A letter takes 6 font pixels and a gap of 1, so it advances by 14. Eight letters make 112,
  // less the gap after the last one: 110. That leaves a margin of 5 on each side.
  const int wordWidth = static_cast<int>(kWord.size()) * kAdvance - kScale;
  const int left = (kLogoWidth - wordWidth) / 2, top = 3;
  const std::array ramp{Hex(0xfff4c0), Hex(0xffe060), Hex(0xffc030), Hex(0xff9a20),
                        Hex(0xff7018), Hex(0xe84a14), Hex(0xc0301a)};
  PixelCanvas word(kLogoWidth, kLogoHeight);
  for (std::size_t i = 0; i < kWord.size(); ++i) {
    const auto glyph = Glyph(kWord[i]);
    for (int gy = 0; gy < 7; ++gy) {
      for (int gx = 0; gx < 6; ++gx) {
        if (glyph[static_cast<std::size_t>(gy)][static_cast<std::size_t>(gx)] != '#') continue;
        const int x = left + static_cast<int>(i) * kAdvance + gx * kScale, y = top + gy * kScale;
        // The ramp has one colour for each of the 7 glyph rows, so the index is the row itself.
        word.FillRect(x, y, kScale, kScale, ramp[static_cast<std::size_t>(gy)]);
        // Half the height of a font pixel, so the shine is a single art pixel and the ramp's first
        // colour still shows below it.
        if (gy == 0) word.FillRect(x, y, kScale, 1, palette::kWhite);
      }
    }
  }
  // Outlined before the shadow is taken, so the shadow has the full silhouette, outline included.
  // The word is drawn over it last, leaving the shadow visible to the right and below.
  word.Outline(palette::kInk, true);
  PixelCanvas out(kLogoWidth, kLogoHeight);
  for (int y = 0; y < kLogoHeight; ++y) {
    for (int x = 0; x < kLogoWidth; ++x) {
      if (word.Opaque(x, y)) out.Set(x + 1, y + 2, Hex(0x2a1418));
    }
  }
  out.Draw(word, 0, 0);
  return out;
}

// Painted from back to front: rock, hole, cracks, rubble, drill, then the word. Each step
// overwrites what lies beneath, so the order decides what stays visible.
PixelCanvas SplashLogo() {
  constexpr int W = kLogoWidth, H = kLogoHeight;
  constexpr float kCx = W / 2.0f;
  PixelCanvas art(W, H);
  // A slab of layered rock under the word, with a jagged top.
  const int rockTop = 40;
  const std::array strata{Hex(0xb0703a), Hex(0x93592a), Hex(0x6e3c1c), Hex(0x4a2814)};
  for (int x = 6; x < W - 6; ++x) {
    // A fixed pattern, so the edge is the same on each run. Multiples of 5 start one row lower and
    // other multiples of 7 one row higher: column 10 starts at row 41, column 14 at row 39. Column
    // 35 is both, and the first test wins.
    const int jag = (x * 7 % 5 == 0) ? 1 : ((x * 3 % 7 == 0) ? -1 : 0);
    for (int y = rockTop + jag; y < H - 3; ++y) {
      // Bands are 4 rows high: 40 to 43 is layer 0, 44 to 47 layer 1. The clamp keeps the deepest
      // row, 56, in layer 3, where the division gives 4.
      const int layer = std::clamp((y - rockTop) / 4, 0, 3);
      art.Set(x, y, y == rockTop + jag ? Hex(0xd89a52) : strata[static_cast<std::size_t>(layer)]);
    }
  }
  // The broken hole where the bit goes in, and cracks running from it.
  art.Apply([&](int x, int y, engine::Rgba& p) {
    const float dx = (static_cast<float>(x) + 0.5f - kCx) / 8.0f, dy = (static_cast<float>(y) + 0.5f - 44.0f) / 6.0f;
    // An ellipse around (60, 44) that covers columns 52 to 67 and rows 38 to 49.
    if (dx * dx + dy * dy <= 1.0f) p = Hex(0x1a0c08);
  });
  art.Line(47, 44, 36, 48, Hex(0x2a1408));
  art.Line(36, 48, 30, 47, Hex(0x2a1408));
  art.Line(73, 45, 84, 50, Hex(0x2a1408));
  art.Line(84, 50, 92, 49, Hex(0x2a1408));
  // Rubble flying off.
  const Point rubble[] = {{44, 34}, {40, 30}, {75, 33}, {80, 29}, {36, 38}, {86, 37}};
  for (const Point& r : rubble) {
    art.FillRect(r.x, r.y, 3, 2, Hex(0x93592a));
    art.Set(r.x, r.y, Hex(0xd89a52));
  }
  // The drill: a red capsule body with its white band, the steel bit boring down.
  const int bodyTop = 22, bodyBottom = 36;
  for (int y = bodyTop; y < bodyBottom; ++y) {
    for (int x = 52; x < 68; ++x) {
      const float t = (static_cast<float>(x - 52) + 0.5f) / 16.0f;
      const std::array red{Hex(0xec5040), Hex(0xff9a86), Hex(0xc42a2e), Hex(0x7c1628)};
      const std::array white{Hex(0xf0ece4), Hex(0xffffff), Hex(0xc8c4c0), Hex(0x8a8894)};
      // Splits the 16 columns into bands of 3, 3, 6 and 4 pixels: base, highlight, shade and deep
      // shade, which makes the body look round. The white band uses the same index, so its shading
      // lines up with the red.
      const std::size_t tone = t < 0.16f ? 0 : t < 0.36f ? 1 : t < 0.72f ? 2 : 3;
      art.Set(x, y, (y == 31 || y == 32) ? white[tone] : red[tone]);
    }
  }
  art.FillRect(57, 24, 6, 5, palette::kInk);
  art.FillRect(58, 25, 4, 3, palette::kGlass);
  art.Set(58, 25, palette::kWhite);
  for (int j = 0; j < 18; ++j) {
    // The half width shrinks evenly from 7 to 0. The pixel centres nearest the axis are 0.5 away
    // from it, so the bit ends two pixels wide at j = 15.
    const float half = 7.0f - static_cast<float>(j) * 7.0f / 17.0f;
    for (int x = 0; x < W; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kCx;
      if (std::fabs(dx) > half) continue;
      const float s = dx / std::max(half, 0.5f);
      // asin turns the position across the bit into an angle around it, and each row adds a
      // quarter turn, so the grooves wind downwards. Just right of the axis, rows 0 and 1 are
      // plain and 2 and 3 grooved. The test is against 0, not 1, because a negative odd number
      // gives -1. The clamp keeps rounding from taking s outside the range of asin.
      const bool groove = static_cast<int>(std::floor(
                              (std::asin(std::clamp(s, -1.0f, 1.0f)) / kPi + static_cast<float>(j) * 0.25f) * 2.0f)) %
                              2 !=
                          0;
      const engine::Rgba lit = s < -0.3f ? Hex(0xf4f8fc) : (s < 0.4f ? Hex(0xa8b0bc) : Hex(0x6c7484));
      art.Set(x, bodyBottom + j, groove ? Scale(lit, 0.6f) : lit);
    }
  }
  art.Draw(LogoWord(), 0, 0);
  // Runs once the scene is complete, so the outline follows the combined shape of rock, rubble,
  // drill and word.
  art.Outline(palette::kInk);
  return art.Scaled(kGrid);
}

}  // namespace

// The names are the keys for SpriteLibrary's lookups and for override files, so renaming one
// breaks both. Pivots are centred unless given.
void AddUiArt(SpriteSet& set) {
  set.Add("icon_shield", ShieldIcon(), kUiPixelsPerUnit);
  set.Add("icon_coolant", CoolantIcon(), kUiPixelsPerUnit);
  set.Add("icon_steer", SteerIcon(), kUiPixelsPerUnit);
  set.Add("icon_sound_on", SoundIcon(true), kUiPixelsPerUnit);
  set.Add("icon_sound_off", SoundIcon(false), kUiPixelsPerUnit);
  set.Add("icon_currency", CurrencyIcon(), kUiPixelsPerUnit);
  set.Add("icon_lock", LockIcon(), kUiPixelsPerUnit);
  set.Add("ui_panel", Panel(), kUiPixelsPerUnit);
  set.Add("ui_button", Button(ButtonState::Normal), kUiPixelsPerUnit);
  set.Add("ui_button_pressed", Button(ButtonState::Pressed), kUiPixelsPerUnit);
  set.Add("ui_button_disabled", Button(ButtonState::Disabled), kUiPixelsPerUnit);
  set.Add("joystick_base", JoystickBase(), kUiPixelsPerUnit);
  set.Add("joystick_knob", JoystickKnob(), kUiPixelsPerUnit);
  set.Add("heat_meter_frame", HeatMeterFrame(), kUiPixelsPerUnit);
  // The fill is laid from its left edge as the meter rises.
  set.Add("heat_meter_fill", HeatMeterFill(), kUiPixelsPerUnit, {0.0f, 0.5f});
  set.Add("splash_logo", SplashLogo(), kUiPixelsPerUnit);
}

}  // namespace Corvane::Content
