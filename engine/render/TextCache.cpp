/*
 * Turns text into textures and keeps them in a list ordered by last use, with a hash index
 * pointing at the list's nodes. Run, Block, Get, DrawRun and Draw all reach Find, which moves a
 * hit to the front or has Make build a new entry there. EvictTo and EndFrame both drop entries
 * from the back. Measure only reads the list, so measuring a text does not keep its entry alive.
 */
#include "engine/render/TextCache.h"

#include "engine/render/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

// Colours whose channels give the same bytes share an entry. Bytes 255, 128 and 0 pack to
// 0xFF8000.
std::uint32_t PackRgb(Color color) {
  return (static_cast<std::uint32_t>(ToByte(color.r)) << 16) | (static_cast<std::uint32_t>(ToByte(color.g)) << 8) |
         static_cast<std::uint32_t>(ToByte(color.b));
}

/// Calls visit(line) for each line of text split at '\n' (an empty text is one empty line).
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  // A trailing break yields a last empty line: "a\n" is visited as "a" and then "".
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      visit(text.substr(start));
      return;
    }
    visit(text.substr(start, end - start));
    start = end + 1;
  }
}

/// Height of a block of lineCount lines.
int BlockHeight(const Font& font, int pixelSize, std::size_t lineCount) {
  // lineCount must be at least 1. With a skip of 20 and a line height of 18, three lines take 2 *
  // 20 + 18 = 58 pixels.
  return static_cast<int>(lineCount - 1) * font.LineSkip(pixelSize) + font.LineHeight(pixelSize);
}

}  // namespace

// A stored Key is hashed through its view, so both forms of a key give the same value; look-ups by
// KeyView depend on that.
std::size_t TextCache::KeyHash::operator()(const KeyView& key) const {
  std::size_t hash = std::hash<std::string_view>{}(key.text);
  const auto mix = [&hash](std::uint64_t value) {
    hash ^= std::hash<std::uint64_t>{}(value) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  };
  mix(key.font);
  mix(static_cast<std::uint64_t>(key.pixelSize));
  mix(key.rgb);
  mix(key.block ? 1 : 0);
  return hash;
}

TextCache::TextCache(TextCacheOptions options, GlyphCacheOptions glyphOptions)
    : options_(options), glyphs_(glyphOptions) {
  // At least one entry must fit: Find adds an entry, evicts down to the capacity and then returns
  // the front one, which a capacity of 0 would have removed.
  options_.capacity = std::max<std::size_t>(options_.capacity, 1);
}

TextCache::KeyView TextCache::MakeKey(const Font& font, int pixelSize, std::string_view text, Color color,
                                      bool block) {
  // A text without a line break is the same entry as a run and as a block.
  return {font.Id(), pixelSize, PackRgb(color), block && text.find('\n') != std::string_view::npos, text};
}

const CachedText& TextCache::Empty(const Font& font, int pixelSize) {
  // One shared object serves every such call, so a reference from an earlier call shows the latest
  // font's height.
  empty_.lines.clear();
  empty_.size = {0, font.LineHeight(pixelSize)};
  return empty_;
}

CachedText TextCache::Make(const Font& font, int pixelSize, std::string_view text, Color color, bool block) {
  // The key holds no alpha, so the texture must not depend on it; the draw calls pass it on
  // instead.
  const Color opaque{color.r, color.g, color.b, 1.0f};
  CachedText made;
  const auto addLine = [&](std::string_view line) {
    CachedTextLine& added = made.lines.emplace_back();
    // An empty line keeps its place, with width 0 and no texture, so that Draw still steps down
    // past it.
    if (line.empty()) return;
    added.width = font.Measure(line, pixelSize).width;
    added.texture = font.Render(line, pixelSize, opaque);
    ++renders_;
    made.size.width = std::max(made.size.width, added.width);
  };
  if (block) {
    ForEachLine(text, addLine);
  } else {
    addLine(text);
  }
  made.size.height = BlockHeight(font, pixelSize, made.lines.size());
  return made;
}

const CachedText& TextCache::Find(const Font& font, int pixelSize, std::string_view text, Color color, bool block) {
  if (text.empty() || !font.IsLoaded()) return Empty(font, pixelSize);
  const KeyView key = MakeKey(font, pixelSize, text, color, block);
  if (auto found = index_.find(key); found != index_.end()) {
    // splice relinks the node without moving it in memory, so the iterator held by the index stays
    // valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    found->second->lastUsedFrame = frame_;
    return found->second->text;
  }
  // The key so far only views the caller's string, so the entry takes its own copy. Make gets
  // key.block rather than block, so the lines match the key.
  Entry entry{Key{key.font, key.pixelSize, key.rgb, key.block, std::string(key.text)},
              Make(font, pixelSize, text, color, key.block), frame_};
  entries_.push_front(std::move(entry));
  index_.emplace(entries_.front().key, entries_.begin());
  EvictTo(options_.capacity);
  return entries_.front().text;
}

