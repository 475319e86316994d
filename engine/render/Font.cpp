/*
 * Reads a font file into memory once and serves text sizes, rendered lines and glyph metrics from
 * it. Measuring and rendering go through AtSize, which opens a size on first use and keeps it in
 * sizes_; its null becomes a zero size, empty metrics or a null texture in the callers. The
 * constructor takes the same route: it reads the bytes, then opens one probe size to learn whether
 * they are a usable font. Open sizes keep pointing into bytes_, which must stay unchanged while
 * they exist.
 */
#include "engine/render/Font.h"

#include "engine/file/ContentFile.h"
#include "engine/log/Log.h"
#include "engine/render/SdlHandles.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Counts up from 1, so the id of a destroyed font is not handed out again; the atomic keeps ids
// distinct even when fonts are made on several threads.
std::uint64_t NextFontId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

constexpr int kProbeSize = 16;
constexpr int kLargestSize = 512;

/// codepoint in UTF-8 (U+FFFD for one past Unicode's range).
void AppendUtf8(std::string& out, char32_t codepoint) {
  if (codepoint > 0x10FFFF) codepoint = 0xFFFD;
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    out += static_cast<char>(0xC0 | (codepoint >> 6));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+20AC becomes 0xE2 0x82 0xAC.
    out += static_cast<char>(0xE0 | (codepoint >> 12));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codepoint >> 18));
    out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  }
}

/// The width SDL2_ttf gives count copies of one character.
int CopiesWidth(TTF_Font* font, const std::string& character, int count) {
  std::string copies;
  copies.reserve(character.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) copies += character;
  int width = 0;
  int height = 0;
  return TTF_SizeUTF8(font, copies.c_str(), &width, &height) == 0 ? width : 0;
}

}  // namespace

Font::TtfLease::TtfLease() : ok(TTF_Init() == 0) {}
// SDL2_ttf counts its TTF_Init calls, so only a lease whose start succeeded gives one back; an
// extra quit would take the library from another font.
Font::TtfLease::~TtfLease() {
  if (ok) TTF_Quit();
}

void Font::FontCloser::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }

Font::Font(std::filesystem::path path) : path_(std::move(path)), id_(NextFontId()) {
  if (!ttf_.ok) {
    error_ = fmt::format("Font: cannot open '{0}': SDL2_ttf did not start ({1})", path_.string(), TTF_GetError());
  } else {
    std::string readError;
    if (!ReadContentFile(path_, kMaxFileBytes, bytes_, readError)) {
      error_ = fmt::format("Font: cannot open '{0}': {1}", path_.string(), readError);
    } else {
      loaded_ = true;  // AtSize needs it; cleared again if the file does not open
      if (AtSize(kProbeSize) == nullptr) {
        loaded_ = false;
        error_ = fmt::format("Font: cannot open '{0}': {1}", path_.string(), TTF_GetError());
      }
    }
  }
  if (!loaded_) log::Error(error_);
}

Font::~Font() { sizes_.clear(); }

_TTF_Font* Font::AtSize(int pixelSize) const {
  if (!loaded_) return nullptr;
  // Clamping comes before the lookup, so requests for 600 and 700 share the one entry at 512, and
  // 0 or less opens size 1.
  const int size = std::clamp(pixelSize, 1, kLargestSize);
  auto found = sizes_.find(size);
  if (found != sizes_.end()) return found->second.get();
  // The RWops only points into bytes_; SDL2_ttf closes it with the font.
  TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1, size);
  // A failure is not stored in sizes_: the next request for this size tries to open it again.
  if (font == nullptr) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return sizes_.emplace(size, std::unique_ptr<_TTF_Font, FontCloser>(font)).first->second.get();
}

TextSize Font::Measure(std::string_view text, int pixelSize) const {
  TTF_Font* font = AtSize(pixelSize);
  if (font == nullptr) return {};
  TextSize size{0, TTF_FontHeight(font)};
  if (text.empty()) return size;
  // A string_view need not end in a null character, which SDL2_ttf's C string call relies on,
  // hence the copy. If sizing fails, the width stays 0 and the height is still the font's.
  const std::string line(text);
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font, line.c_str(), &width, &height) == 0) size.width = width;
  return size;
}

int Font::LineHeight(int pixelSize) const {
  TTF_Font* font = AtSize(pixelSize);
  return font != nullptr ? TTF_FontHeight(font) : 0;
}

int Font::LineSkip(int pixelSize) const {
  TTF_Font* font = AtSize(pixelSize);
  return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

int Font::Ascent(int pixelSize) const {
  TTF_Font* font = AtSize(pixelSize);
  return font != nullptr ? TTF_FontAscent(font) : 0;
}

TexturePtr Font::Render(std::string_view text, int pixelSize, Color color) const {
  TTF_Font* font = AtSize(pixelSize);
  if (font == nullptr || text.empty()) return nullptr;
  const std::string line(text);
  const auto channel = [](float value) {
    // Adding 0.5 rounds to the nearest step where the cast alone would cut down: 0.5 gives 127.5 +
    // 0.5 = 128. The clamp keeps the result within 0..255.
    return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  const SDL_Color fg{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  sdl::SurfacePtr rendered(TTF_RenderUTF8_Blended(font, line.c_str(), fg));
  if (!rendered) return nullptr;
  sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return nullptr;

  auto texture = std::make_shared<Texture>("text:" + line, rgba->w, rgba->h);
  std::span<Rgba> pixels = texture->MutablePixels();
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * sizeof(Rgba);
  // Copied row by row because the surface's pitch may be wider than its pixels, while the
  // texture's rows are packed with no gap.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w),
                static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
  }
  return texture;
}

GlyphMetrics Font::Glyph(char32_t codepoint, int pixelSize) const {
  TTF_Font* font = AtSize(pixelSize);
  if (font == nullptr) return {};
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY, &advance) != 0) return {};
  GlyphMetrics metrics{true, advance * 64, minX, std::max(minX, maxX)};
  std::string character;
  AppendUtf8(character, codepoint);
  // The difference in whole pixels over 64 copies is the advance in 1/64 pixel. With widths of
  // 1101 and 550 it is 551, about 8.6 pixels; against a rounded advance of 9 pixels (576) it is 25
  // off, within the one pixel allowed below, so 551 is kept.
  const int measured = CopiesWidth(font, character, 128) - CopiesWidth(font, character, 64);
  // Repeated, a character may shape into something else (a ligature): then the
  // rounded advance is the nearer guess.
  if (std::abs(measured - metrics.advance64) <= 64) metrics.advance64 = measured;
  return metrics;
}

TexturePtr Font::RenderGlyph(char32_t codepoint, int pixelSize, Color color) const {
  std::string character;
  AppendUtf8(character, codepoint);
  return Render(character, pixelSize, color);
}

bool Font::KernsPairs() {
  int major = 0;
  int minor = 0;
  int patch = 0;
  TTF_GetHarfBuzzVersion(&major, &minor, &patch);
  return major == 0 && minor == 0 && patch == 0;
}

int Font::Kerning64(char32_t previous, char32_t next, int pixelSize) const {
  // Asked once per run, since the linked SDL2_ttf does not change; a version of all zeros means it
  // has no HarfBuzz.
  static const bool kerns = KernsPairs();
  if (!kerns) return 0;
  TTF_Font* font = AtSize(pixelSize);
  if (font == nullptr) return 0;
  return TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(previous), static_cast<Uint32>(next)) * 64;
}

}  // namespace engine
