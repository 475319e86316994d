#include "engine/render/Font.h"

#include "engine/file/ContentFile.h"
#include "engine/log/Log.h"
#include "engine/render/SdlHandles.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

namespace {

std::uint64_t NextFontId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

constexpr int kProbeSize = 16;
constexpr int kLargestSize = 512;

}  // namespace

Font::TtfLease::TtfLease() : ok(TTF_Init() == 0) {}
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
  const int size = std::clamp(pixelSize, 1, kLargestSize);
  auto found = sizes_.find(size);
  if (found != sizes_.end()) return found->second.get();
  // The RWops only points into bytes_; SDL2_ttf closes it with the font.
  TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1, size);
  if (font == nullptr) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return sizes_.emplace(size, std::unique_ptr<_TTF_Font, FontCloser>(font)).first->second.get();
}

TextSize Font::Measure(std::string_view text, int pixelSize) const {
  TTF_Font* font = AtSize(pixelSize);
  if (font == nullptr) return {};
  TextSize size{0, TTF_FontHeight(font)};
  if (text.empty()) return size;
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
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w),
                static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
  }
  return texture;
}

}  // namespace engine
