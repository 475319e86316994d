/*
 * Opens the lock file, tries once to flock it, and hands the descriptor out inside a move-only
 * object. The lock lasts as long as that descriptor stays open, so closing it is the release and
 * fd_ of -1 means nothing is held.
 */
#include "engine/prefs/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

std::optional<DataDirectoryLock> DataDirectoryLock::Acquire(const std::filesystem::path& directory,
                                                            std::string* error) {
  const std::filesystem::path file = directory / kLockFileName;
  const auto fail = [&](const std::string& message) -> std::optional<DataDirectoryLock> {
    if (error != nullptr) *error = message;
    return std::nullopt;
  };
  // The flock belongs to the open file, which a program started by exec would share and keep
  // locked; O_CLOEXEC prevents that. O_NOFOLLOW makes a symbolic link at this name an error.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    return fail(fmt::format("cannot open the lock file '{0}': {1}", file.string(),
                            std::generic_category().message(errno)));
  }
  // Owns fd before flock is tried, so the failure returns below close it.
  DataDirectoryLock lock(fd);
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    if (errno == EWOULDBLOCK) {
      return fail(fmt::format(
          "another game is running on the data directory '{0}' (it holds '{1}'); close it first, or give "
          "another --data-dir",
          directory.string(), file.string()));
    }
    return fail(fmt::format("cannot lock '{0}': {1}", file.string(), std::generic_category().message(errno)));
  }
  // Moves into the optional, leaving -1 here, so this local's destructor does not drop the lock.
  return lock;
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
  if (this != &other) {
    // A lock already held is released before the other is taken over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
