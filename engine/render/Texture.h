#pragma once
// Texture: an RGBA image in memory (8 bits per channel, row 0 at the top). Made by
// the generated art at start or loaded from a PNG, shared by the sprites cut from
// it (std::shared_ptr). The drawing back end uploads a texture when it first
// draws it and again whenever Version() has changed.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// One pixel, 8 bits per channel.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba&) const = default;
};

enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  Texture(std::string name, int width, int height);

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  /// Pixel at (x, y), x to the right, y downwards; outside the image reads clear.
  Rgba GetPixel(int x, int y) const;
  /// Sets a pixel; writes outside the image are ignored.
  void SetPixel(int x, int y, Rgba color);
  /// Fills the whole image.
  void Fill(Rgba color);
  /// All pixels, row by row from the top.
  std::span<const Rgba> Pixels() const { return pixels_; }
  std::span<Rgba> MutablePixels() {
    ++version_;
    return pixels_;
  }

  /// Bumped by every change; back ends re-upload when it moves.
  std::uint64_t Version() const { return version_; }
  TextureWrap Wrap() const { return wrap_; }
  void SetWrap(TextureWrap wrap) { wrap_ = wrap; }

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
  std::uint64_t version_ = 1;
  TextureWrap wrap_ = TextureWrap::Clamp;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
