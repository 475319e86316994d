#pragma once
// Preview sheets of the generated art, for looking at it outside the game (the
// art tests write them as PNGs; see tests/content/art/ArtPreviewTest.cpp):
//  - a contact sheet of every sprite, one row per family;
//  - a grid of blocks multiplied by a planet's block tint over its ground;
//  - each drill over a planet's ground.
// Everything is scaled up with nearest-neighbour so single pixels stay visible.

#include "content/art/Palette.h"
#include "content/art/SpriteLibrary.h"
#include "engine/render/Texture.h"

#include <string>
#include <string_view>

namespace Corvane::Content {

/// The family a sprite belongs to on the contact sheet ("blocks", "drill_2",
/// "minerals", "icons", ...), from its name.
std::string ArtFamilyOf(std::string_view spriteName);

/// Every sprite of the library at `scale` x, on mid grey, one row per family
/// (long families wrap onto further rows), in the library's order.
engine::TexturePtr MakeContactSheet(const SpriteLibrary& library, int scale = 4);

/// Block families (rows) at their damage stages (columns), tinted for the
/// planet, laid edge to edge over its ground, plus a solid 4 x 4 patch of each
/// family to show the faces tiling.
engine::TexturePtr MakeTintedBlockGrid(const SpriteLibrary& library, Planet planet, int scale = 4);

/// The three drills (hull, bit and effect frame 0) over the planet's ground, with
/// a few tinted blocks, minerals, mines and stretched zones around them.
engine::TexturePtr MakeDrillScene(const SpriteLibrary& library, Planet planet, int scale = 4);

}  // namespace Corvane::Content
