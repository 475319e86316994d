// Any bytes as an artist's replacement sprite (a PNG in the sprite override
// folder) give a texture of the picture's size within the override limit, or one
// short error naming the file, never a crash and never a picture decoded past
// the limit.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/image/PngFile.h"

#include <string>

namespace {

/// The sprite override folder's limit (content/art/SpriteLibrary.cpp).
constexpr int kMostSide = 4096;

}  // namespace

DEEPBORE_FUZZ_TARGET(png_file) {
  static const fuzz::ScratchDirectory scratch("png");
  const std::filesystem::path file = scratch.Write("block_1.png", fuzz::Text(data, size));
  std::string error;
  const engine::TexturePtr texture = engine::LoadPng(file, &error, kMostSide);
  if (!texture) {
    fuzz::RequireShortError(error, file.string() + ": ");
    return 0;
  }
  const int width = texture->Width();
  const int height = texture->Height();
  fuzz::Require(texture->Name() == "block_1" && width >= 1 && height >= 1 && width <= kMostSide &&
                height <= kMostSide &&
                texture->Pixels().size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  (void)texture->GetPixel(width - 1, height - 1);
  return 0;
}
