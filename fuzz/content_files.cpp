// Any bytes in an authored generation file (section, rules, biomes, ground
// templates) load as content or give an error naming the file, never a crash.
// The first byte picks the file kind; the rest is the file's text.
#include "FuzzTarget.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/generation/GenerationContentLoader.h"
#include "src/generation/SectionSettings.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

DEEPBORE_FUZZ_TARGET(content_files) {
  static const std::filesystem::path dir = [] {
    engine::log::SetConsoleEnabled(false);
    auto path = std::filesystem::temp_directory_path() / ("deepbore-fuzz-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  if (size == 0) return 0;
  const int kind = data[0] % 4;
  const std::filesystem::path file = dir / "content.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  engine::Engine engine;
  const Corvane::GenerationContentLoader loader(engine.assets());
  const auto anyTexture = [](std::string_view name) {
    return std::make_shared<engine::Texture>(std::string(name), 2, 2);
  };
  switch (kind) {
    case 0:
      (void)loader.LoadSection(file);
      break;
    case 1:
      (void)loader.LoadRules(file);
      break;
    case 2: {
      const Corvane::SectionSettings section;
      (void)loader.LoadBiomes(file, anyTexture, section);
      break;
    }
    default:
      (void)loader.LoadGroundTemplates(file);
      break;
  }
  return 0;
}
