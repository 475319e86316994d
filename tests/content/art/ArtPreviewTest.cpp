// Writes the preview sheets of the generated art as PNGs, to look at: a contact
// sheet of every sprite, the blocks tinted per planet and the drills over each
// ground. They go to $DEEPBORE_ART_PREVIEW_DIR when set, else to
// <temp>/deepbore-art-preview; the test checks they were written and read back.
#include "content/art/ArtPreview.h"

#include "engine/image/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Corvane::Content {
namespace {

std::filesystem::path PreviewDirectory() {
  if (const char* dir = std::getenv("DEEPBORE_ART_PREVIEW_DIR")) return dir;
  return std::filesystem::temp_directory_path() / "deepbore-art-preview";
}

TEST(ArtPreviewTest, WritesTheSheets) {
  const SpriteLibrary library = SpriteLibrary::Build();
  const std::filesystem::path dir = PreviewDirectory();
  std::filesystem::create_directories(dir);
  struct Sheet {
    const char* file;
    engine::TexturePtr texture;
  };
  const Sheet sheets[] = {
      {"contact_sheet.png", MakeContactSheet(library)},
      {"blocks_rrakis.png", MakeTintedBlockGrid(library, Planet::Rrakis)},
      {"blocks_infernus.png", MakeTintedBlockGrid(library, Planet::Infernus)},
      {"blocks_jotnarra.png", MakeTintedBlockGrid(library, Planet::Jotnarra)},
      {"drills_rrakis.png", MakeDrillScene(library, Planet::Rrakis)},
      {"drills_infernus.png", MakeDrillScene(library, Planet::Infernus)},
      {"drills_jotnarra.png", MakeDrillScene(library, Planet::Jotnarra)},
  };
  for (const Sheet& sheet : sheets) {
    SCOPED_TRACE(sheet.file);
    std::string error;
    ASSERT_TRUE(SavePng(*sheet.texture, dir / sheet.file, &error)) << error;
    const engine::TexturePtr back = engine::LoadPng(dir / sheet.file, &error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->Width(), sheet.texture->Width());
    EXPECT_EQ(back->Height(), sheet.texture->Height());
  }
  std::cout << "Art previews written to " << dir.string() << "\n";
}

}  // namespace
}  // namespace Corvane::Content
