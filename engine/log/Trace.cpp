#include "engine/log/Trace.h"

#include "engine/file/PrivateFile.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine::trace {
namespace {

struct TraceState {
  std::mutex mutex;
  TraceSink sink;
  std::atomic<bool> enabled{false};
  std::int64_t frame = 0;
  double time = 0.0;
  /// Set by the first failed write, never cleared.
  std::atomic<bool> failed{false};
  /// A failure's message not yet logged: Emit logs it once the sink has returned
  /// (the log writes to the trace, so it cannot be called from inside the sink).
  std::mutex failureMutex;
  std::string unreported;
};

TraceState& State() {
  static TraceState state;
  return state;
}

/// Logs a write failure the sink reported, once, outside the sink.
void ReportFailure() {
  TraceState& state = State();
  std::string message;
  {
    std::lock_guard lock(state.failureMutex);
    message.swap(state.unreported);
  }
  if (!message.empty()) log::Error("{0}", message);
}

void Emit(TraceRecord::Kind kind, std::string_view text, std::string_view params = {}) {
  TraceState& state = State();
  if (!state.enabled.load(std::memory_order_relaxed)) return;
  {
    std::lock_guard lock(state.mutex);
    if (!state.sink) return;
    state.sink(TraceRecord{kind, state.frame, state.time, text, params});
  }
  if (state.failed.load(std::memory_order_relaxed)) ReportFailure();
}

/// How a record of a kind reads in a JSON line: its "kind" and the member that holds its text.
struct LineWords {
  const char* kind;
  const char* field;
};

LineWords WordsFor(TraceRecord::Kind kind) {
  switch (kind) {
    case TraceRecord::Kind::Event: return {"event", "name"};
    case TraceRecord::Kind::LogInfo: return {"info", "text"};
    case TraceRecord::Kind::LogError: return {"error", "text"};
    case TraceRecord::Kind::Haptic: return {"haptic", "name"};
    case TraceRecord::Kind::Sound: return {"sound", "name"};
    case TraceRecord::Kind::Analytics: return {"analytics", "name"};
  }
  return {"?", "text"};
}

}  // namespace

void SetSink(TraceSink sink) {
  TraceState& state = State();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
  state.enabled = static_cast<bool>(state.sink);
}

bool Enabled() { return State().enabled.load(std::memory_order_relaxed); }

bool Failed() { return State().failed.load(); }

void MarkFailed(std::string message) {
  TraceState& state = State();
  std::lock_guard lock(state.failureMutex);
  if (state.unreported.empty()) state.unreported = std::move(message);
  state.failed = true;
}

void SetClock(std::int64_t frame, double time) {
  TraceState& state = State();
  // The clock is not stored while tracing is off, so a new sink sees the last stored frame and
  // time until the next SetClock.
  if (!state.enabled.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(state.mutex);
  state.frame = frame;
  state.time = time;
}

void Event(std::string_view name) { Emit(TraceRecord::Kind::Event, name); }

void Log(bool error, std::string_view text) {
  Emit(error ? TraceRecord::Kind::LogError : TraceRecord::Kind::LogInfo, text);
}

void Haptic(std::string_view pattern) { Emit(TraceRecord::Kind::Haptic, pattern); }

void Sound(std::string_view clip) { Emit(TraceRecord::Kind::Sound, clip); }

void Analytics(std::string_view name, std::string_view paramsJson) {
  Emit(TraceRecord::Kind::Analytics, name, paramsJson);
}

TraceSink JsonLinesFile(const std::string& path) {
  std::string error;
  PrivateFile opened = OpenPrivateFile(path, &error);
  if (!opened) {
    log::Error("Cannot open the trace file: {0}", error);
    return {};
  }
  std::shared_ptr<std::FILE> file(opened.release(), FileCloser{});
  // After a failed write nothing more is written: the line cut short stays the
  // file's last, and the failure is reported once (trace::Failed).
  auto broken = std::make_shared<bool>(false);
  return [file, broken, path](const TraceRecord& record) {
    if (*broken) return;
    nlohmann::ordered_json line;
    line["frame"] = record.frame;
    line["time"] = record.time;
    const LineWords words = WordsFor(record.kind);
    line["kind"] = words.kind;
    line[words.field] = std::string(record.text);
    if (record.kind == TraceRecord::Kind::Analytics) {
      // The parameters are an object in the line, not a string holding one.
      auto params = nlohmann::ordered_json::parse(record.params, nullptr, false);
      line["params"] = params.is_object() ? std::move(params) : nlohmann::ordered_json::object();
    }
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    if (!written || std::fflush(file.get()) != 0) {
      const int reason = errno;
      *broken = true;
      MarkFailed(fmt::format("The trace file {0} could not be written ({1}); the trace stops here", path,
                             reason != 0 ? std::strerror(reason) : "unknown reason"));
    }
  };
}

}  // namespace engine::trace
