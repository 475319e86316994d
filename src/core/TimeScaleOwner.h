#pragma once
// TimeScaleOwner: the one writer of the game's time scale (engine::Time::
// timeScale). Whoever needs the game stopped asks it with a named request and
// lets go of that request later; the time scale is 0 while any request holds,
// and when the last one lets go it returns to the scale the game ran at before
// the first one came (a slowed moment stays slowed).
//
// It is an engine service, made by the first Of(engine) and torn down with the
// engine's services (after the world). The askers:
//   - PauseController: Request::PauseOverlay while the pause overlay is up;
//   - FacebookInitializer: Request::SocialPlatformScreen while the social
//     platform's own screens cover the game.
//
// It also answers who owns the input: while the pause overlay's request holds,
// and for the rest of the frame in which it let go, only the pause overlay
// answers keys and the controller (PauseOverlayOwnsInput). So the Return that
// resumes is not read a second time by the advert's overlay or the tutorial
// underneath. Main thread only; Hold, Release and the readings make no heap call.

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {
class Engine;
}

namespace Corvane {

class TimeScaleOwner {
 public:
  enum class Request : std::uint8_t { PauseOverlay, SocialPlatformScreen };

  explicit TimeScaleOwner(engine::Engine& engine) : engine_(engine) {}
  TimeScaleOwner(const TimeScaleOwner&) = delete;
  TimeScaleOwner& operator=(const TimeScaleOwner&) = delete;

  /// The engine's owner, made on first use.
  static TimeScaleOwner& Of(engine::Engine& engine);
  /// The engine's owner, or null when nobody has asked yet.
  static const TimeScaleOwner* Find(const engine::Engine& engine);

  /// Stops the game's time for request (nothing when it holds already).
  void Hold(Request request);
  /// Lets go of request (nothing when it does not hold); the time runs again
  /// once no request holds.
  void Release(Request request);

  bool Holds(Request request) const { return held_[Index(request)]; }
  /// Some request holds: the time scale is 0.
  bool Stopped() const;
  /// The pause overlay holds, or let go in this frame (above).
  bool PauseOverlayOwnsInput() const;

 private:
  static constexpr std::size_t kRequests = 2;
  static constexpr std::size_t Index(Request request) { return static_cast<std::size_t>(request); }

  engine::Engine& engine_;
  std::array<bool, kRequests> held_{};
  float runningScale_ = 1.0f;
  std::int64_t pauseOverlayReleasedFrame_ = -1;
};

}  // namespace Corvane
