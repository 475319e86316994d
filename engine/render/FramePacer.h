#pragma once
// FramePacer: holds a frame loop to a frame rate by sleeping, never by polling
// the clock. The window back end owns one and calls WaitForNextFrame after each
// Present when vsync does not pace it (a positive target frame rate, or a
// renderer that cannot wait for vsync, as under a virtual display).
//
// The frames are due on a fixed schedule (one period apart from the first
// frame), so a sleep that wakes a little late shortens the next wait instead of
// pushing every later frame back; a frame that finds itself more than a period
// behind (a hitch: a load, the window dragged) starts the schedule again from now
// rather than racing to catch up. The whole wait is one sleep of the time left:
// a loop that spun on the clock for the last fraction of a millisecond cost a few
// percent of a core at 60 frames a second, for a precision no display shows.
//
// The clock and the sleep are given as functions (SDL's performance counter and
// a thread sleep in the game; a fake clock in tests), in ticks of the clock.

#include <cstdint>
#include <functional>

namespace engine {

class FramePacer {
 public:
  struct Clock {
    /// The time now, in ticks.
    std::function<std::uint64_t()> now;
    /// Ticks per second.
    std::uint64_t frequency = 0;
    /// Blocks for about this many ticks.
    std::function<void(std::uint64_t ticks)> sleep;
  };

  explicit FramePacer(Clock clock);
  /// SDL's performance counter, slept with the standard library's thread sleep.
  FramePacer();

  /// Sleeps until the next frame at framesPerSecond (> 0) is due; the first call
  /// after Restart (or after a hitch) returns at once and starts the schedule.
  void WaitForNextFrame(int framesPerSecond);
  /// Forgets the schedule (the next wait starts one from now), e.g. after vsync
  /// paced the frames for a while.
  void Restart() { nextFrameDue_ = 0; }

 private:
  Clock clock_;
  std::uint64_t nextFrameDue_ = 0;  // clock ticks; 0: no schedule yet
};

}  // namespace engine
