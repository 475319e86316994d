/*
 * Turns anchors, pivot and sizes into screen rectangles. ScreenFrameOf climbs from an object to
 * its nearest root canvas, then comes back down, and Layout makes each level's frame the parent of
 * the next.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <vector>

namespace engine {

// The pivot and both scales keep their values; the pivot shows only when the scale is not 1, as
// the point the filled rectangle shrinks towards.
void UiRect::SetStretch() {
  anchorMin_ = {0.0f, 0.0f};
  anchorMax_ = {1.0f, 1.0f};
  sizeDelta_ = {};
  anchoredPosition_ = {};
}

void UiRect::SetPinned(Vector2 anchorAndPivot, Vector2 size, Vector2 position) {
  anchorMin_ = anchorAndPivot;
  anchorMax_ = anchorAndPivot;
  pivot_ = anchorAndPivot;
  sizeDelta_ = size;
  anchoredPosition_ = position;
}

UiFrame UiRect::Layout(const UiFrame& parent) const {
  const RectF& p = parent.rect;
  const float unit = parent.scale;
  // The anchor box in screen pixels (y down: anchor y 0 is the parent's bottom).
  const float left = p.x + anchorMin_.x * p.width;
  const float right = p.x + anchorMax_.x * p.width;
  const float bottom = p.y + (1.0f - anchorMin_.y) * p.height;
  const float top = p.y + (1.0f - anchorMax_.y) * p.height;

  // In a 540 x 960 parent at scale 0.5, a rect pinned at (0.5, 0) with size 400 x 100 and position
  // (0, 40) has its pivot at (270, 940) and comes out as x 170, y 890, 200 x 50.
  const float scale = scale_ * effectScale_;
  const float width = std::max(0.0f, (right - left) + sizeDelta_.x * unit) * scale;
  const float height = std::max(0.0f, (bottom - top) + sizeDelta_.y * unit) * scale;
  const float pivotX = left + (right - left) * pivot_.x + anchoredPosition_.x * unit;
  const float pivotY = bottom - (bottom - top) * pivot_.y - anchoredPosition_.y * unit;

  UiFrame frame;
  frame.rect = {pivotX - pivot_.x * width, pivotY - (1.0f - pivot_.y) * height, width, height};
  // Both scales are passed on, so the sizes and offsets of children shrink too: 0.5 with an
  // EffectScale of 0.9 gives them 0.45.
  frame.scale = unit * scale;
  return frame;
}

RectF UiRect::ScreenRect() const { return ScreenFrame().rect; }

UiFrame UiRect::ScreenFrame() const { return ScreenFrameOf(gameObject()); }

namespace {

PixelSize ViewSizeFor(const GameObject& object) {
  if (!object.world().HasEngine()) return kDefaultLogicalSize;
  const Engine& engine = object.world().engine();
  if (const UiSystem* ui = engine.FindService<UiSystem>()) return ui->ViewSize();
  if (const Graphics* graphics = engine.FindService<Graphics>()) return graphics->LogicalSize();
  return kDefaultLogicalSize;
}

}  // namespace

UiFrame ScreenFrameOf(const GameObject& object) {
  // The chain from object up to the nearest root canvas (or the top object).
  std::vector<const GameObject*> chain;
  const Canvas* root = nullptr;
  for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
    chain.push_back(at);
    if (const Canvas* canvas = at->GetComponent<Canvas>(); canvas != nullptr && canvas->IsRoot()) {
      root = canvas;
      break;
    }
  }
  const PixelSize view = ViewSizeFor(object);
  UiFrame frame;
  frame.rect = {0.0f, 0.0f, static_cast<float>(view.width), static_cast<float>(view.height)};
  if (root != nullptr) {
    frame.scale = root->ScaleFactor(view);
  } else {
    // The tighter axis decides: a 540 x 1200 view gives min(0.5, 0.625) = 0.5.
    frame.scale = std::min(static_cast<float>(view.width) / Canvas::kDefaultReferenceResolution.x,
                           static_cast<float>(view.height) / Canvas::kDefaultReferenceResolution.y);
  }
  // The top of the chain is the view itself (a root canvas's own UiRect is ignored).
  for (std::size_t i = chain.size() - 1; i-- > 0;) {
    if (const UiRect* rect = chain[i]->GetComponent<UiRect>()) frame = rect->Layout(frame);
  }
  return frame;
}

}  // namespace engine
