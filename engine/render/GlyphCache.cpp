/*
 * Turns UTF-8 text into placed glyphs, rendering a glyph into a shared atlas page when a text
 * first needs it. Measure, Draw and Hold go through Prepare, which finds the face, renders what is
 * missing and works out the run's extent; Draw then walks the same layout again to issue one draw
 * per inked glyph. Faces, glyphs and shelves refer to each other and to pages by index, so they
 * are dropped together. Pointers to faces and glyphs last only until the cache next grows or is
 * cleared.
 */
#include "engine/render/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// The character starting at text[at] (at moves past it); a byte that does not
/// start a whole UTF-8 character is U+FFFD and moves one byte.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  std::size_t length = 0;
  // 0xC0 and 0xC1 could only begin overlong forms and bytes from 0xF5 up lie past U+10FFFF, so
  // they keep length 0, as stray continuation bytes (0x80 to 0xBF) do.
  if (lead >= 0xC2 && lead < 0xE0) length = 2;
  if (lead >= 0xE0 && lead < 0xF0) length = 3;
  if (lead >= 0xF0 && lead < 0xF5) length = 4;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return kReplacement;
  }
  // Keeps the lead byte's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. For E2 82 AC that is
  // 0x2, then 0x82, then 0x20AC after both continuation bytes.
  char32_t codepoint = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is read afresh: E2 41 gives
      // U+FFFD and then 'A'.
      ++at;
      return kReplacement;
    }
    codepoint = (codepoint << 6) | (next & 0x3Fu);
  }
  at += length;
  return codepoint;
}

/// Copies image into page with its top-left corner at (x, y).
void CopyInto(Texture& page, const Texture& image, int x, int y) {
  // Rows are copied one by one because page and image differ in width: at x 10, y 3 on a page 512
  // wide the first row starts at pixel 1546. The image must fit in the page from (x, y); PlaceFor
  // chooses such a place.
  std::span<Rgba> to = page.MutablePixels();
  std::span<const Rgba> from = image.Pixels();
  const auto rowWidth = static_cast<std::size_t>(image.Width());
  for (int row = 0; row < image.Height(); ++row) {
    std::memcpy(to.data() + static_cast<std::size_t>(y + row) * static_cast<std::size_t>(page.Width()) +
                    static_cast<std::size_t>(x),
                from.data() + static_cast<std::size_t>(row) * rowWidth, rowWidth * sizeof(Rgba));
  }
}

}  // namespace

GlyphCache::GlyphCache(GlyphCacheOptions options) : options_(options) {
  // Sizes and capacity of zero or less are raised to 1, so a page always has pixels.
  options_.pageWidth = std::max(options_.pageWidth, 1);
  options_.pageHeight = std::max(options_.pageHeight, 1);
  options_.capacity = std::max<std::size_t>(options_.capacity, 1);
}

const GlyphCache::Face* GlyphCache::FindFace(const Font& font, int pixelSize) const {
  for (const Face& face : faces_) {
    if (face.font == font.Id() && face.pixelSize == pixelSize) return &face;
  }
  return nullptr;
}

GlyphCache::Face* GlyphCache::FaceFor(const Font& font, int pixelSize) {
  // A font that failed leaves no face behind, so faces_ holds loaded fonts only.
  if (!font.IsLoaded()) return nullptr;
  if (const Face* found = FindFace(font, pixelSize)) return const_cast<Face*>(found);
  // Growing faces_ may move the faces, so a Face pointer obtained earlier must not be used after
  // this.
  Face& face = faces_.emplace_back();
  face.font = font.Id();
  face.pixelSize = pixelSize;
  face.lineHeight = font.LineHeight(pixelSize);
  return &face;
}

const GlyphCache::Glyph* GlyphCache::FindGlyph(const Face& face, char32_t codepoint) const {
  if (codepoint < face.ascii.size()) {
    const std::int32_t index = face.ascii[codepoint];
    // The table stores index + 1 so that its zero-filled start means "not held"; others holds the
    // plain index.
    return index > 0 ? &face.glyphs[static_cast<std::size_t>(index - 1)] : nullptr;
  }
  const auto found = face.others.find(codepoint);
  return found != face.others.end() ? &face.glyphs[found->second] : nullptr;
}

