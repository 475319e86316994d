#include "engine/prefs/DurableFile.h"

#include "engine/prefs/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <utility>

namespace engine::durable_file {
namespace {

namespace fs = std::filesystem;
namespace io = file_ops;

// A file set aside is named `<file>.corrupt-<time>`, then with `-1` to `-99`
// after it; with all of those taken it stays where it is.
constexpr int kAsideNames = 100;

}  // namespace

std::string OsError(int error) { return std::generic_category().message(error); }

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

fs::path DirectoryOf(const fs::path& file) {
  fs::path parent = file.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

Descriptor::~Descriptor() {
  if (fd_ >= 0) io::Close(fd_);
}

bool Descriptor::Close() { return io::Close(std::exchange(fd_, -1)) == 0; }


// Unlinks `path`. Absent when nothing was there: a read-only filesystem refuses
// to unlink even a name that does not exist (EROFS), so that is asked apart.
Removal RemoveIfPresent(const fs::path& path) {
  if (io::Unlink(path.c_str()) == 0) return Removal::Removed;
  if (errno == ENOENT) return Removal::Absent;
  const int error = errno;
  struct stat info {};
  if (io::LinkStat(path.c_str(), &info) != 0 && errno == ENOENT) return Removal::Absent;
  errno = error;
  return Removal::Failed;
}

// Creates `path` afresh with mode 0600 (whatever the umask), writes `data` and
// flushes it to the disk. On failure nothing is left at `path` and `error` says
// what went wrong.
bool WriteNew(const fs::path& path, std::string_view data, std::string& error) {
  if (RemoveIfPresent(path) == Removal::Failed) {
    error = fmt::format("cannot remove the old '{0}': {1}", path.string(), OsError(errno));
    return false;
  }
  Descriptor file(io::Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateMode));
  if (!file.IsOpen()) {
    error = fmt::format("cannot create '{0}': {1}", path.string(), OsError(errno));
    return false;
  }
  const auto fail = [&](std::string_view what) {
    error = fmt::format("cannot {0} '{1}': {2}", what, path.string(), OsError(errno));
    io::Unlink(path.c_str());
    return false;
  };
  // The umask may only take bits away, but a store is private: make it exactly 0600.
  if (io::ChangeMode(file.Get(), kPrivateMode) != 0) return fail("set the mode of");
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t count = io::Write(file.Get(), data.data() + written, data.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      return fail("write");
    }
    written += static_cast<std::size_t>(count);
  }
  if (io::Sync(file.Get()) != 0) return fail("flush");
  if (!file.Close()) return fail("close");
  return true;
}

// Makes renames and links in the directory durable. Filesystems that cannot sync
// a directory (EINVAL) are accepted as they are.
bool SyncDirectory(const fs::path& directory, std::string& error) {
  Descriptor dir(io::Open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.IsOpen()) {
    error = fmt::format("cannot open the directory '{0}': {1}", directory.string(), OsError(errno));
    return false;
  }
  if (io::Sync(dir.Get()) != 0 && errno != EINVAL) {
    error =
        fmt::format("cannot flush the directory '{0}': {1}", directory.string(), OsError(errno));
    return false;
  }
  if (!dir.Close()) {
    error =
        fmt::format("cannot close the directory '{0}': {1}", directory.string(), OsError(errno));
    return false;
  }
  return true;
}

// link() errors that mean the filesystem (or its policy) gives no second names,
// as opposed to an error with the paths.
bool LinksUnsupported(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == EXDEV ||
         error == ENOSYS;
}


namespace {

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  char text[32] = "00000000T000000Z";
  if (::gmtime_r(&now, &utc) != nullptr) std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace


// Whether anything (a dangling link included) has this name. Unknown, with
// `error` set, when the system cannot tell (no permission, name too long, ...).
PathState Examine(const fs::path& path, int& error) {
  struct stat info {};
  if (io::LinkStat(path.c_str(), &info) == 0) return PathState::Exists;
  error = errno;
  return error == ENOENT ? PathState::Free : PathState::Unknown;
}

// Gives the unreadable file at `path` the first free name of
// `<path>.corrupt-<time>`, `-1`, ..., `-<kAsideNames - 1>`. A hard link is tried
// first: creating one never replaces a file, so no name is ever taken twice.
// Where the filesystem has no hard links, the file is renamed after checking that
// the name is free. nullopt, with `error` set, when no name could be had; the
// file is then where it was.
std::optional<Aside> SetAside(const fs::path& path, std::string& error) {
  const fs::path base = WithSuffix(path, ".corrupt-" + UtcStamp());
  bool canLink = true;
  for (int counter = 0; counter < kAsideNames; ++counter) {
    const fs::path target = counter == 0 ? base : WithSuffix(base, fmt::format("-{0}", counter));
    if (canLink) {
      if (io::Link(path.c_str(), target.c_str()) == 0) return Aside{target, true};
      if (errno == EEXIST) continue;
      if (!LinksUnsupported(errno)) {
        error = fmt::format("cannot link it to '{0}': {1}", target.string(), OsError(errno));
        return std::nullopt;
      }
      canLink = false;
    }
    int examineError = 0;
    const PathState state = Examine(target, examineError);
    if (state == PathState::Exists) continue;
    if (state == PathState::Unknown) {
      error = fmt::format("cannot tell whether '{0}' is free: {1}", target.string(),
                          OsError(examineError));
      return std::nullopt;
    }
    if (io::Rename(path.c_str(), target.c_str()) != 0) {
      error = fmt::format("cannot rename it to '{0}': {1}", target.string(), OsError(errno));
      return std::nullopt;
    }
    return Aside{target, false};
  }
  error = fmt::format("no free name among '{0}' to '{0}-{1}'", base.string(), kAsideNames - 1);
  return std::nullopt;
}

bool Replace(const fs::path& file, std::string_view data, std::string& error) {
  const fs::path temp = WithSuffix(file, ".tmp");
  if (!WriteNew(temp, data, error)) return false;
  if (io::Rename(temp.c_str(), file.c_str()) != 0) {
    error = fmt::format("cannot rename '{0}' over '{1}': {2}", temp.string(), file.string(), OsError(errno));
    io::Unlink(temp.c_str());
    return false;
  }
  return SyncDirectory(DirectoryOf(file), error);
}

}  // namespace engine::durable_file
