#pragma once
// Clock: the game's source of "now" for everything that depends on the date
// (daily rewards, offline earnings, the seeds of generated level sections). The
// engine owns one; nothing reads the system clock directly.
//
// Tests and the command line can move it: an offset shifts every reading by a
// fixed span (to try tomorrow's daily reward today), and a fixed time stops it at
// one moment. The offset applies on top of a fixed time as well, so
// now = (fixed time, or the real time) + offset. Readings that would leave the
// DateTime range are clamped to it, so reading the clock never throws.
//
// A plain value: copies are independent clocks. Not synchronised; set it up on
// the main thread before other threads read it.

#include "engine/clock/DateTime.h"
#include "engine/clock/TimeSpan.h"

#include <cstdint>
#include <optional>

namespace engine {

class Clock {
 public:
  /// A clock showing the real time, without offset.
  Clock() = default;

  /// The current local time (kind Local), in the process's time zone.
  DateTime Now() const;
  /// The current time as UTC (kind Utc).
  DateTime UtcNow() const;
  /// The ticks of Now(): 100-nanosecond units since 0001-01-01 00:00:00 local time.
  std::int64_t TickCount() const;

  /// Shifts every reading by `offset` (negative goes back in time). Replaces any
  /// earlier offset.
  void SetOffset(TimeSpan offset) { offset_ = offset; }
  /// The current offset; zero unless set.
  TimeSpan Offset() const { return offset_; }

  /// Stops the clock at `time` (before the offset is added). A Local or
  /// Unspecified time is taken as local time.
  void SetFixed(DateTime time) { fixed_ = time.ToUniversalTime(); }
  /// Lets the clock follow the real time again.
  void ClearFixed() { fixed_.reset(); }
  /// True while a fixed time is set.
  bool IsFixed() const { return fixed_.has_value(); }

 private:
  TimeSpan offset_;
  std::optional<DateTime> fixed_;  // as UTC
};

}  // namespace engine
