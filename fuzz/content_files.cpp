// Any bytes in an authored generation file (section, rules, biomes, ground
// templates) load as content or give a short error naming the file, never a
// crash; what loads is then used the way the game uses it (a section grid run
// through the automaton, a section risen for a second, every ground rule applied),
// so that a value the loader lets through and the generation cannot take shows up
// here too. The first byte picks the file kind; the rest is the file's text.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/content/AssetFileLoader.h"
#include "src/generation/CellularAutomataGenerator.h"
#include "src/generation/Extensions.h"
#include "src/generation/GenerationContentLoader.h"
#include "src/generation/GroundGenerationRules.h"
#include "src/generation/SectionSettings.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

template <class Result>
void CheckError(const Result& result) {
  fuzz::Require(result || result.Error().size() <= fuzz::kMostErrorBytes);  // not a message quoting the input whole
}

/// A checkerboard of rows x columns run through the automaton for as many
/// generations as the section asks (the game's sizes, the game's arithmetic).
void RunAutomaton(int rows, int columns, int generations, int birth, int continueConditions) {
  std::vector<int> cells(static_cast<std::size_t>(rows * columns));
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i % 2);
  std::vector<int> next(cells.size());
  const std::uint16_t birthMask = Corvane::Utility::Extensions::ToDigitMask(birth);
  const std::uint16_t continueMask = Corvane::Utility::Extensions::ToDigitMask(continueConditions);
  for (int generation = 0; generation < generations; ++generation) {
    Corvane::CellularAutomataGenerator::NextGeneration(cells, next, rows, columns, birthMask, continueMask);
    cells.swap(next);
  }
}

void UseSection(engine::Engine& engine, const Corvane::SectionSettings& section) {
  RunAutomaton(section.numberOfRows, section.numberOfColumns, section.numberOfGenerations, 5678, 45);
  engine::GameObject& object = engine.world().Instantiate(section.SectionTemplate(), {-2.5f, -14.0f, 0.0f}, 0.0f);
  for (int frame = 0; frame < 60; ++frame) engine.Step(1.0f / 60.0f);
  const engine::Vector3 position = object.transform().Position();
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) std::abort();  // risen out of float range
}

}  // namespace

DEEPBORE_FUZZ_TARGET(content_files) {
  static const fuzz::ScratchDirectory scratch("content");
  if (size == 0) return 0;
  const int kind = data[0] % 4;
  const std::filesystem::path file = scratch.Write("content.json", fuzz::Text(data + 1, size - 1));
  engine::Engine engine;
  const Corvane::GenerationContentLoader loader(engine.assets());
  const auto anyTexture = [](std::string_view name) {
    return std::make_shared<engine::Texture>(std::string(name), 2, 2);
  };
  switch (kind) {
    case 0: {
      const auto section = loader.LoadSection(file);
      CheckError(section);
      if (section) UseSection(engine, *section);
      break;
    }
    case 1: {
      const auto rules = loader.LoadRules(file);
      CheckError(rules);
      if (rules) {
        for (const Corvane::Data::GroundGenerationRules* ground : rules->ground) {
          RunAutomaton(12, 6, 2, ground->BirthConditions(), ground->CondinueConditions());
        }
      }
      break;
    }
    case 2: {
      const Corvane::SectionSettings section;
      CheckError(loader.LoadBiomes(file, anyTexture, section));
      break;
    }
    default:
      CheckError(loader.LoadGroundTemplates(file));
      break;
  }
  return 0;
}

