#pragma once
// Runs part of a test in a forked child, so that a hang, a crash or a deliberate
// _exit in the code under test ends only the child and the test can report it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace prefs_test {

/// How a child ended: its exit code, or the signal that ended it.
struct ChildEnd {
  bool exited = false;
  int code = -1;    ///< The exit code when `exited`.
  int signal = 0;   ///< The signal otherwise (SIGALRM: it ran out of time).

  bool ExitedWith(int expected) const { return exited && code == expected; }
  std::string Describe() const {
    if (exited) return "exited with " + std::to_string(code);
    return signal == SIGALRM ? std::string("hung (ended by the timeout)")
                             : "ended by signal " + std::to_string(signal);
  }
};

/// Forks; the child runs `body` and ends with the int it returns, through _exit
/// so that nothing the parent buffered is flushed twice. A child still running
/// after `timeoutSeconds` is ended by SIGALRM. The parent waits for the end.
template <typename Body>
ChildEnd RunInChild(Body&& body, unsigned timeoutSeconds = 30) {
  const pid_t child = ::fork();
  if (child == -1) {
    ADD_FAILURE() << "fork failed: " << errno;
    return {};
  }
  if (child == 0) {
    ::alarm(timeoutSeconds);
    int code = 125;
    try {
      code = body();
    } catch (...) {
      code = 126;
    }
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) == -1) {
    if (errno != EINTR) {
      ADD_FAILURE() << "waitpid failed: " << errno;
      return {};
    }
  }
  ChildEnd end;
  end.exited = WIFEXITED(status);
  if (end.exited) {
    end.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    end.signal = WTERMSIG(status);
  }
  return end;
}

}  // namespace prefs_test
