/*
 * Keeps a picture as one row-major vector of colours and draws shapes into it. Shapes come down to
 * Set, which replaces a pixel, or Blend, which composites over it; both ask IndexOf for the
 * position, so clipping and wrapping are decided in one place. Fill, Apply, Scaled and ToTexture
 * walk the vector directly, since their positions are in range by construction. Copies made by
 * FromMap, Scaled, Crop and MirroredX start with wrapping off, whatever the source had.
 */
#include "content/art/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Content {
namespace {

// Bayer 4x4 thresholds, (value + 0.5) / 16 so 0 and 1 are exact "none" and "all".
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// C++'s % keeps the sign of v, so negative remainders are shifted up: Wrap(-1, 16) gives -1, then
// 15. The size must not be zero.
int Wrap(int v, int size) {
  const int m = v % size;
  return m < 0 ? m + size : m;
}

}  // namespace

// Negative sizes become an empty canvas. The pixel count is computed from the clamped members, so
// width_ and height_ must stay declared before pixels_.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

int PixelCanvas::IndexOf(int x, int y) const {
  // Must come before the wrapping branch, where a zero size would divide by zero.
  if (width_ == 0 || height_ == 0) return -1;
  if (wrapping_) {
    x = Wrap(x, width_);
    y = Wrap(y, height_);
  } else if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return -1;
  }
  return y * width_ + x;
}

engine::Rgba PixelCanvas::Get(int x, int y) const {
  const int i = IndexOf(x, y);
  return i < 0 ? engine::Rgba{} : pixels_[static_cast<std::size_t>(i)];
}

void PixelCanvas::Set(int x, int y, engine::Rgba color) {
  const int i = IndexOf(x, y);
  if (i >= 0) pixels_[static_cast<std::size_t>(i)] = color;
}

void PixelCanvas::Blend(int x, int y, engine::Rgba color) {
  const int i = IndexOf(x, y);
  if (i < 0 || color.a == 0) return;
  engine::Rgba& dst = pixels_[static_cast<std::size_t>(i)];
  // An opaque colour hides what was there, and a clear pixel has nothing to mix with, so both
  // cases are a plain copy that keeps the new alpha.
  if (color.a == 255 || dst.a == 0) {
    dst = color;
    return;
  }
  // Source over, in integer arithmetic so results are the same everywhere.
  const int sa = color.a;
  // The old pixel counts only as far as the new one lets it through. With alpha 128 over an opaque
  // pixel, da is 127 and oa 255, so 200 over 100 gives 38427 / 255 = 150. As sa is at least 1
  // here, oa is never zero, and it cannot pass 255.
  const int da = dst.a * (255 - sa) / 255;
  const int oa = sa + da;
  auto channel = [&](int s, int d) { return static_cast<std::uint8_t>((s * sa + d * da + oa / 2) / oa); };
  dst = {channel(color.r, dst.r), channel(color.g, dst.g), channel(color.b, dst.b), static_cast<std::uint8_t>(oa)};
}

void PixelCanvas::Fill(engine::Rgba color) { std::fill(pixels_.begin(), pixels_.end(), color); }

void PixelCanvas::FillRect(int x, int y, int width, int height, engine::Rgba color) {
  for (int j = y; j < y + height; ++j) {
    for (int i = x; i < x + width; ++i) Set(i, j, color);
  }
}

// On a wrapping canvas a rectangle larger than the canvas meets some pixels twice, so a
// translucent colour builds up there.
void PixelCanvas::BlendRect(int x, int y, int width, int height, engine::Rgba color) {
  for (int j = y; j < y + height; ++j) {
    for (int i = x; i < x + width; ++i) Blend(i, j, color);
  }
}

void PixelCanvas::DrawRect(int x, int y, int width, int height, engine::Rgba color) {
  if (width <= 0 || height <= 0) return;
  for (int i = x; i < x + width; ++i) {
    Set(i, y, color);
    Set(i, y + height - 1, color);
  }
  // The corners belong to the rows above, so the sides start one pixel in.
  for (int j = y + 1; j < y + height - 1; ++j) {
    Set(x, j, color);
    Set(x + width - 1, j, color);
  }
}

