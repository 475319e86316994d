#pragma once
// PixelCanvas: the little drawing surface the generated art is painted on. Whole
// pixels only (no anti-aliasing), so the result is crisp pixel art: rectangles,
// lines, circles, ellipses, polygons, ordered dithering, outlines, blits and
// nearest-neighbour upscaling. Finished canvases become engine textures.
//
// In wrapping mode every coordinate is taken modulo the canvas size, so a shape
// that runs off one edge comes back on the other: that is how tiling textures
// (ground, block faces, zone patterns) get seamless edges by construction.

#include "engine/render/Texture.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Content {

/// A point on a canvas, in whole pixels, y downwards.
struct Point {
  int x = 0, y = 0;
};

class PixelCanvas {
 public:
  /// A canvas of the given size, all clear.
  PixelCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  /// When on, coordinates wrap around the edges (for tiling textures).
  void SetWrapping(bool wrapping) { wrapping_ = wrapping; }
  bool Wrapping() const { return wrapping_; }

  /// Pixel at (x, y); outside the canvas (without wrapping) reads clear.
  engine::Rgba Get(int x, int y) const;
  /// Replaces a pixel; writes outside the canvas are ignored.
  void Set(int x, int y, engine::Rgba color);
  /// Paints a pixel over what is there ("source over" alpha blending).
  void Blend(int x, int y, engine::Rgba color);
  /// True when the pixel is not fully clear.
  bool Opaque(int x, int y) const { return Get(x, y).a != 0; }

  void Fill(engine::Rgba color);
  /// Replaces a rectangle (top-left x, y).
  void FillRect(int x, int y, int width, int height, engine::Rgba color);
  /// Paints a rectangle over what is there.
  void BlendRect(int x, int y, int width, int height, engine::Rgba color);
  /// One-pixel rectangle outline.
  void DrawRect(int x, int y, int width, int height, engine::Rgba color);
  /// A one-pixel line, both ends included (Bresenham).
  void Line(int x0, int y0, int x1, int y1, engine::Rgba color);
  /// A filled circle; the centre may lie on a pixel corner (x.5) for even sizes.
  void FillCircle(float cx, float cy, float radius, engine::Rgba color);
  /// A ring from radius - thickness to radius.
  void Ring(float cx, float cy, float radius, float thickness, engine::Rgba color);
  /// A filled axis-aligned ellipse.
  void FillEllipse(float cx, float cy, float rx, float ry, engine::Rgba color);
  /// A filled polygon (pixel centres inside the outline are painted, even-odd rule).
  void FillPolygon(std::span<const Point> points, engine::Rgba color);
  /// Paints `color` wherever the 4x4 ordered dither threshold is below `density`
  /// (0: nothing, 1: everything) inside the rectangle.
  void DitherRect(int x, int y, int width, int height, engine::Rgba color, float density);
  /// Paints the clear pixels next to painted ones (4-neighbours, or 8 with diagonals).
  void Outline(engine::Rgba color, bool diagonals = false);
  /// Paints another canvas over this one with its top left at (x, y).
  void Draw(const PixelCanvas& source, int x, int y);
  /// Calls `shade(x, y, pixel)` for every pixel so it can be changed in place.
  void Apply(const std::function<void(int, int, engine::Rgba&)>& shade);
  /// Paints every pixel for which `inside(x, y)` holds with `color(x, y)`.
  void Paint(const std::function<bool(int, int)>& inside, const std::function<engine::Rgba(int, int)>& color);

  /// A canvas drawn from rows of characters (all rows as wide as the first);
  /// colorOf(c, x, y) gives each character's colour, clear for '.'.
  static PixelCanvas FromMap(std::span<const std::string_view> rows,
                             const std::function<engine::Rgba(char, int, int)>& colorOf);

  /// A copy with every pixel repeated factor x factor times.
  PixelCanvas Scaled(int factor) const;
  /// A copy of a region (clipped to the canvas).
  PixelCanvas Crop(int x, int y, int width, int height) const;
  /// A copy mirrored left to right.
  PixelCanvas MirroredX() const;

  /// True when the ordered-dither threshold at (x, y) is below density.
  static bool DitherOn(int x, int y, float density);
  /// The ordered-dither threshold at (x, y), in (0, 1); repeats every 4 pixels.
  static float DitherThreshold(int x, int y);

  /// A new texture with these pixels.
  engine::TexturePtr ToTexture(std::string name) const;
  std::span<const engine::Rgba> Pixels() const { return pixels_; }

 private:
  /// Index of (x, y) after wrapping, or -1 when outside.
  int IndexOf(int x, int y) const;

  int width_;
  int height_;
  bool wrapping_ = false;
  std::vector<engine::Rgba> pixels_;
};

}  // namespace Corvane::Content
