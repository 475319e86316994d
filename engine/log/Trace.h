#pragma once
// The trace: an optional second record of what happened, for tools and tests that
// check the order of events without reading the game's own log. Off by default.
// When a sink is set, every event raise, every log line, every haptic request and
// every sound played is handed to it with the frame number and game time at that
// moment. The engine keeps the frame and time current (Engine::Step); the sink is
// process-wide.
//
// Who records what:
//   Event     the event assets, on every Raise (the event's name)
//   LogInfo, LogError   the log, on every line (its text)
//   Haptic    the Haptics service, on every request whatever its outcome (the
//             kind's name, "LightImpact", or "Vibrate" for a plain buzz)
//   Sound     an AudioSource, on every Play it accepts (the clip's name), in the
//             frame Play is called: also when the clip starts sounding later (a
//             deferred clip still being made, a pause); refused plays and loop
//             wraps record nothing
//   Analytics the local analytics stand-in, on every event logged (the event's
//             name, and its parameters as the text of a JSON object)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct TraceRecord {
  enum class Kind { Event, LogInfo, LogError, Haptic, Sound, Analytics };
  Kind kind;
  std::int64_t frame;  ///< Engine frame count when it happened.
  double time;         ///< Scaled game time in seconds.
  /// Event name, log text, haptic kind, clip name or analytics event name; valid
  /// only during the call.
  std::string_view text;
  /// Analytics: the event's parameters as a JSON object's text
  /// ({"amount":"250"}, {} for none); empty for the other kinds. Valid only
  /// during the call.
  std::string_view params = {};
};

/// Receives trace records. Called on the thread that raised or logged.
using TraceSink = std::function<void(const TraceRecord&)>;

namespace trace {

/// Sets (or with an empty function removes) the sink. Tracing is on exactly while
/// a sink is set.
void SetSink(TraceSink sink);
bool Enabled();
/// Called by the engine at the start of each frame.
void SetClock(std::int64_t frame, double time);
/// Records an event raise (called by the event assets).
void Event(std::string_view name);
/// Records a log line (called by the log).
void Log(bool error, std::string_view text);
/// Records a haptic request (called by the Haptics service).
void Haptic(std::string_view pattern);
/// Records a sound played (called by AudioSource::Play).
void Sound(std::string_view clip);
/// Records an analytics event (called by the analytics stand-in); paramsJson is
/// the text of a JSON object of strings.
void Analytics(std::string_view name, std::string_view paramsJson);

/// True once a sink reported that it could not write (MarkFailed): the trace is
/// incomplete, and the game exits non-zero at the end. Stays true for the
/// process, also after the sink is removed.
bool Failed();
/// Called by a sink, from inside its call, when a record could not be written:
/// marks the trace failed, and the message is logged as an error once the sink
/// has returned (the log writes to the trace). A sink calls it once, not for
/// every record it then drops. Thread-safe.
void MarkFailed(std::string message);

/// A sink writing one JSON object per line:
/// {"frame":12,"time":0.2,"kind":"event","name":"onGroundGenerated"}
/// {"frame":12,"time":0.2,"kind":"info","text":"..."}      ("error" for errors)
/// {"frame":12,"time":0.2,"kind":"haptic","name":"LightImpact"}
/// {"frame":12,"time":0.2,"kind":"sound","name":"block_break"}
/// {"frame":12,"time":0.2,"kind":"analytics","name":"bounty_collected","params":{"amount":"250"}}
/// Returns an empty sink (and logs an error naming the path) when the file cannot be opened.
/// A write that fails (a full disk) stops the file there and marks the trace
/// failed: "The trace file FILE could not be written (No space left on device)"
/// is logged once.
TraceSink JsonLinesFile(const std::string& path);

}  // namespace trace
}  // namespace engine