const CachedText& TextCache::Run(const Font& font, int pixelSize, std::string_view text, Color color) {
  return Find(font, pixelSize, text, color, false);
}

const CachedText& TextCache::Block(const Font& font, int pixelSize, std::string_view text, Color color) {
  return Find(font, pixelSize, text, color, true);
}

TexturePtr TextCache::Get(const Font& font, int pixelSize, std::string_view text, Color color) {
  const CachedText& run = Run(font, pixelSize, text, color);
  // The caller shares ownership, so the texture outlives its entry's eviction.
  return run.lines.empty() ? nullptr : run.lines.front().texture;
}

void TextCache::EvictTo(std::size_t count) {
  while (entries_.size() > count) {
    // The index goes first, because the key it is erased by lives in the node that pop_back
    // destroys.
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
}

void TextCache::EndFrame() {
  ++frame_;
  // The back is the entry idle longest, so the loop can stop at the first one recent enough. With
  // maxIdleFrames at 2, an entry last used in frame 10 is dropped when frame_ reaches 13.
  while (!entries_.empty() && frame_ - entries_.back().lastUsedFrame > options_.maxIdleFrames) {
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
}

void TextCache::Clear() {
  index_.clear();
  entries_.clear();
  glyphs_.Clear();
}

TextSize TextCache::MeasureRun(const Font& font, int pixelSize, std::string_view text) const {
  return font.Measure(text, pixelSize);
}

float TextCache::DrawRun(RenderBackend& backend, const Font& font, int pixelSize, std::string_view text,
                         Vector2 topLeft, Color color) {
  const CachedText& run = Run(font, pixelSize, text, color);
  if (run.lines.empty() || !run.lines.front().texture) return 0.0f;
  const CachedTextLine& line = run.lines.front();
  TextureDraw draw;
  // The texture's own size is used, not the advance in line.width, so the picture is not
  // stretched.
  draw.destination = {std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(line.texture->Width()),
                      static_cast<float>(line.texture->Height())};
  draw.color = {1.0f, 1.0f, 1.0f, color.a};
  backend.DrawTexture(line.texture, draw);
  return static_cast<float>(line.width);
}

TextSize TextCache::Measure(const Font& font, int pixelSize, std::string_view text) const {
  if (!font.IsLoaded()) return {};
  if (!text.empty()) {
    // Any colour's entry will do: the size does not depend on it.
    const KeyView key = MakeKey(font, pixelSize, text, Color::White(), true);
    // The index cannot be asked without a colour, so this walks the whole list. The white in the
    // key is never compared.
    for (const Entry& entry : entries_) {
      if (entry.key.font == key.font && entry.key.pixelSize == key.pixelSize && entry.key.block == key.block &&
          entry.key.text == key.text) {
        return entry.text.size;
      }
    }
  }
  TextSize size;
  std::size_t lines = 0;
  ForEachLine(text, [&](std::string_view line) {
    size.width = std::max(size.width, font.Measure(line, pixelSize).width);
    ++lines;
  });
  size.height = BlockHeight(font, pixelSize, lines);
  return size;
}

void TextCache::Draw(RenderBackend& backend, const Font& font, int pixelSize, std::string_view text,
                     Vector2 position, Color color, TextAlign align, TextVerticalAlign verticalAlign) {
  if (!font.IsLoaded() || text.empty()) return;
  const CachedText& block = Block(font, pixelSize, text, color);
  float top = position.y;
  // With a height of 58 and y at 100, the block starts at 71.
  if (verticalAlign == TextVerticalAlign::Middle) top -= static_cast<float>(block.size.height) * 0.5f;
  if (verticalAlign == TextVerticalAlign::Bottom) top -= static_cast<float>(block.size.height);
  const float skip = static_cast<float>(font.LineSkip(pixelSize));
  TextureDraw draw;
  draw.color = {1.0f, 1.0f, 1.0f, color.a};
  for (const CachedTextLine& line : block.lines) {
    if (line.texture) {
      const float width = static_cast<float>(line.width);
      float left = position.x;
      if (align == TextAlign::Center) left -= width * 0.5f;
      if (align == TextAlign::Right) left -= width;
      draw.destination = {std::round(left), std::round(top), static_cast<float>(line.texture->Width()),
                          static_cast<float>(line.texture->Height())};
      backend.DrawTexture(line.texture, draw);
    }
    // Lines without a texture advance too, which keeps blank lines as gaps.
    top += skip;
  }
}

}  // namespace engine