// Returns a shelf with room but does not reserve it: the caller must advance shelf.x by the width
// used. The reference is good until the next shelf is added.
GlyphCache::Shelf& GlyphCache::PlaceFor(int width, int height) {
  // A shelf not much taller than the glyph, with room left.
  for (Shelf& shelf : shelves_) {
    const int pageWidth = pages_[static_cast<std::size_t>(shelf.page)]->Width();
    // The height limit keeps short glyphs from wasting tall shelves: a glyph 20 high accepts
    // shelves from 20 to 27 (20 + 5 + 2).
    if (shelf.height >= height && shelf.height <= height + height / 4 + 2 && shelf.x + width <= pageWidth) {
      return shelf;
    }
  }
  // A new shelf under the last page's lowest one, or on a new page.
  if (!pages_.empty()) {
    // Only the last page gets new shelves; earlier pages are filled through the shelves they
    // already have.
    const int page = static_cast<int>(pages_.size()) - 1;
    int bottom = 0;
    for (const Shelf& shelf : shelves_) {
      if (shelf.page == page) bottom = std::max(bottom, shelf.y + shelf.height);
    }
    const Texture& last = *pages_.back();
    if (width <= last.Width() && bottom + height <= last.Height()) {
      return shelves_.emplace_back(Shelf{page, bottom, height, 0});
    }
  }
  const int page = static_cast<int>(pages_.size());
  // The page grows to the glyph's size where that is larger, so the new shelf at the top always
  // fits it.
  pages_.push_back(std::make_shared<Texture>("glyphs:" + std::to_string(page), std::max(options_.pageWidth, width),
                                             std::max(options_.pageHeight, height)));
  return shelves_.emplace_back(Shelf{page, 0, height, 0});
}

const GlyphCache::Glyph& GlyphCache::GlyphOf(Face& face, const Font& font, char32_t codepoint) {
  if (const Glyph* held = FindGlyph(face, codepoint)) return *held;
  Glyph glyph;
  glyph.codepoint = codepoint;
  glyph.metrics = font.Glyph(codepoint, face.pixelSize);
  // The rendered character's left edge is left of the pen by the ink there.
  glyph.offsetX = std::min(0, glyph.metrics.inkLeft);
  // A glyph without ink, or whose rendering gives no image, keeps page -1 but is still stored, so
  // it is not tried again and its advance still moves the pen.
  if (glyph.metrics.inkRight > glyph.metrics.inkLeft) {
    const TexturePtr image = font.RenderGlyph(codepoint, face.pixelSize, Color::White());
    ++renders_;
    if (image && image->Width() > 0 && image->Height() > 0) {
      Shelf& shelf = PlaceFor(image->Width(), image->Height());
      CopyInto(*pages_[static_cast<std::size_t>(shelf.page)], *image, shelf.x, shelf.y);
      glyph.page = shelf.page;
      glyph.source = {shelf.x, shelf.y, image->Width(), image->Height()};
      // Claims the space; without this the next glyph on the shelf would be copied over this one.
      shelf.x += image->Width();
    }
  }
  const std::size_t index = face.glyphs.size();
  face.glyphs.push_back(glyph);
  if (codepoint < face.ascii.size()) {
    face.ascii[codepoint] = static_cast<std::int32_t>(index + 1);
  } else {
    face.others.emplace(codepoint, index);
  }
  // Counts glyphs across all faces, which is what capacity limits.
  ++held_;
  return face.glyphs.back();
}

template <class Visit>
void GlyphCache::ForEachPlaced(const Face& face, const Font& font, std::string_view text, Visit&& visit) const {
  // The pen is summed in 1/64 pixel and rounded only for placing, so fractions carry over:
  // advances of 544 (8.5 pixels) put the pen at 0, 8 and 17.
  std::int64_t pen64 = 0;
  char32_t previous = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const char32_t codepoint = NextCodepoint(text, at);
    if (previous != 0) pen64 += font.Kerning64(previous, codepoint, face.pixelSize);
    // Dereferenced unchecked, so Prepare must have run for this same text and face with no Clear
    // since.
    const Glyph& glyph = *FindGlyph(face, codepoint);
    // Floor, not truncation, so a pen pulled left of the start by kerning rounds the same way: -32
    // becomes -1, not 0.
    visit(glyph, static_cast<int>(std::floor(static_cast<double>(pen64) / 64.0)));
    pen64 += glyph.metrics.advance64;
    previous = codepoint;
  }
  // The pen's end, as a glyph without ink.
  visit(Glyph{}, static_cast<int>(std::floor(static_cast<double>(pen64) / 64.0)));
}

