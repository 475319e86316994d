#pragma once
// Ending the process in the middle of a save, as a kill would: work runs in a
// forked child whose preference store's file operations are counted, and the
// child ends (_exit, no clean-up) just before the at-th one. Tests step at
// through 1, 2, ... until the work finishes first, and check after each end what
// the disk (and whatever the child wrote before it ended) holds.

#include "engine/prefs/FileOps.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace hangar_testing {

/// The child's exit status when it was ended at the chosen operation.
inline constexpr int kEndedAtFileOperation = 86;

/// Ends the process before the at-th file operation.
class EndAt final : public engine::file_ops::Hook {
 public:
  explicit EndAt(int at) : at_(at) {}
  int Before(engine::file_ops::Operation, const char*) override {
    if (++count_ == at_) ::_exit(kEndedAtFileOperation);
    return 0;
  }

 private:
  int at_;
  int count_ = 0;
};

/// Runs work in a child process that ends before its at-th file operation;
/// true when it ended there, false when the work finished first.
inline bool EndedBefore(int at, const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    EndAt hook(at);
    const engine::file_ops::ScopedHook scope(hook);
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  return WIFEXITED(status) && WEXITSTATUS(status) == kEndedAtFileOperation;
}

}  // namespace hangar_testing