// Inputs at and beyond every limit of the files (out-of-range sizes, counts and
// speeds, numbers beyond a float, deep nesting, a file over the size limit, long
// strings), from valid files so that the fuzzer starts close to them.
DEEPBORE_FUZZ_SEEDS(content_files) {
  // The kind byte; 0 cannot start a string literal.
  const auto kind = [](int file) { return std::string(1, static_cast<char>(file)); };
  const auto section = [&kind](const std::string& rows, const std::string& columns, const std::string& generations,
                          const std::string& speed, const std::string& direction = "0, \"y\": 1") {
    return kind(0) + "{\"numberOfRows\": " + rows + ", \"numberOfColumns\": " + columns +
           ", \"numberOfGenerations\": " + generations +
           ", \"lowestRowMarkerPosition\": {\"x\": 0, \"y\": -11}, \"mover\": {\"direction\": {\"x\": " + direction +
           "}, \"speed\": " + speed + "}}";
  };
  const auto rules = [&kind](const std::string& birth, const std::string& distance, const std::string& thresholds) {
    return kind(1) + "{\"missionTimerThresholds\": [" + thresholds +
           "], \"groundGenerationRules\": [{\"birthConditions\": " + birth +
           ", \"continueConditions\": 45}], \"trapGenerationRules\": [{\"minNumberOfTraps\": 0, "
           "\"maxNumberOfTraps\": 1, \"minDistanceBetweenTraps\": " +
           distance +
           "}], \"mineralGenerationRules\": [{\"minNumberOfMinerals\": 1, \"maxNumberOfMinerals\": 2, "
           "\"minDistanceBetweenMinerals\": 2.5, \"chanceToGenerateLowIncomeMineral\": 60, "
           "\"chanceToGenerateMediumIncomeMineral\": 40, \"chanceToGenerateHighIncomeMineral\": 10}]}";
  };
  const auto biomes = [&kind](const std::string& maxHeight, const std::string& texture) {
    std::string text = kind(2) + "{\"biomes\": [";
    const char* names[] = {"Rrakis V", "Infernus", "Jotnarra"};
    for (int id = 0; id < 3; ++id) {
      text += std::string(id > 0 ? ", " : "") + "{\"id\": " + std::to_string(id) + ", \"biomeName\": \"" + names[id] +
              "\", \"backgroundTexture\": \"b\", \"groundTexture\": \"" + texture +
              "\", \"tint\": \"#FFFFFF\", \"blockTint\": \"#804020\", \"recommendedStats\": [\"Steer\"], "
              "\"effectZoneGenerationRules\": [{\"zoneType\": \"Heat\", \"minNumberOfZones\": 0, "
              "\"maxNumberOfZones\": 1, \"minWidth\": 2, \"maxWidth\": 3, \"minHeight\": 2, \"maxHeight\": " +
              maxHeight + ", \"minDistanceBetweenZones\": 3}]}";
    }
    return text + "]}";
  };
  const auto templates = [&kind](const std::string& name, int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += std::string(i > 0 ? ", " : "") + "[\"#M#\", \"...\", \"#T#\"]";
    return kind(3) + "{\"groundTemplateGroups\": [{\"name\": \"" + name + "\", \"groundTemplates\": [" + list + "]}]}";
  };
  return {
      section("12", "6", "2", "3"),
      section("65536", "65536", "2", "3"),
      section("2147483647", "1", "2", "3"),
      section("12", "6", "2000000000", "3"),
      section("12", "6", "2", "1e38", "1e38, \"y\": 1e38"),
      section("12", "6", "2", "1e39"),
      section("12", "6", "2", "1e-30", "0, \"y\": 1e-30"),
      rules("678", "4", "20, 45"),
      rules("2147483647", "1e38", "20, 45"),
      rules("5569", "4", "0.001, 1e39"),
      biomes("3", "g"),
      biomes("2147483647", std::string(100000, 'g')),
      templates("Mixed", 1),
      templates(std::string(100000, 'n'), 1000),
      kind(0) + std::string(100000, '['),
      kind(1) + "{\"missionTimerThresholds\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
      kind(2) + "{\"" + std::string(100000, 'k') + "\": \"" + std::string(100000, 'v') + "\x01\"}",
      kind(3) + "{\"_pad\": \"" + std::string(Corvane::AssetFileLoader::MaxFileBytes, ' ') + "\"}",
  };
}
