#pragma once
// DurableFile: the crash-safe file writing that the preference store and the
// local cloud database stand-in share, every call through FileOps.h (so the
// fault-injection tests reach both), and the setting aside of an unreadable
// file under a `.corrupt-<UTC time>` name instead of overwriting it.
//
// Plain functions over paths; nothing is kept. Main thread or one owner thread
// per file.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::durable_file {

/// Owns one open descriptor. Close reports the result; the destructor closes
/// silently when an error path already gave up on the file.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  /// Closes; false (with errno set) when close failed.
  bool Close();

 private:
  int fd_;
};

/// The system's words for an errno value.
std::string OsError(int error);
/// path with suffix appended to its last part ("prefs.json" + ".tmp").
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix);
/// The directory a file is in ("." for a bare name).
std::filesystem::path DirectoryOf(const std::filesystem::path& file);

/// The mode of every file written here: 0600, whatever the umask.
constexpr mode_t kPrivateMode = 0600;

enum class Removal { Removed, Absent, Failed };

/// Unlinks `path`. Absent when nothing was there: a read-only filesystem refuses
/// to unlink even a name that does not exist (EROFS), so that is asked apart.
/// Failed leaves errno set.
Removal RemoveIfPresent(const std::filesystem::path& path);

/// Creates `path` afresh with mode 0600, writes `data` and flushes it to the
/// disk. On failure nothing is left at `path` and `error` says what went wrong.
bool WriteNew(const std::filesystem::path& path, std::string_view data, std::string& error);

/// Makes renames and links in the directory durable. Filesystems that cannot
/// sync a directory (EINVAL) are accepted as they are.
bool SyncDirectory(const std::filesystem::path& directory, std::string& error);

/// Replaces `file` with `data` so that a crash at any moment leaves the old file
/// or the new one: `<file>.tmp` written by WriteNew, renamed over `file`, then the
/// directory flushed. On failure `file` is as it was and `error` says why.
bool Replace(const std::filesystem::path& file, std::string_view data, std::string& error);

/// link() errors that mean the filesystem (or its policy) gives no second names.
bool LinksUnsupported(int error);

enum class PathState { Exists, Free, Unknown };
/// Whether anything (a dangling link included) has this name. Unknown, with
/// `error` set, when the system cannot tell.
PathState Examine(const std::filesystem::path& path, int& error);

/// Where an unreadable file was set aside.
struct Aside {
  std::filesystem::path target;
  bool linked = false;  ///< By a hard link: the file is still at its old name too.
};

/// Gives the unreadable file at `path` the first free name of
/// `<path>.corrupt-<time>`, `-1`, ..., `-99`: a hard link first (which never
/// replaces a file), a rename after checking the name is free where there are
/// none. nullopt, with `error` set, when no name could be had; the file is
/// then where it was.
std::optional<Aside> SetAside(const std::filesystem::path& path, std::string& error);

}  // namespace engine::durable_file
