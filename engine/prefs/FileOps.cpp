/*
 * Passes file calls on to the system after giving an installed hook the chance to fail them. Most
 * wrappers hand Run a lambda holding the system call; Run asks Check first, and a nonzero answer
 * becomes errno and -1. The shared state is one process-wide hook pointer, which ScopedHook swaps
 * in and out, so scopes must end in reverse order.
 */
#include "engine/prefs/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace engine::file_ops {
namespace {

// Not owned. The atomic protects the pointer, not the lifetime of the hook behind it.
std::atomic<Hook*> installed{nullptr};

// The hook's verdict: 0 to run the call, else the errno to fail it with.
int Check(Operation operation, const char* path) {
  Hook* hook = installed.load(std::memory_order_relaxed);
  if (hook == nullptr) [[likely]] {
    return 0;
  }
  return hook->Before(operation, path);
}

// Runs `call` unless the hook fails it; then -1 with the hook's errno.
template <typename Call>
auto Run(Operation operation, const char* path, Call call) -> decltype(call()) {
  if (const int injected = Check(operation, path)) {
    errno = injected;
    return -1;
  }
  return call();
}

}  // namespace

std::string_view Name(Operation operation) {
  switch (operation) {
    case Operation::Open: return "open";
    case Operation::Read: return "read";
    case Operation::Write: return "write";
    case Operation::Sync: return "fsync";
    case Operation::Close: return "close";
    case Operation::Rename: return "rename";
    case Operation::Link: return "link";
    case Operation::Unlink: return "unlink";
    case Operation::ChangeMode: return "fchmod";
    case Operation::Stat: return "stat";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// exchange returns the hook it replaces, so with A then B installed, ending B's scope brings back
// A.
ScopedHook::ScopedHook(Hook& hook) : previous_(installed.exchange(&hook)) {}
ScopedHook::~ScopedHook() { installed.store(previous_); }

int Open(const char* path, int flags, mode_t mode) {
  return Run(Operation::Open, path, [&] { return ::open(path, flags, mode); });
}

ssize_t Read(int fd, void* buffer, std::size_t size) {
  return Run(Operation::Read, nullptr, [&] { return ::read(fd, buffer, size); });
}

ssize_t Write(int fd, const void* data, std::size_t size) {
  return Run(Operation::Write, nullptr, [&] { return ::write(fd, data, size); });
}

int Sync(int fd) {
  return Run(Operation::Sync, nullptr, [&] { return ::fsync(fd); });
}

int Close(int fd) {
  // Does not use Run, which would skip the system call and leak the descriptor.
  if (const int injected = Check(Operation::Close, nullptr)) {
    ::close(fd);
    // Set after the real close, which may change errno itself.
    errno = injected;
    return -1;
  }
  return ::close(fd);
}

int Rename(const char* from, const char* to) {
  return Run(Operation::Rename, from, [&] { return ::rename(from, to); });
}

int Link(const char* from, const char* to) {
  return Run(Operation::Link, from, [&] { return ::link(from, to); });
}

int Unlink(const char* path) {
  return Run(Operation::Unlink, path, [&] { return ::unlink(path); });
}

int ChangeMode(int fd, mode_t mode) {
  return Run(Operation::ChangeMode, nullptr, [&] { return ::fchmod(fd, mode); });
}

int Stat(const char* path, struct stat* info) {
  return Run(Operation::Stat, path, [&] { return ::stat(path, info); });
}

int LinkStat(const char* path, struct stat* info) {
  // Reported as Stat too, so a hook cannot tell the two apart.
  return Run(Operation::Stat, path, [&] { return ::lstat(path, info); });
}

}  // namespace engine::file_ops
