#include "engine/render/SpriteDrawing.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// False when the rectangle, turned by angle about its point center, cannot touch the view.
bool MayBeVisible(const RectF& rect, Vector2 center, float angle, PixelSize view) {
  float left = rect.x;
  float top = rect.y;
  float right = rect.x + rect.width;
  float bottom = rect.y + rect.height;
  if (angle != 0.0f) {
    // The turned rectangle stays within the circle about the centre through its
    // farthest corner.
    const float pivotX = rect.x + center.x;
    const float pivotY = rect.y + center.y;
    const float reachX = std::max(center.x, rect.width - center.x);
    const float reachY = std::max(center.y, rect.height - center.y);
    const float reach = std::sqrt(reachX * reachX + reachY * reachY);
    left = pivotX - reach;
    right = pivotX + reach;
    top = pivotY - reach;
    bottom = pivotY + reach;
  }
  return right > 0.0f && bottom > 0.0f && left < static_cast<float>(view.width) &&
         top < static_cast<float>(view.height);
}

struct ScreenRect {
  RectF rect;
  float angle = 0.0f;  // SDL's clockwise degrees
};

/// The renderer's centred rectangle (rectangle materials) on screen.
ScreenRect CentredRect(const OrthographicView& view, const SpriteRenderer& renderer, Vector2 shift) {
  const Transform& transform = renderer.transform();
  const Vector3 scale = transform.LossyScale();
  const Vector2 size = renderer.Size();
  const float ppu = view.PixelsPerUnit();
  const float width = size.x * std::fabs(scale.x) * ppu;
  const float height = size.y * std::fabs(scale.y) * ppu;
  const Vector2 centre = view.WorldToScreen(transform.Position().XY() + shift);
  return {{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height}, -transform.Rotation()};
}

void DrawSprite(RenderBackend& backend, const OrthographicView& view, const SpriteRenderer& renderer, Vector2 shift) {
  const SpritePtr sprite = renderer.Sprite();
  if (!sprite || !sprite->texture) return;
  const Transform& transform = renderer.transform();
  const Vector3 scale = transform.LossyScale();
  const float ppu = view.PixelsPerUnit();
  const Vector2 size = sprite->Size();
  const float width = size.x * std::fabs(scale.x) * ppu;
  const float height = size.y * std::fabs(scale.y) * ppu;
  const Vector2 pivot = renderer.EffectivePivot();
  const Vector2 anchor = view.WorldToScreen(transform.Position().XY() + shift);

  TextureDraw draw;
  draw.source = sprite->rect;
  draw.center = {pivot.x * width, (1.0f - pivot.y) * height};
  draw.destination = {anchor.x - draw.center.x, anchor.y - draw.center.y, width, height};
  draw.angle = -transform.Rotation();
  draw.flipX = renderer.FlipX() != (scale.x < 0.0f);
  draw.flipY = renderer.FlipY() != (scale.y < 0.0f);
  draw.color = renderer.GetColor();
  if (!MayBeVisible(draw.destination, draw.center, draw.angle, view.pixels)) return;
  backend.DrawTexture(sprite->texture, draw);
}

void DrawBackground(RenderBackend& backend, const OrthographicView& view, const SpriteRenderer& renderer,
                    Vector2 shift) {
  const MaterialPropertyBlock& block = renderer.PropertyBlock();
  const TexturePtr texture = block.GetTexture(material::kMainTex);
  if (!texture) return;
  const ScreenRect screen = CentredRect(view, renderer, shift);
  TextureDraw draw;
  draw.destination = screen.rect;
  draw.center = {screen.rect.width * 0.5f, screen.rect.height * 0.5f};
  draw.angle = screen.angle;
  draw.color = Multiply(block.GetColor(material::kTint, Color::White()), renderer.GetColor());
  if (!MayBeVisible(draw.destination, draw.center, draw.angle, view.pixels)) return;
  backend.DrawTexture(texture, draw);
}

