#pragma once
// Test helper: a trace sink for the length of a scope. It keeps every record it
// receives (kind, frame, text) and removes itself from the trace when it goes, so
// a failed check never leaves the process-wide sink pointing at a dead test.

#include "engine/log/Trace.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

class TraceRecorder {
 public:
  struct Entry {
    engine::TraceRecord::Kind kind;
    std::int64_t frame;
    std::string text;
    bool operator==(const Entry&) const = default;
  };

  TraceRecorder() {
    engine::trace::SetSink([this](const engine::TraceRecord& record) {
      const std::lock_guard lock(mutex_);
      entries_.push_back({record.kind, record.frame, std::string(record.text)});
    });
  }
  ~TraceRecorder() { engine::trace::SetSink({}); }
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  /// Every record so far, in order.
  std::vector<Entry> Entries() const {
    const std::lock_guard lock(mutex_);
    return entries_;
  }
  /// The records of one kind, in order.
  std::vector<Entry> Of(engine::TraceRecord::Kind kind) const {
    std::vector<Entry> found;
    for (const Entry& entry : Entries()) {
      if (entry.kind == kind) found.push_back(entry);
    }
    return found;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace testing_support