void PixelCanvas::Line(int x0, int y0, int x1, int y1, engine::Rgba color) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Blend(x0, y0, color);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use the error from before this step, so one pass can move in x and y together.
    // From (0, 0) to (3, 1) this paints (0, 0), (1, 0), (2, 1), (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void PixelCanvas::FillEllipse(float cx, float cy, float rx, float ry, engine::Rgba color) {
  if (rx <= 0.0f || ry <= 0.0f) return;
  const int x0 = static_cast<int>(std::floor(cx - rx));
  const int x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry));
  const int y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Tests the pixel's centre, hence the 0.5. A circle at (2, 2) with radius 2 covers 4x4
      // pixels less the corners: (0, 0) gives 1.125, (0, 1) gives 0.625. Whole-number centres give
      // even widths, x.5 centres odd ones.
      const float u = (static_cast<float>(x) + 0.5f - cx) / rx;
      const float v = (static_cast<float>(y) + 0.5f - cy) / ry;
      if (u * u + v * v <= 1.0f) Blend(x, y, color);
    }
  }
}

void PixelCanvas::FillCircle(float cx, float cy, float radius, engine::Rgba color) {
  FillEllipse(cx, cy, radius, radius, color);
}

void PixelCanvas::Ring(float cx, float cy, float radius, float thickness, engine::Rgba color) {
  // Without the clamp, a thickness above the radius would give a negative value whose square cuts
  // a hole again.
  const float inner = std::max(radius - thickness, 0.0f);
  const int x0 = static_cast<int>(std::floor(cx - radius));
  const int x1 = static_cast<int>(std::ceil(cx + radius));
  const int y0 = static_cast<int>(std::floor(cy - radius));
  const int y1 = static_cast<int>(std::ceil(cy + radius));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx;
      const float dy = static_cast<float>(y) + 0.5f - cy;
      const float d2 = dx * dx + dy * dy;
      // The outer edge is included and the inner one is not, so a ring ending where another begins
      // shares no pixel with it.
      if (d2 <= radius * radius && d2 > inner * inner) Blend(x, y, color);
    }
  }
}

void PixelCanvas::FillPolygon(std::span<const Point> points, engine::Rgba color) {
  if (points.size() < 3) return;
  int minY = points[0].y, maxY = points[0].y;
  for (const Point& p : points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  std::vector<float> crossings;
  for (int y = minY; y <= maxY; ++y) {
    // Points have whole coordinates, so a scanline through pixel centres never hits a corner, and
    // horizontal edges never count as crossed, which keeps the division below from being by zero.
    const float sy = static_cast<float>(y) + 0.5f;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      const float ay = static_cast<float>(a.y), by = static_cast<float>(b.y);
      if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) {
        const float t = (sy - ay) / (by - ay);
        crossings.push_back(static_cast<float>(a.x) + t * static_cast<float>(b.x - a.x));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as entry and exit. For a square from 0 to 4 they are 0 and 4, which
    // paints x = 0 to 3.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int xa = static_cast<int>(std::ceil(crossings[i] - 0.5f));
      const int xb = static_cast<int>(std::floor(crossings[i + 1] - 0.5f));
      for (int x = xa; x <= xb; ++x) Blend(x, y, color);
    }
  }
}

float PixelCanvas::DitherThreshold(int x, int y) {
  // Thresholds run from 0.03125 to 0.96875; density 0.5 therefore paints exactly eight of every
  // sixteen pixels.
  return (static_cast<float>(kBayer[Wrap(y, 4)][Wrap(x, 4)]) + 0.5f) / 16.0f;
}

bool PixelCanvas::DitherOn(int x, int y, float density) { return DitherThreshold(x, y) < density; }

