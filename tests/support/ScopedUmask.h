#pragma once
// The process's umask set for one scope, for tests of the modes files are given.
// Owned by the test that creates it; the old umask is put back when it goes.

#include <sys/stat.h>

namespace testing_support {

class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t old_;
};

}  // namespace testing_support
