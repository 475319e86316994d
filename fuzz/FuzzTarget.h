#pragma once
// Each fuzz target defines its entry point with DEEPBORE_FUZZ_TARGET(name). In a
// libFuzzer build it is LLVMFuzzerTestOneInput; in the smoke build every target
// registers itself so one program can replay the seed inputs through all of them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);
using SeedMaker = std::vector<std::string> (*)();

struct Target {
  std::string name;
  Entry entry;
};

inline std::vector<Target>& Registry() {
  static std::vector<Target> targets;
  return targets;
}

/// Seeds a target adds to the shared ones (SmokeMain.cpp): inputs that reach deep
/// into its parser, made by code when they are large (a store of thousands of keys,
/// a document nested 100,000 deep).
struct TargetSeeds {
  std::string name;
  SeedMaker make;
};

inline std::vector<TargetSeeds>& SeedRegistry() {
  static std::vector<TargetSeeds> seeds;
  return seeds;
}

struct Registrar {
  Registrar(const char* name, Entry entry) { Registry().push_back({name, entry}); }
  Registrar(const char* name, SeedMaker make) { SeedRegistry().push_back({name, make}); }
};

}  // namespace fuzz

// DEEPBORE_FUZZ_SEEDS(name) { return {...}; } defines a target's own seeds. The
// smoke run replays them through that target; `fuzz_smoke --write-seeds DIR`
// writes them (with the shared ones) as DIR/<name>/ for a libFuzzer run.
#if defined(DEEPBORE_FUZZ_SMOKE)
#define DEEPBORE_FUZZ_TARGET(name)                                             \
  static int FuzzOne_##name(const std::uint8_t* data, std::size_t size);      \
  static const fuzz::Registrar registrar_##name(#name, &FuzzOne_##name);       \
  static int FuzzOne_##name(const std::uint8_t* data, std::size_t size)
#define DEEPBORE_FUZZ_SEEDS(name)                                                     \
  static std::vector<std::string> FuzzSeeds_##name();                                 \
  static const fuzz::Registrar seedRegistrar_##name(#name, &FuzzSeeds_##name);        \
  static std::vector<std::string> FuzzSeeds_##name()
#else
#define DEEPBORE_FUZZ_TARGET(name) \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#define DEEPBORE_FUZZ_SEEDS(name) [[maybe_unused]] static std::vector<std::string> FuzzSeeds_##name()
#endif
