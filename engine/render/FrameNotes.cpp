/*
 * Keeps a frame's draw calls in order, with drawn_ as the index of the first one still to draw.
 * Begin resets the list, that index and the clear together, calls are then appended, and two
 * frames can be compared note by note or exchanged whole.
 */
#include "engine/render/FrameNotes.h"

#include <utility>

namespace engine {

namespace {

bool SameRect(const RectF& a, const RectF& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void FrameNotes::Begin(Color clear) {
  notes_.clear();
  drawn_ = 0;
  clear_ = clear;
  clearDrawn_ = false;
}

void FrameNotes::AddCopy(const TexturePtr& texture, const TextureDraw& draw) {
  // The texture alone decides a note's kind, so a copy with a null texture counts as a fill with a
  // default rectangle and colour.
  notes_.push_back({texture, texture ? texture->Version() : 0, draw, {}, {}});
}

void FrameNotes::AddFill(const RectF& rect, Color color) { notes_.push_back({nullptr, 0, {}, rect, color}); }

void FrameNotes::Release() {
  notes_.clear();
  // Goes back to 0 along with the list, as Pending's unsigned subtraction would wrap otherwise.
  drawn_ = 0;
}

bool FrameNotes::SameNote(const Note& a, const Note& b) {
  if (a.texture != b.texture) return false;
  if (!a.texture) return SameRect(a.rect, b.rect) && a.color == b.color;
  const TextureDraw& p = a.draw;
  const TextureDraw& q = b.draw;
  return a.version == b.version && p.source == q.source && SameRect(p.destination, q.destination) &&
         p.angle == q.angle && p.center == q.center && p.flipX == q.flipX && p.flipY == q.flipY &&
         p.color == q.color;
}

bool FrameNotes::SameFrameAs(const FrameNotes& other) const {
  if (!(clear_ == other.clear_) || notes_.size() != other.notes_.size()) return false;
  for (std::size_t i = 0; i < notes_.size(); ++i) {
    if (!SameNote(notes_[i], other.notes_[i])) return false;
  }
  return true;
}

void FrameNotes::Swap(FrameNotes& other) noexcept {
  std::swap(clear_, other.clear_);
  std::swap(clearDrawn_, other.clearDrawn_);
  notes_.swap(other.notes_);
  std::swap(drawn_, other.drawn_);
}

}  // namespace engine
