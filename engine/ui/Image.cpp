/*
 * Draws an image in one of two ways. Draw first settles the colour and sprite, then either hands a
 * bordered sliced sprite to DrawSliced or works out one destination and one source rectangle,
 * fitted and cropped as the settings ask. Screen rectangle and texels are cut together so that a
 * partial fill reveals the picture instead of squeezing it. Without a usable sprite the same
 * rectangle is filled with plain colour.
 */
#include "engine/ui/Image.h"

#include "engine/ui/NineSlice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Drawable(const SpritePtr& sprite) {
  return sprite && sprite->texture && sprite->rect.width > 0 && sprite->rect.height > 0;
}

/// rect shrunk to the aspect ratio width:height, centred.
RectF Fit(const RectF& rect, float width, float height) {
  if (rect.width <= 0.0f || rect.height <= 0.0f || width <= 0.0f || height <= 0.0f) return rect;
  // The smaller ratio makes both sides fit: a 50 x 50 sprite in a 200 x 100 rectangle gets scale
  // 2, so it is 100 x 100 and moves 50 to the right.
  const float scale = std::min(rect.width / width, rect.height / height);
  const float w = width * scale;
  const float h = height * scale;
  return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

/// Texels kept of a span of size texels when amount of it is shown.
int CroppedTexels(int size, float amount) {
  // At least one texel is kept, so a very small fill still has something to sample: 64 texels at
  // 0.3 give 19, and at 0.001 give 1. The clamp needs size to be 1 or more, which Drawable ensures
  // for its callers.
  return std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * amount)), 1, size);
}

}  // namespace

void Image::SetFillAmount(float amount) {
  // NaN is caught first because clamp would let it through, its comparisons all being false.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::Draw(UiDrawContext& context, const UiFrame& frame) {
  const Color color = MultiplyColor(color_, StateTint());
  if (color.a <= 0.0f || frame.rect.width <= 0.0f || frame.rect.height <= 0.0f) return;
  const SpritePtr& sprite = ActiveSprite();
  const bool hasSprite = Drawable(sprite);

  // A sliced image without borders or without a sprite goes on below and is drawn as one stretched
  // piece or a plain rectangle.
  if (type_ == ImageType::Sliced && hasSprite && !border_.IsZero()) {
    DrawSliced(context, *sprite, frame.rect, frame.scale, color);
    return;
  }

  RectF rect = frame.rect;
  RectInt source = hasSprite ? sprite->rect : RectInt{};
  if (preserveAspect_ && hasSprite && type_ != ImageType::Sliced) {
    // Fitting comes before the fill, so the fill amount is a share of the visible picture and not
    // of the whole frame.
    rect = Fit(rect, static_cast<float>(source.width), static_cast<float>(source.height));
  }
  if (type_ == ImageType::Filled && fillAmount_ < 1.0f) {
    if (fillAmount_ <= 0.0f) return;
    const bool fromEnd = fillOrigin_ == FillOrigin::End;
    if (fillMethod_ == FillMethod::Horizontal) {
      // With amount 0.25 from the end, a rectangle 200 wide becomes 50 wide and moves right by
      // 150, while a source 64 wide keeps 16 texels and moves by 48.
      const float width = rect.width * fillAmount_;
      if (fromEnd) rect.x += rect.width - width;  // the right part
      rect.width = width;
      if (hasSprite) {
        const int texels = CroppedTexels(source.width, fillAmount_);
        if (fromEnd) source.x += source.width - texels;
        source.width = texels;
      }
    } else {
      const float height = rect.height * fillAmount_;
      if (!fromEnd) rect.y += rect.height - height;  // the bottom part (screen y down)
      rect.height = height;
      if (hasSprite) {
        const int texels = CroppedTexels(source.height, fillAmount_);
        // The source start moves down on the same condition as the screen rectangle, so the bottom
        // texels stay at the bottom.
        if (!fromEnd) source.y += source.height - texels;
        source.height = texels;
      }
    }
  }

  if (!hasSprite) {
    context.backend.FillRect(rect, color);
    return;
  }
  TextureDraw draw;
  draw.source = source;
  draw.destination = rect;
  draw.color = color;
  context.backend.DrawTexture(sprite->texture, draw);
}

