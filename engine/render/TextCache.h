#pragma once
// TextCache: rendered strings kept with everything drawing them needs, so text
// is neither rasterised, measured nor split into lines again while it stays on
// screen. An entry is keyed by (font, pixel size, text, colour, run or block) —
// the colour's red, green and blue; alpha is applied when drawing, so fading text
// reuses its entry. An entry holds the text's lines, each with its width (the
// font's advance) and its texture, and the size of the whole. Entries not used
// for maxIdleFrames frames are dropped at EndFrame, and when more than capacity
// are held the least recently used goes first.
//
// It also measures and draws text for the UI through any RenderBackend:
//  - runs: one line of one font, size and colour, placed by its top-left corner.
//    Rich text draws coloured runs one after another (DrawRun returns the
//    advance to the next run; MeasureRun gives the same width).
//  - blocks: Draw/Measure split the text at '\n' into lines LineSkip apart and
//    place the block by an anchor point and alignment. No wrapping. A text
//    without '\n' is one entry whether it is drawn as a run or as a block.
// Positions are logical screen pixels (y down), rounded to whole pixels so text
// stays crisp.
//
// Heap use: a cache miss rasterises, measures and allocates; a hit (drawing or
// measuring text already held) makes no heap call at all. A text that changes
// every few frames would miss every time: such texts (the readouts) are put
// together glyph by glyph from Glyphs() instead, which makes no heap call once
// their glyphs are held (see GlyphCache).
//
// Graphics owns the game's cache and calls EndFrame after each frame; a cache
// of one's own (tests, tools) needs the same. Main thread only.

#include "engine/math/Vector.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Where a block's anchor x lies: its left edge, middle or right edge (each
/// line is aligned on its own).
enum class TextAlign { Left, Center, Right };
/// Where a block's anchor y lies: its top, middle or bottom.
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextCacheOptions {
  /// Most entries held at once (what bounds the memory).
  std::size_t capacity = 512;
  /// Entries not used for this many frames are dropped: 30 seconds at 60 frames
  /// per second, so a value that cycles (a meter's percentage) or a label that
  /// scrolls out of view and back is not rasterised again each time it returns.
  int maxIdleFrames = 1800;
};

/// One line of a cached text.
struct CachedTextLine {
  /// The line's advance in pixels (Font::Measure).
  int width = 0;
  /// The line rendered (alpha of the colour left out); null for an empty line.
  TexturePtr texture;
};

/// What the cache keeps of one text: its lines and its size (widest line; line
/// count x LineSkip, the last line counting its LineHeight instead).
struct CachedText {
  TextSize size;
  std::vector<CachedTextLine> lines;
};

class TextCache {
 public:
  explicit TextCache(TextCacheOptions options = {}, GlyphCacheOptions glyphOptions = {});

  // -- Runs (one line) --------------------------------------------------------------
  /// Width and height of one run (see Font::Measure).
  TextSize MeasureRun(const Font& font, int pixelSize, std::string_view text) const;
  /// Draws one run with its top-left corner at topLeft; returns its width in
  /// pixels (where the next run starts). Nothing is drawn for empty text or a font
  /// that failed (the width is then 0).
  float DrawRun(RenderBackend& backend, const Font& font, int pixelSize, std::string_view text, Vector2 topLeft,
                Color color);

  // -- Blocks (lines split at '\n') ------------------------------------------------
  /// The widest line's width, and line count x LineSkip (the last line counts its
  /// LineHeight instead). Taken from the cache when the text is held.
  TextSize Measure(const Font& font, int pixelSize, std::string_view text) const;
  /// Draws text with the anchor point at position, aligned as asked.
  void Draw(RenderBackend& backend, const Font& font, int pixelSize, std::string_view text, Vector2 position,
            Color color, TextAlign align = TextAlign::Left,
            TextVerticalAlign verticalAlign = TextVerticalAlign::Top);

  // -- Cache ------------------------------------------------------------------------------
  /// The entry of text as one run (one line, '\n' not special), made now or taken
  /// from the cache. For empty text or a failed font: no lines, and the height of
  /// an empty line (0 for a failed font). The reference holds until the next call
  /// that may add an entry, EndFrame or Clear.
  const CachedText& Run(const Font& font, int pixelSize, std::string_view text, Color color);
  /// The entry of text as a block (split at '\n'); as Run otherwise.
  const CachedText& Block(const Font& font, int pixelSize, std::string_view text, Color color);
  /// The texture of a run, rendered now or taken from the cache (alpha of color is
  /// ignored: it is applied when drawing). Null for empty text or a failed font.
  TexturePtr Get(const Font& font, int pixelSize, std::string_view text, Color color);
  /// Ends a frame: drops entries idle for longer than maxIdleFrames.
  void EndFrame();
  /// Drops every entry and every held glyph.
  void Clear();
  std::size_t Size() const { return entries_.size(); }
  /// How many lines have been rasterised so far (one per line of each cache miss).
  std::uint64_t RenderCount() const { return renders_; }

  // -- Glyph by glyph ---------------------------------------------------------------
  /// The glyphs kept for texts put together glyph by glyph (kept across frames;
  /// EndFrame leaves them).
  GlyphCache& Glyphs() { return glyphs_; }
  const GlyphCache& Glyphs() const { return glyphs_; }

 private:
  /// What a key names, without owning the text (look-ups make no copy).
  struct KeyView {
    std::uint64_t font = 0;
    int pixelSize = 0;
    std::uint32_t rgb = 0;
    bool block = false;  // split at '\n' (only ever set for a text that has one)
    std::string_view text;
    bool operator==(const KeyView&) const = default;
  };
  struct Key {
    std::uint64_t font = 0;
    int pixelSize = 0;
    std::uint32_t rgb = 0;
    bool block = false;
    std::string text;
    KeyView View() const { return {font, pixelSize, rgb, block, text}; }
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& key) const;
    std::size_t operator()(const Key& key) const { return (*this)(key.View()); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView ViewOf(const Key& key) { return key.View(); }
    static KeyView ViewOf(const KeyView& key) { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return ViewOf(a) == ViewOf(b);
    }
  };
  struct Entry {
    Key key;
    CachedText text;
    std::int64_t lastUsedFrame = 0;
  };
  using Order = std::list<Entry>;  // most recently used first

  static KeyView MakeKey(const Font& font, int pixelSize, std::string_view text, Color color, bool block);
  const CachedText& Find(const Font& font, int pixelSize, std::string_view text, Color color, bool block);
  CachedText Make(const Font& font, int pixelSize, std::string_view text, Color color, bool block);
  const CachedText& Empty(const Font& font, int pixelSize);
  void EvictTo(std::size_t count);

  TextCacheOptions options_;
  Order entries_;
  std::unordered_map<Key, Order::iterator, KeyHash, KeyEqual> index_;
  CachedText empty_;  // what Run and Block give for empty text or a failed font
  GlyphCache glyphs_;
  std::int64_t frame_ = 0;
  std::uint64_t renders_ = 0;
};

}  // namespace engine