void DrawScrollingGround(RenderBackend& backend, const OrthographicView& view, const SpriteRenderer& renderer,
                         const DrawShift& shift) {
  const MaterialPropertyBlock& block = renderer.PropertyBlock();
  const TexturePtr texture = block.GetTexture(material::kMainTex);
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return;
  const ScreenRect screen = CentredRect(view, renderer, shift.offset);
  const RectF& rect = screen.rect;
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  const Vector2 rectCentre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  if (!MayBeVisible(rect, {rect.width * 0.5f, rect.height * 0.5f}, screen.angle, view.pixels)) return;

  // One repetition spans 1/tiling of the rectangle's width at the texture's aspect
  // ratio; across, the last repetition may be cut.
  double tiling = block.GetFloat(material::kTiling, 1.0f);
  if (!(tiling >= 0.01)) tiling = 1.0;
  const double texelRows = texture->Height();
  const double pixelsPerTexel = static_cast<double>(rect.width) / (texture->Width() * tiling);
  const double repetitions = rect.height / (pixelsPerTexel * texelRows);
  double offset = static_cast<double>(block.GetFloat(material::kVerticalOffset, 0.0f)) + shift.scroll;
  offset -= std::floor(offset);  // the pattern repeats every whole offset

  // Pattern rows counted downwards on screen, in texels: the rectangle's top is
  // at first, its bottom at last; row r of the pattern shows texture row r mod H.
  // The texture is sampled at (height above the bottom + offset) repetitions, so a
  // larger offset moves the picture down.
  const double last = -offset * texelRows;
  const double first = last - repetitions * texelRows;
  const auto screenY = [&](double row) { return static_cast<float>(rect.y + (row - first) * pixelsPerTexel); };

  TextureDraw draw;
  draw.angle = screen.angle;
  draw.color = Multiply(block.GetColor(material::kTint, Color::White()), renderer.GetColor());
  const double pieceWidth = pixelsPerTexel * texture->Width();  // one repetition across, in pixels
  // Band edges are snapped to whole pixels: two bands that meet share one edge,
  // so the back end's conversion of each rectangle to pixels leaves no row
  // uncovered between them (a dark seam across the rock otherwise).
  const auto emit = [&](double from, double to, int textureRow, int rows) {
    const float top = std::round(screenY(from));
    const float bottom = std::round(screenY(to));
    if (bottom - top <= 0.0f) return;
    for (double x = 0.0; x < rect.width - 1e-3; x += pieceWidth) {
      const double width = std::min(pieceWidth, static_cast<double>(rect.width) - x);
      const int columns = std::clamp(static_cast<int>(std::lround(width / pixelsPerTexel)), 1, texture->Width());
      const float left = rect.x + static_cast<float>(x);
      draw.source = {0, textureRow, columns, rows};
      draw.destination = {left, top, static_cast<float>(width), bottom - top};
      draw.center = {rectCentre.x - left, rectCentre.y - top};
      backend.DrawTexture(texture, draw);
    }
  };

  constexpr double kEpsilon = 1e-6;
  const int height = texture->Height();
  double row = first;
  while (row < last - kEpsilon) {
    const double whole = std::floor(row + kEpsilon);
    const int textureRow = static_cast<int>(whole - std::floor(whole / texelRows) * texelRows) % height;
    if (row > whole + kEpsilon) {
      // The lower part of a texel row, at the top of a band.
      const double end = std::min(whole + 1.0, last);
      emit(row, end, textureRow, 1);
      row = end;
      continue;
    }
    // Whole rows up to the end of this repetition or the last whole row.
    const double end = std::min(whole + (height - textureRow), std::floor(last + kEpsilon));
    if (end > whole) {
      emit(whole, end, textureRow, static_cast<int>(end - whole));
      row = end;
    } else {
      // Only the upper part of one row is left, at the rectangle's bottom.
      emit(whole, last, textureRow, 1);
      row = last;
    }
  }
}

}  // namespace

void DrawSpriteRenderer(RenderBackend& backend, const OrthographicView& view, const SpriteRenderer& renderer,
                        const DrawShift& shift) {
  switch (renderer.Material()) {
    case MaterialKind::Sprite:
      DrawSprite(backend, view, renderer, shift.offset);
      break;
    case MaterialKind::ScrollingGround:
      DrawScrollingGround(backend, view, renderer, shift);
      break;
    case MaterialKind::Background:
      DrawBackground(backend, view, renderer, shift.offset);
      break;
  }
}

}  // namespace engine
