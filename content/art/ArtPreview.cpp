#include "content/art/ArtPreview.h"

#include <algorithm>
#include <vector>

namespace Corvane::Content {
namespace {

constexpr engine::Rgba kSheetGrey = Hex(0x808080);
constexpr int kGap = 4;            // pixels between sprites, before scaling
constexpr int kMaxRowWidth = 640;  // pixels, before scaling

/// Paints a sprite's pixels (optionally tinted) onto the canvas at (x, y).
void Stamp(PixelCanvas& canvas, const engine::SpritePtr& sprite, int x, int y,
           engine::Color tint = engine::Color::White()) {
  if (!sprite) return;  // already logged by the library
  for (int j = 0; j < sprite->rect.height; ++j) {
    for (int i = 0; i < sprite->rect.width; ++i) {
      const engine::Rgba p = sprite->texture->GetPixel(sprite->rect.x + i, sprite->rect.y + j);
      canvas.Blend(x + i, y + j, Multiply(p, tint));
    }
  }
}

/// Paints a sprite stretched (nearest neighbour) over a width x height pixel rectangle.
void StampStretched(PixelCanvas& canvas, const engine::SpritePtr& sprite, int x, int y, int width, int height) {
  if (!sprite) return;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      canvas.Blend(x + i, y + j,
                   sprite->texture->GetPixel(i * sprite->rect.width / width, j * sprite->rect.height / height));
    }
  }
}

engine::TexturePtr Finish(const PixelCanvas& canvas, int scale, std::string name) {
  return canvas.Scaled(scale).ToTexture(std::move(name));
}

std::string GroundOf(Planet planet) {
  switch (planet) {
    case Planet::Rrakis: return "ground_rrakis";
    case Planet::Infernus: return "ground_infernus";
    case Planet::Jotnarra: return "ground_jotnarra";
  }
  return "ground_rrakis";
}

/// Fills the canvas with the ground texture repeated.
void PaintGround(PixelCanvas& canvas, const SpriteLibrary& library, Planet planet) {
  const engine::TexturePtr ground = library.Texture(GroundOf(planet));
  if (!ground) return;
  canvas.Apply([&](int x, int y, engine::Rgba& p) { p = ground->GetPixel(x % ground->Width(), y % ground->Height()); });
}

}  // namespace

std::string ArtFamilyOf(std::string_view name) {
  auto starts = [&](std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; };
  if (starts("block_")) return "blocks";
  for (const char* drill : {"drill_1", "drill_2", "drill_3"}) {
    if (starts(drill)) return drill;
  }
  if (starts("mineral")) return "minerals";
  if (starts("mine") || starts("zone_")) return "hazards";
  if (starts("explosion")) return "explosion";
  if (starts("background_")) return "backgrounds";
  if (starts("ground_")) return "ground";
  if (starts("icon_")) return "icons";
  return "ui";
}

engine::TexturePtr MakeContactSheet(const SpriteLibrary& library, int scale) {
  // Lay out first: rows of (sprite, x) with their heights.
  struct Placed {
    engine::SpritePtr sprite;
    int x, y;
  };
  std::vector<Placed> placed;
  int y = kGap, rowHeight = 0, x = kGap, width = 0;
  std::string family;
  for (const std::string& name : library.Names()) {
    const engine::SpritePtr sprite = library.Get(name);
    const std::string f = ArtFamilyOf(name);
    const int w = sprite->rect.width, h = sprite->rect.height;
    if ((f != family && !placed.empty()) || x + w + kGap > kMaxRowWidth) {
      y += rowHeight + kGap * (f != family ? 3 : 1);
      x = kGap;
      rowHeight = 0;
    }
    family = f;
    placed.push_back({sprite, x, y});
    x += w + kGap;
    width = std::max(width, x);
    rowHeight = std::max(rowHeight, h);
  }
  PixelCanvas sheet(width, y + rowHeight + kGap);
  sheet.Fill(kSheetGrey);
  for (const Placed& p : placed) Stamp(sheet, p.sprite, p.x, p.y);
  return Finish(sheet, scale, "contact_sheet");
}

engine::TexturePtr MakeTintedBlockGrid(const SpriteLibrary& library, Planet planet, int scale) {
  const engine::Color tint = PaletteOf(planet).blockTint;
  // Left: 4 families x 4 stages edge to edge. Right: a 4 x 4 patch per family,
  // then a mixed cave-like patch.
  PixelCanvas canvas(16 * 4 + 8 + 16 * 4 * 2 + 8, 16 * 4 * 2 + 8);
  PaintGround(canvas, library, planet);
  const char* stages[] = {"", "_damage_1", "_damage_2", "_damage_3"};
  for (int family = 0; family < 4; ++family) {
    for (int stage = 0; stage < 4; ++stage) {
      const auto sprite = library.Get("block_" + std::to_string(family + 1) + stages[stage]);
      Stamp(canvas, sprite, stage * 16, family * 16, tint);
    }
  }
  for (int family = 0; family < 4; ++family) {
    const auto sprite = library.Get("block_" + std::to_string(family + 1));
    const int ox = 72 + (family % 2) * 64, oy = (family / 2) * 64 + (family / 2) * 8;
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) {
        // Leave a notch so the patch shows its edge against the ground as well.
        if (i == 3 && j == 0) continue;
        Stamp(canvas, sprite, ox + i * 16, oy + j * 16, tint);
      }
    }
  }
  return Finish(canvas, scale, "block_grid");
}

engine::TexturePtr MakeDrillScene(const SpriteLibrary& library, Planet planet, int scale) {
  const engine::Color tint = PaletteOf(planet).blockTint;
  PixelCanvas canvas(144, 144);
  PaintGround(canvas, library, planet);
  // Zones stretched over several units, the way the level shows them.
  StampStretched(canvas, library.Get("zone_heat"), 16, 100, 64, 32);
  StampStretched(canvas, library.Get("zone_slow"), 80, 96, 48, 48);
  StampStretched(canvas, library.Get("zone_heat"), 112, 96, 16, 16);
  // A cave wall of blocks on both sides, with a mineral and a mine in it.
  for (int j = 0; j < 9; ++j) {
    Stamp(canvas, library.Get("block_" + std::to_string(1 + j % 4)), 0, j * 16, tint);
    Stamp(canvas, library.Get(j % 2 ? "block_2" : "block_1_damage_1"), 128, j * 16, tint);
  }
  Stamp(canvas, library.Get("block_3_damage_2"), 16, 64, tint);
  Stamp(canvas, library.Get("block_4"), 112, 16, tint);
  Stamp(canvas, library.Get("mineral_low"), 20, 16);
  Stamp(canvas, library.Get("mineral_medium"), 40, 76);
  Stamp(canvas, library.Get("mineral_high"), 104, 70);
  Stamp(canvas, library.Get("mine_1"), 112, 40);
  Stamp(canvas, library.Get("mine_0"), 64, 76);
  for (int d = 0; d < 3; ++d) {
    const std::string drill = "drill_" + std::to_string(d + 1);
    const int cx = 32 + d * 40, cy = 40;  // drill centre in canvas pixels
    const auto fx = library.Get(drill + "_fx_0");
    const auto bit = library.Get(drill + "_bit_0");
    const auto hull = library.Get(drill + "_hull_0");
    // Drawn in the game's order: bit, hull over it, effect on top.
    for (const auto& part : {bit, hull, fx}) {
      if (part) Stamp(canvas, part, cx - part->rect.width / 2, cy - part->rect.height / 2);
    }
  }
  return Finish(canvas, scale, "drill_scene");
}

}  // namespace Corvane::Content
