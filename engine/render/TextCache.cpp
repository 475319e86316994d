#include "engine/render/TextCache.h"

#include "engine/render/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {

namespace {

std::uint32_t PackRgb(Color color) {
  return (static_cast<std::uint32_t>(ToByte(color.r)) << 16) | (static_cast<std::uint32_t>(ToByte(color.g)) << 8) |
         static_cast<std::uint32_t>(ToByte(color.b));
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<std::string>{}(key.text);
  const auto mix = [&hash](std::uint64_t value) {
    hash ^= std::hash<std::uint64_t>{}(value) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  };
  mix(key.font);
  mix(static_cast<std::uint64_t>(key.pixelSize));
  mix(key.rgb);
  return hash;
}

TextCache::TextCache(TextCacheOptions options) : options_(options) {
  options_.capacity = std::max<std::size_t>(options_.capacity, 1);
}

TexturePtr TextCache::Get(const Font& font, int pixelSize, std::string_view text, Color color) {
  if (text.empty() || !font.IsLoaded()) return nullptr;
  Key key{font.Id(), pixelSize, PackRgb(color), std::string(text)};
  if (auto found = index_.find(key); found != index_.end()) {
    entries_.splice(entries_.begin(), entries_, found->second);
    found->second->lastUsedFrame = frame_;
    return found->second->texture;
  }
  const Color opaque{color.r, color.g, color.b, 1.0f};
  TexturePtr texture = font.Render(text, pixelSize, opaque);
  ++renders_;
  if (!texture) return nullptr;
  entries_.push_front(Entry{key, texture, frame_});
  index_.emplace(std::move(key), entries_.begin());
  EvictTo(options_.capacity);
  return texture;
}

void TextCache::EvictTo(std::size_t count) {
  while (entries_.size() > count) {
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
}

void TextCache::EndFrame() {
  ++frame_;
  while (!entries_.empty() && frame_ - entries_.back().lastUsedFrame > options_.maxIdleFrames) {
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
}

void TextCache::Clear() {
  index_.clear();
  entries_.clear();
}

TextSize TextCache::MeasureRun(const Font& font, int pixelSize, std::string_view text) const {
  return font.Measure(text, pixelSize);
}

float TextCache::DrawRun(RenderBackend& backend, const Font& font, int pixelSize, std::string_view text,
                         Vector2 topLeft, Color color) {
  TexturePtr texture = Get(font, pixelSize, text, color);
  if (!texture) return 0.0f;
  TextureDraw draw;
  draw.destination = {std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(texture->Width()),
                      static_cast<float>(texture->Height())};
  draw.color = {1.0f, 1.0f, 1.0f, color.a};
  backend.DrawTexture(texture, draw);
  return static_cast<float>(font.Measure(text, pixelSize).width);
}

TextSize TextCache::Measure(const Font& font, int pixelSize, std::string_view text) const {
  if (!font.IsLoaded()) return {};
  const std::vector<std::string_view> lines = SplitLines(text);
  TextSize size;
  for (std::string_view line : lines) size.width = std::max(size.width, font.Measure(line, pixelSize).width);
  size.height = static_cast<int>(lines.size() - 1) * font.LineSkip(pixelSize) + font.LineHeight(pixelSize);
  return size;
}

void TextCache::Draw(RenderBackend& backend, const Font& font, int pixelSize, std::string_view text,
                     Vector2 position, Color color, TextAlign align, TextVerticalAlign verticalAlign) {
  if (!font.IsLoaded() || text.empty()) return;
  const TextSize block = Measure(font, pixelSize, text);
  float top = position.y;
  if (verticalAlign == TextVerticalAlign::Middle) top -= static_cast<float>(block.height) * 0.5f;
  if (verticalAlign == TextVerticalAlign::Bottom) top -= static_cast<float>(block.height);
  const float skip = static_cast<float>(font.LineSkip(pixelSize));
  for (std::string_view line : SplitLines(text)) {
    const float width = static_cast<float>(font.Measure(line, pixelSize).width);
    float left = position.x;
    if (align == TextAlign::Center) left -= width * 0.5f;
    if (align == TextAlign::Right) left -= width;
    DrawRun(backend, font, pixelSize, line, {left, top}, color);
    top += skip;
  }
}

}  // namespace engine
