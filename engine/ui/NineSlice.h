#pragma once
// NineSlice: a sliced image (Image::Sliced) cut into its nine pieces, and the
// cache that composes each sliced picture once per size so it is drawn as one
// image instead of nine stretched copies.
//
// A NineSlice says where the pieces lie: texel boundaries in the sprite's
// texture (left edge, end of the left border, start of the right border, right
// edge; likewise top to bottom) and pixel boundaries of the rectangle on screen.
// Composing fills a texture of the rectangle's size in whole pixels with each
// piece stretched to its place by nearest sampling — the texel SDL's renderer
// picks for a stretched copy (texel (k + 1/2) x source / destination, in 16.16
// fixed point), so a panel at whole-pixel borders looks as it did when its
// pieces were copied one by one. A piece with no texels or no pixels is left
// clear. The colour and alpha of the image are applied when the composed picture
// is drawn, so a tint or a fade never composes again.
//
// NineSliceCache: composed pictures keyed by texture (its identity and
// version), region and boundaries. A hit makes no heap call; a picture not used
// for maxIdleFrames frames is dropped at EndFrame. The UiSystem owns the one its
// canvases draw with and ends its frames. Main thread only.

#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct NineSlice {
  /// Texel boundaries, absolute in the texture: x of the region's left edge, of
  /// the inner edges of the left and right borders, of the right edge; y the same
  /// from top to bottom.
  std::array<int, 4> sourceX{};
  std::array<int, 4> sourceY{};
  /// Pixel boundaries relative to the picture's top-left corner, non-decreasing,
  /// from 0 to the picture's width (height).
  std::array<int, 4> x{};
  std::array<int, 4> y{};

  int Width() const { return x[3]; }
  int Height() const { return y[3]; }
  constexpr bool operator==(const NineSlice&) const = default;
};

/// The nine pieces of source composed into a new Width() x Height() texture
/// (null for an empty picture).
TexturePtr ComposeNineSlice(const Texture& source, const NineSlice& slice);

struct NineSliceCacheOptions {
  /// Pictures not used for this many frames are dropped.
  int maxIdleFrames = 300;
};

class NineSliceCache {
 public:
  explicit NineSliceCache(NineSliceCacheOptions options = {}) : options_(options) {}

  /// The composed picture of texture sliced as asked, composed now or taken from
  /// the cache; null for an empty picture.
  TexturePtr Get(const TexturePtr& texture, const NineSlice& slice);
  /// Ends a frame: drops pictures idle for longer than maxIdleFrames.
  void EndFrame();
  void Clear() { entries_.clear(); }
  std::size_t Size() const { return entries_.size(); }
  /// Pictures composed so far (cache misses).
  std::uint64_t ComposeCount() const { return composed_; }

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;  // expired: the texture is gone
    const Texture* address = nullptr;
    std::uint64_t version = 0;
    NineSlice slice;
    TexturePtr picture;
    std::int64_t lastUsedFrame = 0;
  };

  NineSliceCacheOptions options_;
  std::vector<Entry> entries_;
  std::int64_t frame_ = 0;
  std::uint64_t composed_ = 0;
};

}  // namespace engine
