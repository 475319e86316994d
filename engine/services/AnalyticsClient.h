#pragma once
// AnalyticsClient: an analytics service as the game uses it: a check of the
// client's dependencies at start, then fire-and-forget events with at most one
// string parameter. LocalAnalyticsClient is the local stand-in: each event is
// appended as a JSON line to analytics.jsonl in the data directory and written
// to the trace ({"kind":"analytics","name":...,"params":{...}}).
//
// Threads: every call on the main thread. The dependency check's completion is
// called on the client's own thread, as a real SDK's is; the caller hands it to
// the main thread (MainThreadQueue) before touching anything of the game.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The dependency check's outcome; its name is what the game logs.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                              UnavailablePermission, UnavailableUpdateRequired, UnavailableOther };
std::string_view DependencyStatusName(DependencyStatus status);

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  /// Checks (and would fix) the dependencies; done gets the result later.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// The client's default application instance (made on first use); its text
  /// form says what it is, never an identifier.
  virtual std::string DefaultApplication() = 0;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) = 0;
};

}  // namespace engine
