/*
 * Builds a stretched nine-piece picture on the CPU and remembers it for later frames. Get looks
 * for an entry matching texture and slice, and on a miss calls ComposeNineSlice, which walks a 3 x
 * 3 grid and samples each piece with Stretch along both axes. EndFrame advances the frame counter
 * that Get stamps on entries, so it has to run once per frame for idle pictures to go.
 */
#include "engine/ui/NineSlice.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

/// Offset into the source of each of count destination pixels stretched from
/// span texels: SDL's nearest sampling, (incr / 2 + k x incr) >> 16 with incr =
/// span / count in 16.16 fixed point.
template <class Visit>
void Stretch(int span, int count, Visit&& visit) {
  // Count must be above 0, which callers ensure by skipping empty pieces. Stretching 2 texels over
  // 4 pixels gives a step of 32768 and a start of 16384, so the offsets are 0, 0, 1, 1.
  const std::uint64_t increment = (static_cast<std::uint64_t>(span) << 16) / static_cast<std::uint64_t>(count);
  std::uint64_t position = increment / 2;
  for (int k = 0; k < count; ++k, position += increment) {
    visit(k, std::min(static_cast<int>(position >> 16), span - 1));
  }
}

/// One piece's extent along an axis: texels from source, pixels from pixel.
struct Span {
  int source = 0;
  int texels = 0;
  int pixel = 0;
  int pixels = 0;
  bool Empty() const { return texels <= 0 || pixels <= 0; }
};

Span PieceSpan(const std::array<int, 4>& source, const std::array<int, 4>& pixel, std::size_t piece) {
  // Boundaries {10, 18, 50, 58} make piece 1 start at texel 18 and span 32.
  return {source[piece], source[piece + 1] - source[piece], pixel[piece], pixel[piece + 1] - pixel[piece]};
}

}  // namespace

TexturePtr ComposeNineSlice(const Texture& source, const NineSlice& slice) {
  if (slice.Width() <= 0 || slice.Height() <= 0) return nullptr;
  auto picture = std::make_shared<Texture>("slice:" + source.Name(), slice.Width(), slice.Height());
  const std::span<Rgba> pixels = picture->MutablePixels();
  const auto width = static_cast<std::size_t>(slice.Width());
  for (std::size_t row = 0; row < 3; ++row) {
    const Span rows = PieceSpan(slice.sourceY, slice.y, row);
    if (rows.Empty()) continue;
    for (std::size_t column = 0; column < 3; ++column) {
      const Span columns = PieceSpan(slice.sourceX, slice.x, column);
      if (columns.Empty()) continue;
      Stretch(rows.texels, rows.pixels, [&](int y, int sourceY) {
        Rgba* line = pixels.data() + static_cast<std::size_t>(rows.pixel + y) * width +
                     static_cast<std::size_t>(columns.pixel);
        Stretch(columns.texels, columns.pixels, [&](int x, int sourceX) {
          line[x] = source.GetPixel(columns.source + sourceX, rows.source + sourceY);
        });
      });
    }
  }
  return picture;
}

TexturePtr NineSliceCache::Get(const TexturePtr& texture, const NineSlice& slice) {
  if (!texture || slice.Width() <= 0 || slice.Height() <= 0) return nullptr;
  for (Entry& entry : entries_) {
    // The address alone is not enough: a new texture may reuse the memory of a destroyed one, and
    // the expired check rejects that old entry. A changed version also misses, leaving the
    // outdated entry to age out.
    if (entry.address == texture.get() && !entry.source.expired() && entry.version == texture->Version() &&
        entry.slice == slice) {
      entry.lastUsedFrame = frame_;
      return entry.picture;
    }
  }
  TexturePtr picture = ComposeNineSlice(*texture, slice);
  ++composed_;
  entries_.push_back({texture, texture.get(), texture->Version(), slice, picture, frame_});
  return picture;
}

void NineSliceCache::EndFrame() {
  ++frame_;
  // With a limit of 300, a picture last used in frame 10 survives at frame 310 and is dropped at
  // 311.
  std::erase_if(entries_, [this](const Entry& entry) {
    return entry.source.expired() || frame_ - entry.lastUsedFrame > options_.maxIdleFrames;
  });
}

}  // namespace engine
