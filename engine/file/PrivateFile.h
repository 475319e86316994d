#pragma once
// Files the game writes for the player (traces, screenshots, exported sounds) are
// the player's own: whatever the umask, and whatever mode an old file at the same
// path had, they end up readable and writable by the owner only (0600).
//
//   engine::PrivateFile file = engine::OpenPrivateFile(path, &error);
//   if (!file) { ... error names the path and the reason ... }
//   std::fwrite(..., file.get());
//   if (!engine::ClosePrivateFile(std::move(file), path, &error)) { ... }
//
// The preference store has its own, crash-safe writer (engine/prefs); these are for
// files where a torn copy after a crash costs nothing but the file itself.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
/// An open stdio stream; closing it by the destructor ignores errors.
using PrivateFile = std::unique_ptr<std::FILE, FileCloser>;

/// Creates `path` (or truncates the file already there) for writing, with mode
/// exactly 0600. Returns null, and a message in `*error` when `error` is not null,
/// when the file cannot be opened or its mode cannot be set; a symbolic link at
/// `path` is refused rather than followed.
PrivateFile OpenPrivateFile(const std::filesystem::path& path, std::string* error);

/// Flushes and closes `file`; false with a message naming `path` when a write or
/// the close failed (a full disk shows up here).
bool ClosePrivateFile(PrivateFile file, const std::filesystem::path& path, std::string* error);

}  // namespace engine