GlyphCache::Extent GlyphCache::Prepare(const Font& font, int pixelSize, std::string_view text, const Face*& face) {
  face = nullptr;
  Face* held = FaceFor(font, pixelSize);
  if (held == nullptr) return {};
  std::size_t missing = 0;
  for (std::size_t at = 0; at < text.size();) {
    // A character repeated in text is counted each time while not held, so missing is an upper
    // limit on the glyphs to be added.
    if (FindGlyph(*held, NextCodepoint(text, at)) == nullptr) ++missing;
  }
  if (missing > 0) {
    if (held_ + missing > options_.capacity) {
      Clear();
      // Clear freed the face held pointed to, so it has to be made again. The whole text is then
      // rendered, even if it alone exceeds capacity.
      held = FaceFor(font, pixelSize);
    }
    for (std::size_t at = 0; at < text.size();) GlyphOf(*held, font, NextCodepoint(text, at));
  }
  face = held;
  // Both start at 0, so the pen's start is always inside the run. With ink from -2 and the pen
  // ending at 50, the width is 52 and the origin 2.
  int left = 0;
  int right = 0;
  ForEachPlaced(*held, font, text, [&left, &right](const Glyph& glyph, int penX) {
    if (glyph.metrics.inkRight > glyph.metrics.inkLeft) {
      left = std::min(left, penX + glyph.metrics.inkLeft);
      right = std::max(right, penX + glyph.metrics.inkRight);
    } else {
      right = std::max(right, penX);
    }
  });
  return {right - left, -left};
}

TextSize GlyphCache::Measure(const Font& font, int pixelSize, std::string_view text) {
  const Face* face = nullptr;
  const Extent extent = Prepare(font, pixelSize, text, face);
  if (face == nullptr) return {};
  return {extent.width, face->lineHeight};
}

float GlyphCache::Draw(RenderBackend& backend, const Font& font, int pixelSize, std::string_view text,
                       Vector2 topLeft, Color color) {
  const Face* face = nullptr;
  const Extent extent = Prepare(font, pixelSize, text, face);
  if (face == nullptr) return 0.0f;
  // Tested after Prepare, so an invisible text still gets its glyphs held and its width returned.
  if (color.a > 0.0f) {
    // Adding the origin puts the leftmost ink on the rounded x: with origin 2, a first glyph with
    // offsetX -2 lands exactly there.
    const float left = std::round(topLeft.x) + static_cast<float>(extent.origin);
    const float top = std::round(topLeft.y);
    TextureDraw draw;
    draw.color = color;
    ForEachPlaced(*face, font, text, [&](const Glyph& glyph, int penX) {
      if (glyph.page < 0) return;
      draw.source = glyph.source;
      draw.destination = {left + static_cast<float>(penX + glyph.offsetX), top,
                          static_cast<float>(glyph.source.width), static_cast<float>(glyph.source.height)};
      backend.DrawTexture(pages_[static_cast<std::size_t>(glyph.page)], draw);
    });
  }
  return static_cast<float>(extent.width);
}

// Runs Prepare for its side effect and discards the layout. Like any text, it can drop the held
// glyphs when capacity would be exceeded.
void GlyphCache::Hold(const Font& font, int pixelSize, std::string_view characters) {
  const Face* face = nullptr;
  Prepare(font, pixelSize, characters, face);
}

// Looks up only: neither a face nor a glyph is made by asking.
bool GlyphCache::Holds(const Font& font, int pixelSize, char32_t codepoint) const {
  const Face* face = FindFace(font, pixelSize);
  return face != nullptr && FindGlyph(*face, codepoint) != nullptr;
}

// Invalidates every Face and Glyph pointer. renders_ is kept, since it counts over the cache's
// whole life.
void GlyphCache::Clear() {
  faces_.clear();
  pages_.clear();
  shelves_.clear();
  held_ = 0;
}

}  // namespace engine
