/*
 * Moves pictures between PNG files and textures. Loading checks the file type, the signature and
 * the claimed size before any pixels are decoded, then converts to RGBA and copies row by row into
 * a new texture. Saving a texture wraps its pixels in a surface and hands that to the surface
 * overload, which does the writing for both. Failures go through Fail, which fills the optional
 * message and passes back the result to return, while the smart pointers release whatever was
 * open.
 */
#include "engine/image/PngFile.h"

#include "engine/file/PrivateFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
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

TexturePtr LoadPng(const std::filesystem::path& path, std::string* error, int maxSide) {
  const std::string name = Utf8(path);
  std::error_code ec;
  // This overload reports through the error code instead of throwing; a failed lookup ends in one
  // of the two refusals below.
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
  // The signature (8 bytes) is followed by the IHDR chunk: length, "IHDR", then the
  // width and height as big-endian 32-bit numbers.
  std::uint8_t header[24] = {};
  // The 24 bytes are the signature at 0..7, the chunk length at 8..11, the name at 12..15, the
  // width at 16..19 and the height at 20..23. A shorter file fails the read.
  if (SDL_RWread(rw.get(), header, 1, sizeof header) != sizeof header || std::memcmp(header + 12, "IHDR", 4) != 0) {
    return Fail<TexturePtr>(error, nullptr, fmt::format("{0}: cannot read PNG: no image header", name));
  }
  const auto bigEndian = [](const std::uint8_t* bytes) {
    // Bytes 0, 0, 2, 0 give 512. Widening each byte to 32 unsigned bits before the shift keeps a
    // high first byte from overflowing a signed int.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
  };
  const std::uint32_t width = bigEndian(header + 16);
  const std::uint32_t height = bigEndian(header + 20);
  // Without the floor of 1, a maxSide of -1 would turn into 4294967295 and switch the limit off.
  const auto limit = static_cast<std::uint32_t>(std::max(maxSide, 1));
  if (width > limit || height > limit) {
    return Fail<TexturePtr>(error, nullptr,
                            fmt::format("{0}: the picture is {1}x{2} px, larger than the limit of {3}x{3}", name, width,
                                        height, limit));
  }
  // The header read moved the stream 24 bytes on, and the decoder must start at the signature.
  if (SDL_RWseek(rw.get(), 0, RW_SEEK_SET) != 0) {
    return Fail<TexturePtr>(error, nullptr, fmt::format("{0}: cannot read PNG: {1}", name, SDL_GetError()));
  }
  // The 0 tells SDL_image not to close the stream, which rw still owns and closes itself.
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
    // Rows are copied one at a time because the surface's pitch may include padding, while the
    // texture is packed. At width 3 a row is 12 bytes, and row 2 lands at pixel 6 whatever the
    // pitch is.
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
  // The surface borrows the texture's pixels rather than copying them, so it must not outlive the
  // texture. The pitch is in bytes: 400 for a width of 100.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, texture.Width(), texture.Height(), 32,
                                                        texture.Width() * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return Fail(error, false, fmt::format("{0}: cannot wrap pixels: {1}", name, SDL_GetError()));
  return SavePng(surface.get(), path, error);
}

bool SavePng(SDL_Surface* surface, const std::filesystem::path& path, std::string* error) {
  const std::string name = Utf8(path);
  if (surface == nullptr) return Fail(error, false, fmt::format("{0}: nothing to save", name));
  std::string openError;
  PrivateFile file = OpenPrivateFile(path, &openError);
  if (!file) return Fail(error, false, fmt::format("{0}: cannot write PNG: {1}", name, openError));
  // SDL_FALSE leaves the stream with file, so closing rw does not close it a second time.
  RwPtr rw(SDL_RWFromFP(file.get(), SDL_FALSE));
  if (!rw) return Fail(error, false, fmt::format("{0}: cannot write PNG: {1}", name, SDL_GetError()));
  const bool encoded = IMG_SavePNG_RW(surface, rw.get(), 0) == 0;
  // Copied at once, since later SDL calls may overwrite the error text.
  const std::string encodeError = encoded ? std::string() : SDL_GetError();
  // The wrapper has to go while the stream beneath it is still open.
  rw.reset();
  // Closed even after a failed encode, so the file is no longer open when it is removed. Buffered
  // bytes may reach the disk only here, which is why success needs both flags.
  const bool closed = ClosePrivateFile(std::move(file), path, &openError);
  if (encoded && closed) return true;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);  // half a picture is no use to anyone
  // When both steps failed, the encoder's message is the one reported, as the earlier cause.
  return Fail(error, false, fmt::format("{0}: cannot write PNG: {1}", name, encoded ? openError : encodeError));
}

}  // namespace engine
