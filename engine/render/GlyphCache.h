#pragma once
// GlyphCache: glyphs rendered once and kept, so a text that changes every few
// frames (a readout: the depth, the bounty) is put together from glyphs already
// held instead of being rasterised, measured and cached as a whole string each
// time it changes. Measuring or drawing a text whose glyphs are all held makes
// no heap call and renders nothing.
//
// Which texts go this way: only those asked for by name (Label's ComposeGlyphs,
// set on the game's changing readouts). Every other text keeps TextCache's
// strings shaped as a whole by SDL2_ttf, with its ligatures and whatever the
// shaping adds; a text drawn here is always drawn here, so its width never
// jumps between the two ways.
//
// Storage: the glyphs of every font and size share atlas pages, textures of
// options.pageWidth x options.pageHeight (a glyph larger than that gets a page
// of its own size) packed in shelves. One texture for many glyphs: one upload
// per glyph added rather than one texture per glyph, and a readout's draw calls
// all name the same texture. Glyphs are rendered white and tinted when drawn,
// so one glyph serves every colour and alpha (the same pixels as a string
// rendered in that colour: SDL2_ttf's blended text is the colour with the
// coverage as alpha). A glyph is rendered when a text first needs it (or up
// front, with Hold) and kept; holding more than options.capacity glyphs drops
// them all and starts again (the game's readouts hold a few dozen).
//
// Layout, the same for measuring and drawing: the pen starts at 0 and moves by
// each glyph's advance (Font::Glyph, 1/64 pixel, plus Font::Kerning64 between
// pairs); each glyph sits at the pen's whole pixel. The width is SDL2_ttf's for
// the shaped line (from the leftmost ink, or the pen's start, to the rightmost
// ink or the pen's end) and the run is shifted right by any ink left of the
// pen's start, so for text without ligatures the result is the shaped string's
// size and pixels (the tests hold it to that). UTF-8; a byte that is not part
// of a character is drawn as U+FFFD; '\n' is not special (one line).
//
// Positions are logical pixels (y down), topLeft rounded to whole pixels as
// TextCache does. Owned by the TextCache (TextCache::Glyphs); main thread only.

#include "engine/math/Vector.h"
#include "engine/render/Font.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct GlyphCacheOptions {
  /// Size of an atlas page in pixels.
  int pageWidth = 512;
  int pageHeight = 256;
  /// Most glyphs held; one more drops them all.
  std::size_t capacity = 2048;
};

class GlyphCache {
 public:
  explicit GlyphCache(GlyphCacheOptions options = {});

  /// Width of text put together from glyphs, and the font's line height; {0, 0}
  /// for a font that failed. Glyphs not held yet are rendered now and kept.
  TextSize Measure(const Font& font, int pixelSize, std::string_view text);
  /// Draws text glyph by glyph with the run's top-left corner at topLeft, in
  /// color (alpha included); returns its width (where the next run starts). Draws
  /// nothing for a font that failed or an alpha of 0 (the width still counts).
  float Draw(RenderBackend& backend, const Font& font, int pixelSize, std::string_view text, Vector2 topLeft,
             Color color);
  /// Renders the glyphs of characters now, so the texts made of them never wait
  /// for a glyph (a readout's digits when it is built).
  void Hold(const Font& font, int pixelSize, std::string_view characters);

  /// Whether a character's glyph is held for font at pixelSize.
  bool Holds(const Font& font, int pixelSize, char32_t codepoint) const;
  /// Glyphs held, and rendered so far (counting those dropped since).
  std::size_t Size() const { return held_; }
  std::uint64_t RenderCount() const { return renders_; }
  /// The atlas pages held.
  std::size_t PageCount() const { return pages_.size(); }
  /// Drops every glyph and page.
  void Clear();

 private:
  struct Glyph {
    char32_t codepoint = 0;
    GlyphMetrics metrics;
    /// Where the rendered glyph's left edge lies from the pen (its ink left of the pen).
    int offsetX = 0;
    /// Its page and region there; page < 0 for a glyph without ink.
    int page = -1;
    RectInt source;
  };
  /// The glyphs of one font at one size.
  struct Face {
    std::uint64_t font = 0;
    int pixelSize = 0;
    int lineHeight = 0;
    std::vector<Glyph> glyphs;
    std::array<std::int32_t, 128> ascii{};  // index + 1 into glyphs, 0 when not held
    std::unordered_map<char32_t, std::size_t> others;
  };
  /// Where a run's glyphs go: its width, and how far right of the run's left
  /// edge the pen starts.
  struct Extent {
    int width = 0;
    int origin = 0;
  };
  /// A row of glyphs on a page.
  struct Shelf {
    int page = 0;
    int y = 0;
    int height = 0;
    int x = 0;
  };

  const Face* FindFace(const Font& font, int pixelSize) const;
  /// The face of font at pixelSize, made if need be; null for a font that failed.
  Face* FaceFor(const Font& font, int pixelSize);
  /// The glyph of codepoint, rendered and kept now if need be.
  const Glyph& GlyphOf(Face& face, const Font& font, char32_t codepoint);
  const Glyph* FindGlyph(const Face& face, char32_t codepoint) const;
  /// Calls visit(glyph, penX) for each character of text, penX the whole pixel
  /// the pen is at (from the pen's start). Every glyph must be held.
  template <class Visit>
  void ForEachPlaced(const Face& face, const Font& font, std::string_view text, Visit&& visit) const;
  /// Makes sure every glyph of text is held (dropping them all first when they
  /// would not fit) and lays it out; the face is null for a font that failed.
  Extent Prepare(const Font& font, int pixelSize, std::string_view text, const Face*& face);
  /// A place on a page for a width x height glyph.
  Shelf& PlaceFor(int width, int height);

  GlyphCacheOptions options_;
  std::vector<Face> faces_;
  std::vector<TexturePtr> pages_;
  std::vector<Shelf> shelves_;
  std::size_t held_ = 0;
  std::uint64_t renders_ = 0;
};

}  // namespace engine
