#pragma once
// How one SpriteRenderer becomes draw calls: the materials, in screen terms.
// Graphics calls DrawSpriteRenderer for every registered renderer in draw order;
// it is a free function so tools can draw a renderer into any back end too.
//
// Sprite: one copy of the sprite's region, the pivot at the transform's screen
// position, turned about the pivot (world counter-clockwise degrees become SDL's
// clockwise ones with the sign flipped, since screen y points down).
//
// ScrollingGround: the rectangle is cut into horizontal bands at texel-row
// boundaries of the repeated pattern: whole runs of rows become one copy each,
// and the partial rows at the band ends are single-row copies squeezed to their
// share of the height. With nearest sampling that is exact for any fractional
// offset, so scrolling is smooth at sub-texel steps. Every band turns about the
// rectangle's centre, so a rotated ground stays one piece.
//
// Background: one copy of the whole texture stretched over the rectangle.
//
// Renderers entirely outside the view are skipped.

#include "engine/render/OrthographicView.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class SpriteRenderer;

/// How far a renderer is drawn from where it stands: the drawing between two
/// simulation steps (Graphics) moves it back towards the step before.
struct DrawShift {
  /// Added to the transform's world position.
  Vector2 offset;
  /// Added to a ScrollingGround's "_VerticalOffset".
  float scroll = 0.0f;
};

/// Draws renderer as seen through view, shifted by shift.
void DrawSpriteRenderer(RenderBackend& backend, const OrthographicView& view, const SpriteRenderer& renderer,
                        const DrawShift& shift = {});

}  // namespace engine
