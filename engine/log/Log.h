#pragma once
// The engine's log: information and error lines, formatted with fmt's numbered
// placeholders ("{0}"). spdlog does the writing; tests attach a LogCapture to see
// what was logged. Every line also goes to the trace sink when tracing is on.
//
// Main thread first, but safe from any thread: the online services' completion
// handlers (which may run on other threads) only ever write to the log.

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

/// One line as written, without time stamp or level prefix.
struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {

/// Writes a line at the given level. The text is already formatted.
void Write(LogLevel level, std::string_view text);

/// Information line; placeholders are fmt's ("{0}", "{1}" or "{}").
template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
inline void Info(std::string_view text) { Write(LogLevel::Info, text); }

/// Error line; placeholders as for Info.
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

/// Mutes the console output (lines still reach captures and the trace).
/// Tests that provoke errors on purpose use it to keep their output readable.
void SetConsoleEnabled(bool enabled);

}  // namespace log

/// Collects every line logged while it is alive (from any thread). Captures nest:
/// each live capture sees every line. Owned by the test that creates it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// A copy of the lines seen so far, in order.
  std::vector<LogLine> Lines() const;
  /// Only the texts of the lines at one level.
  std::vector<std::string> Texts(LogLevel level) const;
  /// True when some line at that level contains the fragment.
  bool Contains(LogLevel level, std::string_view fragment) const;
  void Clear();

 private:
  friend void log::Write(LogLevel, std::string_view);
  void Add(LogLevel level, std::string_view text);
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
