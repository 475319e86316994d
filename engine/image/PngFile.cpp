#include "engine/image/PngFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fmt/format.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RwDeleter {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwDeleter>;

/// SDL takes file names as UTF-8.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

/// Fills *error and returns `result`, so failures read as one line.
template <class T>
T Fail(std::string* error, T result, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return result;
}

}  // namespace

TexturePtr LoadPng(const std::filesystem::path& path, std::string* error) {
  const std::string name = Utf8(path);
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return Fail<TexturePtr>(error, nullptr, fmt::format("{0}: no such file", name));
  if (!std::filesystem::is_regular_file(status)) {
    return Fail<TexturePtr>(error, nullptr, fmt::format("{0}: not a file", name));
  }
  RwPtr rw(SDL_RWFromFile(name.c_str(), "rb"));
  if (!rw) return Fail<TexturePtr>(error, nullptr, fmt::format("{0}: cannot open: {1}", name, SDL_GetError()));
  // IMG_isPNG looks at the signature and rewinds, so other formats SDL_image
  // would happily read (or guess at) are refused here.
  if (IMG_isPNG(rw.get()) == 0) {
    return Fail<TexturePtr>(error, nullptr, fmt::format("{0}: not a PNG file", name));
  }
  SurfacePtr loaded(IMG_LoadTyped_RW(rw.get(), 0, "PNG"));
  if (!loaded) return Fail<TexturePtr>(error, nullptr, fmt::format("{0}: cannot read PNG: {1}", name, SDL_GetError()));
  // RGBA32 is the format whose bytes in memory are r, g, b, a on every platform.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba)
    return Fail<TexturePtr>(error, nullptr, fmt::format("{0}: cannot convert pixels: {1}", name, SDL_GetError()));

  auto texture = std::make_shared<Texture>(Utf8(path.stem()), rgba->w, rgba->h);
  if (SDL_LockSurface(rgba.get()) != 0) {
    return Fail<TexturePtr>(error, nullptr, fmt::format("{0}: cannot read pixels: {1}", name, SDL_GetError()));
  }
  std::span<Rgba> pixels = texture->MutablePixels();
  const auto rowBytes = static_cast<std::size_t>(rgba->w) * sizeof(Rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w), row, rowBytes);
  }
  SDL_UnlockSurface(rgba.get());
  return texture;
}

bool SavePng(const Texture& texture, const std::filesystem::path& path, std::string* error) {
  const std::string name = Utf8(path);
  if (texture.Width() <= 0 || texture.Height() <= 0) {
    return Fail(error, false, fmt::format("{0}: cannot save the empty texture '{1}'", name, texture.Name()));
  }
  static_assert(sizeof(Rgba) == 4, "pixels are handed to SDL as packed RGBA32");
  // SDL wants a mutable pointer; IMG_SavePNG only reads through it.
  void* pixels = const_cast<Rgba*>(texture.Pixels().data());
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, texture.Width(), texture.Height(), 32,
                                                        texture.Width() * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return Fail(error, false, fmt::format("{0}: cannot wrap pixels: {1}", name, SDL_GetError()));
  if (IMG_SavePNG(surface.get(), name.c_str()) != 0) {
    return Fail(error, false, fmt::format("{0}: cannot write PNG: {1}", name, SDL_GetError()));
  }
  return true;
}

}  // namespace engine
