#pragma once
// What the fuzz targets share beyond their entry point: the checks that stop a run
// (an abort, which libFuzzer and the smoke run both report with the input), the
// input as text, and a scratch directory for the parsers that only read files.

#include "engine/log/Log.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz {

/// Stops the run when a promise of the code under test is broken.
inline void Require(bool condition) {
  if (!condition) std::abort();
}

/// The input bytes as text (not necessarily UTF-8, not terminated).
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Longest error message allowed: the file's path, the field or line, and a short
/// excerpt of the input; a longer one quotes the input whole.
inline constexpr std::size_t kMostErrorBytes = 1000;

/// An error that names where it comes from and stays short.
inline void RequireShortError(std::string_view error, std::string_view prefix) {
  Require(!error.empty() && error.size() <= kMostErrorBytes && error.starts_with(prefix));
}

/// This process's directory for the files of one target's runs, made on first use
/// (the target's static), removed at exit. Also silences the console log: the
/// parsers log every error they return.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(std::string_view name)
      : path_(std::filesystem::temp_directory_path() /
              ("deepbore-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()))) {
    engine::log::SetConsoleEnabled(false);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  /// Writes bytes as the file name in the directory (replacing it); its path.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out));
    return file;
  }

 private:
  std::filesystem::path path_;
};

/// Silences the console log once, for targets without a scratch directory.
inline void Quiet() {
  static const bool quiet = [] {
    engine::log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
}

}  // namespace fuzz
