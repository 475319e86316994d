// Replays the seed inputs through every fuzz target (the CI smoke run): the shared
// seeds below through every target, each target's own seeds (DEEPBORE_FUZZ_SEEDS)
// through that target, and with --corpus every file of DIR/<target>/ (the
// kept corpora, fuzz/corpus/: what the long runs found, minimised, so every test
// run reaches the code they reached).
//
//   fuzz_smoke [--corpus DIR]      replay everything
//   fuzz_smoke --write-seeds DIR   write DIR/<target>/seed-<n> for a libFuzzer run
//   fuzz_smoke --list              the targets' names, one a line (scripts/fuzz)
#include "FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> OwnSeeds(const std::string& target) {
  std::vector<std::string> seeds;
  for (const fuzz::TargetSeeds& entry : fuzz::SeedRegistry()) {
    if (entry.name != target) continue;
    for (std::string& seed : entry.make()) seeds.push_back(std::move(seed));
  }
  return seeds;
}

/// The files of dir, in name order (an absent folder is no files); false, with
/// the file named, when one cannot be read.
bool ReadCorpus(const std::filesystem::path& dir, std::vector<std::string>& inputs) {
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) return true;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
      std::fprintf(stderr, "fuzz_smoke: cannot read %s\n", file.c_str());
      return false;
    }
    inputs.push_back(std::move(bytes));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> seeds = {
      "",
      "{}",
      "[]",
      "{\"ID\":2,\"IsUnlocked\":false,\"cells\":[1,0,1],\"nested\":{\"level\":3,\"name\":\"x\"}}",
      "{\"ID\":\"two\"}",
      "{\"ID\":99999999999}",
      "{\"format\":\"deepbore-prefs\",\"version\":1,\"values\":{\"Currency\":{\"int\":5}}}",
      "{\"format\":\"deepbore-prefs\",\"version\":1,\"values\":{\"A\":{\"float\":1e99}}}",
      "{\"format\":\"deepbore-prefs\",\"version\":9}",
      std::string("\xff\xfe\x00{", 4),
      "{\"heat\":null,\"ticks\":-9223372036854775808}",
      "\x01{\"thresholds\":[1,2],\"ground\":[{\"birthConditions\":678}]}",
      "\x02{\"biomes\":[{\"name\":\"Rrakis V\",\"tint\":\"#zz\"}]}",
      "\x03{\"groups\":[{\"templates\":[[\"GGG\"]]}]}",
      "Price <color=#FFD24A>1200</color> <color=#fff <colour=#000000>x</color></color>",
      "<color=#12345678><color=#ABCDEF>nested</color>\nline</color><",
  };
  if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
    for (const fuzz::Target& target : fuzz::Registry()) {
      const std::filesystem::path dir = std::filesystem::path(argv[2]) / target.name;
      std::filesystem::create_directories(dir);
      std::vector<std::string> all = seeds;
      for (std::string& seed : OwnSeeds(target.name)) all.push_back(std::move(seed));
      for (std::size_t i = 0; i < all.size(); ++i) {
        std::ofstream out(dir / ("seed-" + std::to_string(i)), std::ios::binary | std::ios::trunc);
        out.write(all[i].data(), static_cast<std::streamsize>(all[i].size()));
        if (!out) {
          std::fprintf(stderr, "fuzz_smoke: cannot write %s\n", (dir / ("seed-" + std::to_string(i))).c_str());
          return 1;
        }
      }
      std::printf("%s: %zu seeds in %s\n", target.name.c_str(), all.size(), dir.c_str());
    }
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const fuzz::Target& target : fuzz::Registry()) std::printf("%s\n", target.name.c_str());
    return 0;
  }
  const bool withCorpus = argc == 3 && std::strcmp(argv[1], "--corpus") == 0;
  if (argc != 1 && !withCorpus) {
    std::fprintf(stderr, "usage: fuzz_smoke [--corpus DIR | --write-seeds DIR | --list]\n");
    return 2;
  }
  int runs = 0;
  int kept = 0;
  for (const fuzz::Target& target : fuzz::Registry()) {
    std::vector<std::string> all = seeds;
    for (std::string& seed : OwnSeeds(target.name)) all.push_back(std::move(seed));
    if (withCorpus) {
      const std::size_t before = all.size();
      if (!ReadCorpus(std::filesystem::path(argv[2]) / target.name, all)) return 1;
      kept += static_cast<int>(all.size() - before);
    }
    for (const std::string& seed : all) {
      target.entry(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
      ++runs;
    }
  }
  std::printf("fuzz smoke: %d inputs through %zu targets (%d of them from the kept corpora)\n", runs,
              fuzz::Registry().size(), kept);
  return 0;
}
