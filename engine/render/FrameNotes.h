#pragma once
// FrameNotes: the draw calls of one frame, noted in order to be drawn later. The
// back ends that draw a frame later than it is asked keep one: the headless one
// draws only when the frame is read, the window leaves a frame that is the one on
// screen undrawn. Each note holds its texture (so it lives until the notes are
// begun again) and the texture's Version() when it was asked.
//
//   notes.Begin(clear);                      // the frame starts: the old calls go
//   notes.AddCopy(texture, draw);            // in order, as asked
//   notes.DrawPending(clearFn, copyFn, fillFn);  // the clear, then each call not
//                                               // drawn yet (again later: the rest)
//
// The list is reused frame after frame: a frame no longer than the longest before
// it takes nothing from the heap.

#include "engine/render/RenderBackend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class FrameNotes {
 public:
  /// One draw call: a texture copy, or a fill when texture is null.
  struct Note {
    TexturePtr texture;
    std::uint64_t version = 0;  // the texture's Version() when it was asked
    TextureDraw draw;
    RectF rect;
    Color color;
  };

  /// Forgets the calls noted before (releasing their textures) and notes the
  /// frame's clear colour.
  void Begin(Color clear);
  void AddCopy(const TexturePtr& texture, const TextureDraw& draw);
  void AddFill(const RectF& rect, Color color);
  /// Drops every note and its texture.
  void Release();

  /// Draws what is not drawn yet: the clear (once a frame), then the calls in
  /// order, through clear(Color), copy(const TexturePtr&, const TextureDraw&) and
  /// fill(const RectF&, Color).
  template <typename Clear, typename Copy, typename Fill>
  void DrawPending(Clear&& clear, Copy&& copy, Fill&& fill) {
    if (!clearDrawn_) {
      clear(clear_);
      clearDrawn_ = true;
    }
    for (; drawn_ < notes_.size(); ++drawn_) {
      const Note& note = notes_[drawn_];
      if (note.texture) {
        copy(note.texture, note.draw);
      } else {
        fill(note.rect, note.color);
      }
    }
  }

  /// Calls noted and not drawn yet.
  std::size_t Pending() const { return notes_.size() - drawn_; }
  /// Something of this frame has been drawn (the clear at least).
  bool AnyDrawn() const { return clearDrawn_; }
  /// The same clear colour and the same calls, call for call: the same textures
  /// at the same version, the same regions, places, angles, mirroring and tints.
  bool SameFrameAs(const FrameNotes& other) const;
  void Swap(FrameNotes& other) noexcept;

 private:
  static bool SameNote(const Note& a, const Note& b);

  Color clear_;
  bool clearDrawn_ = true;  // nothing to draw before the first Begin
  std::vector<Note> notes_;
  std::size_t drawn_ = 0;
};

}  // namespace engine
