#pragma once
// Small whole-file helpers for the preference tests, and the shared temporary
// directory (tests/support/TempDirectory.h).

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace prefs_test {

using TempDirectory = testing_support::TempDirectory;

/// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Replaces the file with exactly these bytes.
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "could not write " << path;
}

/// Permission bits of the file or directory.
inline std::filesystem::perms Mode(const std::filesystem::path& path) {
  return std::filesystem::status(path).permissions();
}

}  // namespace prefs_test
