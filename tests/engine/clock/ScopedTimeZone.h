#pragma once
// Test helper: sets TZ for the lifetime of a test and restores the previous
// value (or its absence) afterwards. The zones are POSIX rule strings, so the
// tests need no zone database.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace clock_test {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

// Central European time: UTC+1, summer time UTC+2 from the last Sunday of March
// (02:00 local) to the last Sunday of October (03:00 local).
inline constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// US Eastern time: UTC-5, summer time UTC-4 from the second Sunday of March to the
// first Sunday of November.
inline constexpr const char* kUsEastern = "EST5EDT,M3.2.0,M11.1.0";

}  // namespace clock_test
