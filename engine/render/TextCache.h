#pragma once
// TextCache: rendered strings kept as textures so text is not rasterised every
// frame. An entry is keyed by (font, pixel size, text, colour) — the colour's
// red, green and blue; alpha is applied when drawing, so fading text reuses its
// entry. Entries not used for maxIdleFrames frames are dropped at EndFrame, and
// when more than capacity are held the least recently used goes first.
//
// It also measures and draws text for the UI through any RenderBackend:
//  - runs: one line of one font, size and colour, placed by its top-left corner.
//    Rich text draws coloured runs one after another (DrawRun returns the
//    advance to the next run; MeasureRun gives the same width).
//  - blocks: Draw/Measure split the text at '\n' into lines LineSkip apart and
//    place the block by an anchor point and alignment. No wrapping.
// Positions are logical screen pixels (y down), rounded to whole pixels so text
// stays crisp.
//
// Graphics owns the game's cache and calls EndFrame after each frame; a cache
// of one's own (tests, tools) needs the same. Main thread only.

#include "engine/math/Vector.h"
#include "engine/render/Font.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// Where a block's anchor x lies: its left edge, middle or right edge (each
/// line is aligned on its own).
enum class TextAlign { Left, Center, Right };
/// Where a block's anchor y lies: its top, middle or bottom.
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextCacheOptions {
  /// Most entries held at once.
  std::size_t capacity = 512;
  /// Entries not used for this many frames are dropped.
  int maxIdleFrames = 300;
};

class TextCache {
 public:
  explicit TextCache(TextCacheOptions options = {});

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
  /// LineHeight instead).
  TextSize Measure(const Font& font, int pixelSize, std::string_view text) const;
  /// Draws text with the anchor point at position, aligned as asked.
  void Draw(RenderBackend& backend, const Font& font, int pixelSize, std::string_view text, Vector2 position,
            Color color, TextAlign align = TextAlign::Left,
            TextVerticalAlign verticalAlign = TextVerticalAlign::Top);

  // -- Cache ------------------------------------------------------------------------------
  /// The texture of a run, rendered now or taken from the cache (alpha of color is
  /// ignored: it is applied when drawing). Null for empty text or a failed font.
  TexturePtr Get(const Font& font, int pixelSize, std::string_view text, Color color);
  /// Ends a frame: drops entries idle for longer than maxIdleFrames.
  void EndFrame();
  void Clear();
  std::size_t Size() const { return entries_.size(); }
  /// How many strings have been rasterised so far (cache misses).
  std::uint64_t RenderCount() const { return renders_; }

 private:
  struct Key {
    std::uint64_t font = 0;
    int pixelSize = 0;
    std::uint32_t rgb = 0;
    std::string text;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    Key key;
    TexturePtr texture;
    std::int64_t lastUsedFrame = 0;
  };
  using Order = std::list<Entry>;  // most recently used first

  void EvictTo(std::size_t count);

  TextCacheOptions options_;
  Order entries_;
  std::unordered_map<Key, Order::iterator, KeyHash> index_;
  std::int64_t frame_ = 0;
  std::uint64_t renders_ = 0;
};

}  // namespace engine