void PixelCanvas::DitherRect(int x, int y, int width, int height, engine::Rgba color, float density) {
  for (int j = y; j < y + height; ++j) {
    for (int i = x; i < x + width; ++i) {
      // The pattern is tied to canvas coordinates, not the rectangle, so neighbouring rectangles
      // line up. Across a wrapped edge it continues only if that side is a multiple of 4.
      if (DitherOn(i, j, density)) Blend(i, j, color);
    }
  }
}

void PixelCanvas::Outline(engine::Rgba color, bool diagonals) {
  // Neighbours are judged on this snapshot; otherwise fresh outline pixels would count as painted
  // and the outline would spread right and down.
  const std::vector<engine::Rgba> before = pixels_;
  auto opaque = [&](int x, int y) {
    const int i = IndexOf(x, y);
    return i >= 0 && before[static_cast<std::size_t>(i)].a != 0;
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (opaque(x, y)) continue;
      bool edge = opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1);
      if (!edge && diagonals) {
        edge = opaque(x - 1, y - 1) || opaque(x + 1, y - 1) || opaque(x - 1, y + 1) || opaque(x + 1, y + 1);
      }
      if (edge) Set(x, y, color);
    }
  }
}

void PixelCanvas::Draw(const PixelCanvas& source, int x, int y) {
  for (int j = 0; j < source.height_; ++j) {
    // Clear source pixels leave the target untouched, because Blend skips them.
    for (int i = 0; i < source.width_; ++i) Blend(x + i, y + j, source.Get(i, j));
  }
}

void PixelCanvas::Apply(const std::function<void(int, int, engine::Rgba&)>& shade) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) shade(x, y, pixels_[static_cast<std::size_t>(y * width_ + x)]);
  }
}

void PixelCanvas::Paint(const std::function<bool(int, int)>& inside,
                        const std::function<engine::Rgba(int, int)>& color) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // The colour callback runs only for pixels inside the shape.
      if (inside(x, y)) Blend(x, y, color(x, y));
    }
  }
}

PixelCanvas PixelCanvas::FromMap(std::span<const std::string_view> rows,
                                 const std::function<engine::Rgba(char, int, int)>& colorOf) {
  PixelCanvas out(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < out.height_; ++y) {
    const std::string_view row = rows[static_cast<std::size_t>(y)];
    // A row shorter than the first leaves its remainder clear, and a longer one is cut off.
    for (int x = 0; x < out.width_ && x < static_cast<int>(row.size()); ++x) {
      const char c = row[static_cast<std::size_t>(x)];
      if (c != '.') out.Set(x, y, colorOf(c, x, y));
    }
  }
  return out;
}

PixelCanvas PixelCanvas::Scaled(int factor) const {
  factor = std::max(factor, 1);
  PixelCanvas out(width_ * factor, height_ * factor);
  for (int y = 0; y < out.height_; ++y) {
    for (int x = 0; x < out.width_; ++x) {
      out.pixels_[static_cast<std::size_t>(y * out.width_ + x)] =
          pixels_[static_cast<std::size_t>((y / factor) * width_ + x / factor)];
    }
  }
  return out;
}

PixelCanvas PixelCanvas::Crop(int x, int y, int width, int height) const {
  PixelCanvas out(width, height);
  for (int j = 0; j < height; ++j) {
    // The result keeps the requested size: parts beyond the source stay clear, or come from the
    // opposite side if the source wraps.
    for (int i = 0; i < width; ++i) out.Set(i, j, Get(x + i, y + j));
  }
  return out;
}

PixelCanvas PixelCanvas::MirroredX() const {
  PixelCanvas out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, Get(x, y));
  }
  return out;
}

engine::TexturePtr PixelCanvas::ToTexture(std::string name) const {
  auto texture = std::make_shared<engine::Texture>(std::move(name), width_, height_);
  // std::copy checks no bounds, so the texture must hold at least width_ * height_ pixels.
  std::copy(pixels_.begin(), pixels_.end(), texture->MutablePixels().begin());
  return texture;
}

}  // namespace Corvane::Content
