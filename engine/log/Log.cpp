/*
 * Sends a log line to the coloured stderr console if that is enabled, then to the live captures,
 * then to the trace. One process-wide state holds the console logger and the list of captures,
 * which a capture joins when built and leaves when destroyed. The state's mutex guards the list
 * and a capture's own mutex guards its lines; Write takes them in that order.
 */
#include "engine/log/Log.h"

#include "engine/log/Trace.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  std::shared_ptr<spdlog::logger> console;
  std::atomic<bool> consoleEnabled{true};

  LogState() {
    console = spdlog::stderr_color_mt("deepbore");
    console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    console->set_level(spdlog::level::info);
  }
};

LogState& State() {
  // Built on first use, so logging works even from the constructors of other static objects.
  static LogState state;
  return state;
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.consoleEnabled.load(std::memory_order_relaxed)) {
    if (level == LogLevel::Error) {
      // The text is passed as an argument, not as the format, so a line containing "{0}" prints
      // unchanged.
      state.console->error("{}", text);
    } else {
      state.console->info("{}", text);
    }
  }
  {
    std::lock_guard lock(state.mutex);
    for (LogCapture* capture : state.captures) capture->Add(level, text);
  }
  trace::Log(level == LogLevel::Error, text);
}

void SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

}  // namespace log

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // The lock makes this wait for a Write that is walking the list; afterwards no Write can reach
  // this object.
  std::erase(state.captures, this);
}

void LogCapture::Add(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const LogLine& line : lines_) {
    if (line.level == level) texts.push_back(line.text);
  }
  return texts;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(fragment) != std::string::npos;
  });
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
