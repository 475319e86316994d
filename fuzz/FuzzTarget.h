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

struct Target {
  std::string name;
  Entry entry;
};

inline std::vector<Target>& Registry() {
  static std::vector<Target> targets;
  return targets;
}

struct Registrar {
  Registrar(const char* name, Entry entry) { Registry().push_back({name, entry}); }
};

}  // namespace fuzz

#if defined(DEEPBORE_FUZZ_SMOKE)
#define DEEPBORE_FUZZ_TARGET(name)                                             \
  static int FuzzOne_##name(const std::uint8_t* data, std::size_t size);      \
  static const fuzz::Registrar registrar_##name(#name, &FuzzOne_##name);       \
  static int FuzzOne_##name(const std::uint8_t* data, std::size_t size)
#else
#define DEEPBORE_FUZZ_TARGET(name) \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#endif
