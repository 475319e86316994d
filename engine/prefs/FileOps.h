#pragma once
// FileOps: the preference store's only way to the file system. Each function is
// the POSIX call of the same name with the same arguments and results (-1 or an
// error with errno set), so the store reads as plain POSIX code.
//
// They exist for the tests: a Hook sees every operation before it runs and can
// make it fail or end the process there, which is how the tests check that an
// error or a kill at any step leaves the player's files usable
// (tests/engine/prefs/PreferenceStoreFaultInjectionTest.cpp). Without a hook a
// call costs one relaxed atomic load more than the bare system call.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace engine::file_ops {

enum class Operation { Open, Read, Write, Sync, Close, Rename, Link, Unlink, ChangeMode, Stat };

/// The POSIX name of the operation ("open", "fsync", "fchmod", ...).
std::string_view Name(Operation operation);

/// Sees every operation before it runs. Tests only.
class Hook {
 public:
  /// Returns 0 to let the operation run, or an errno value to make it fail with
  /// that error without running (a failed Close still releases the descriptor,
  /// as Linux does). It may also end the process. `path` is the file the call
  /// names (the source for Rename and Link), or null for calls on a descriptor.
  virtual int Before(Operation operation, const char* path) = 0;

 protected:
  ~Hook() = default;
};

/// Installs a hook for its lifetime and puts back the one before it. The hook
/// must outlive the scope. Not for use while another thread does file operations.
class ScopedHook {
 public:
  explicit ScopedHook(Hook& hook);
  ~ScopedHook();
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;

 private:
  Hook* previous_;
};

int Open(const char* path, int flags, mode_t mode = 0);
ssize_t Read(int fd, void* buffer, std::size_t size);
ssize_t Write(int fd, const void* data, std::size_t size);
/// fsync.
int Sync(int fd);
int Close(int fd);
int Rename(const char* from, const char* to);
int Link(const char* from, const char* to);
int Unlink(const char* path);
/// fchmod.
int ChangeMode(int fd, mode_t mode);
/// stat, following a symbolic link.
int Stat(const char* path, struct stat* info);
/// lstat: a symbolic link itself.
int LinkStat(const char* path, struct stat* info);

}  // namespace engine::file_ops
