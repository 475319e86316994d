#pragma once
// DataDirectoryLock: one game at a time on a data directory.
//
// Two games saving into the same directory would overwrite each other's
// progress, each save replacing the other's. So the game takes this lock right
// after it resolves the data directory and holds it for the whole run; a second
// game on the same directory is refused before it loads anything.
//
// The lock is an advisory flock(2) on `<data dir>/deepbore.lock`, a file that is
// never read and stays in the directory. The system drops the lock when the
// process ends, however it ends (a killed or crashed game never blocks the next
// start). Only other Deepbore processes honour it.
//
// Ownership: main() owns the one lock of the run; moving it moves the hold.
// Main thread only.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Name of the lock file inside the data directory.
constexpr const char* kLockFileName = "deepbore.lock";

class DataDirectoryLock {
 public:
  /// Takes the lock of `directory` without waiting. nullopt when another process
  /// holds it, or the lock file cannot be opened; `*error` (when not null) then
  /// names the directory and the reason.
  static std::optional<DataDirectoryLock> Acquire(const std::filesystem::path& directory, std::string* error);

  DataDirectoryLock(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
  /// Releases the lock (the lock file itself stays).
  ~DataDirectoryLock();

 private:
  explicit DataDirectoryLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