void Image::DrawSliced(UiDrawContext& context, const engine::Sprite& sprite, const RectF& rect, float unitScale,
                       Color color) const {
  const RectInt& region = sprite.rect;
  // Texel borders, clamped to the sprite.
  const int left = std::clamp(border_.left, 0, region.width);
  // The second border gets only what the first leaves, so the middle cannot have a negative size:
  // in a region 20 wide, borders of 15 and 10 become 15 and 5.
  const int right = std::clamp(border_.right, 0, region.width - left);
  const int top = std::clamp(border_.top, 0, region.height);
  const int bottom = std::clamp(border_.bottom, 0, region.height - top);
  // Screen borders, shrunk in proportion where they do not fit.
  const float perTexel = unitScale * borderScale_;
  float screenLeft = static_cast<float>(left) * perTexel;
  float screenRight = static_cast<float>(right) * perTexel;
  float screenTop = static_cast<float>(top) * perTexel;
  float screenBottom = static_cast<float>(bottom) * perTexel;
  // Borders of 30 and 10 in a width of 20 shrink by 0.5 to 15 and 5, which leaves no middle
  // column. Each direction shrinks on its own.
  if (screenLeft + screenRight > rect.width && screenLeft + screenRight > 0.0f) {
    const float shrink = rect.width / (screenLeft + screenRight);
    screenLeft *= shrink;
    screenRight *= shrink;
  }
  if (screenTop + screenBottom > rect.height && screenTop + screenBottom > 0.0f) {
    const float shrink = rect.height / (screenTop + screenBottom);
    screenTop *= shrink;
    screenBottom *= shrink;
  }

  // Four cut positions bound three spans, so cell i runs from entry i to i + 1 in both the source
  // and screen arrays.
  const int sourceX[4] = {region.x, region.x + left, region.x + region.width - right, region.x + region.width};
  const int sourceY[4] = {region.y, region.y + top, region.y + region.height - bottom, region.y + region.height};
  const float screenX[4] = {rect.x, rect.x + screenLeft, rect.x + rect.width - screenRight, rect.x + rect.width};
  const float screenY[4] = {rect.y, rect.y + screenTop, rect.y + rect.height - screenBottom, rect.y + rect.height};

  TextureDraw draw;
  draw.color = color;
  if (context.slices != nullptr) {
    // One picture of the rectangle's size in whole pixels, composed once.
    NineSlice slice;
    for (int i = 0; i < 4; ++i) {
      slice.sourceX[static_cast<std::size_t>(i)] = sourceX[i];
      slice.sourceY[static_cast<std::size_t>(i)] = sourceY[i];
      // Cuts are measured from the rectangle's corner, so moving the image without resizing it
      // does not involve its position in the slice; the position returns in the destination below.
      slice.x[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(screenX[i] - rect.x));
      slice.y[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(screenY[i] - rect.y));
    }
    const TexturePtr picture = context.slices->Get(sprite.texture, slice);
    if (!picture) return;
    // The picture's own whole-pixel size is used, so it is drawn without being scaled again.
    draw.destination = {rect.x, rect.y, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
    context.backend.DrawTexture(picture, draw);
    return;
  }
  // Without a slice source, the cells are drawn one by one, up to nine draws.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      draw.source = {sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                     sourceY[row + 1] - sourceY[row]};
      draw.destination = {screenX[column], screenY[row], screenX[column + 1] - screenX[column],
                          screenY[row + 1] - screenY[row]};
      // A zero border gives an empty row or column, and fully shrunk middles do the same on
      // screen; such cells are passed over.
      if (draw.source.width <= 0 || draw.source.height <= 0) continue;
      if (draw.destination.width <= 0.0f || draw.destination.height <= 0.0f) continue;
      context.backend.DrawTexture(sprite.texture, draw);
    }
  }
}

}  // namespace engine
