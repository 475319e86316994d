// LoadPng / SavePng: pixels survive a round trip exactly, other PNG layouts come
// in as r, g, b, a, and every broken input gives an error naming the file.
#include "engine/image/PngFile.h"

#include "engine/prefs/TempDirectory.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

using prefs_test::ReadFile;
using prefs_test::TempDirectory;
using prefs_test::WriteFile;

// Each test works in its own temporary directory, so saves and loads go through real files. The
// round trip writes with SavePng and reads with LoadPng, while the layout test writes through
// SDL_image to reach formats other than the one a Texture holds. The broken inputs start from a
// valid save and are damaged as raw bytes. Errors come back through an optional string pointer,
// and the tests look for the path or a short phrase inside it rather than the full text.
TEST(PngFileTest, RoundTripKeepsEveryChannelExactly) {
  // An odd width (rows not a multiple of 16 bytes), clear, translucent and
  // opaque pixels with distinct channels, so a swapped byte order would show.
  Texture texture("sample", 5, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      // The largest values are 170, 200, 30 and 242, so no cast wraps. At (0, 1) the pixel is {10,
      // 150, 1, 1}: colour under almost no alpha, which a premultiplying save or load would lose.
      texture.SetPixel(x, y,
                       {static_cast<std::uint8_t>(10 + 40 * x), static_cast<std::uint8_t>(200 - 50 * y),
                        static_cast<std::uint8_t>(7 * x + y), static_cast<std::uint8_t>(x * 60 + y)});
    }
  }
  texture.SetPixel(0, 0, {0, 0, 0, 0});
  texture.SetPixel(4, 2, {255, 255, 255, 255});

  TempDirectory dir;
  std::string error;
  ASSERT_TRUE(SavePng(texture, dir / "sample.png", &error)) << error;
  const TexturePtr loaded = LoadPng(dir / "sample.png", &error);
  ASSERT_NE(loaded, nullptr) << error;
  // LoadPng is given only the path, and the expected name is the file name without its extension.
  EXPECT_EQ(loaded->Name(), "sample");
  ASSERT_EQ(loaded->Width(), 5);
  ASSERT_EQ(loaded->Height(), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(loaded->GetPixel(x, y), texture.GetPixel(x, y)) << x << "," << y;
  }
}

TEST(PngFileTest, FilesWithoutAlphaOrWithAPaletteLoadAsRgba) {
  TempDirectory dir;
  struct Case {
    const char* name;
    Uint32 format;
  };
  for (const Case& c : {Case{"rgb.png", SDL_PIXELFORMAT_RGB24}, Case{"palette.png", SDL_PIXELFORMAT_INDEX8}}) {
    SCOPED_TRACE(c.name);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, c.format);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    // INDEX8 surfaces carry a palette and RGB24 surfaces do not. Both branches draw the same two
    // pixels, so one pair of expectations serves both files.
    if (surface->format->palette != nullptr) {
      const SDL_Color colors[2] = {{200, 30, 90, 255}, {10, 250, 60, 255}};
      SDL_SetPaletteColors(surface->format->palette, colors, 0, 2);
      static_cast<Uint8*>(surface->pixels)[0] = 0;
      static_cast<Uint8*>(surface->pixels)[1] = 1;
    } else {
      const Uint8 bytes[6] = {200, 30, 90, 10, 250, 60};
      // One flat copy is enough because the surface has a single row; with more rows, the padding
      // up to the pitch would have to be skipped.
      std::memcpy(surface->pixels, bytes, sizeof bytes);
    }
    ASSERT_EQ(IMG_SavePNG(surface, (dir / c.name).c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);

    std::string error;
    const TexturePtr loaded = LoadPng(dir / c.name, &error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->GetPixel(0, 0), (Rgba{200, 30, 90, 255}));
    EXPECT_EQ(loaded->GetPixel(1, 0), (Rgba{10, 250, 60, 255}));
  }
}

TEST(PngFileTest, BrokenInputsGiveAnErrorNamingThePath) {
  TempDirectory dir;
  Texture valid("valid", 8, 8);
  valid.Fill({1, 2, 3, 255});
  ASSERT_TRUE(SavePng(valid, dir / "valid.png"));
  const std::string bytes = ReadFile(dir / "valid.png");
  WriteFile(dir / "empty.png", "");
  WriteFile(dir / "text.png", "this is not an image at all\n");
  // Half the file still holds the 8-byte PNG signature, so this case gets past the "not a PNG"
  // check and fails in decoding instead.
  WriteFile(dir / "truncated.png", bytes.substr(0, bytes.size() / 2));
  std::filesystem::create_directory(dir / "folder.png");

  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"missing.png", "no such file"},      {"empty.png", "not a PNG"},   {"text.png", "not a PNG"},
      {"truncated.png", "cannot read PNG"}, {"folder.png", "not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A fresh string for each case keeps an earlier message from satisfying the searches below.
    std::string error;
    EXPECT_EQ(LoadPng(dir / c.file, &error), nullptr);
    EXPECT_NE(error.find((dir / c.file).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(LoadPng(dir / c.file), nullptr);  // no error string wanted: still safe
  }
}

TEST(PngFileTest, SaveFailuresAreReported) {
  TempDirectory dir;
  Texture texture("t", 2, 2);
  std::string error;
  const auto unwritable = dir / "no-such-folder" / "t.png";
  EXPECT_FALSE(SavePng(texture, unwritable, &error));
  EXPECT_NE(error.find(unwritable.string()), std::string::npos) << error;

  error.clear();
  EXPECT_FALSE(SavePng(Texture("empty", 0, 0), dir / "empty.png", &error));
  EXPECT_NE(error.find("empty"), std::string::npos) << error;
  // Refusing a texture without pixels must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

}  // namespace
}  // namespace engine
