#pragma once
// Haptics: the engine's vibration service. One per engine, made at start-up:
//
//   auto& haptics = engine.AddService<engine::Haptics>(engine);   // desktop rumble
//   haptics.Play(engine::HapticKind::LightImpact, /*allowFallback=*/true);
//
// The engine owns the service; the service owns its back end for its whole life
// (HapticsOptions::backend, or a RumbleHapticsBackend when none is given). Calls
// go straight to the back end: nothing is queued, so a request made in a frame is
// felt in that frame. Main thread only.
//
// Rules for Play(kind, allowFallback):
//   - haptics switched off (SetEnabled(false)): nothing          -> Disabled
//   - kind None (or a number outside the list): nothing          -> Skipped
//   - the back end plays kind                                    -> Played
//   - it cannot, fallback allowed and a plain buzz can be played -> FellBack
//   - otherwise                                                  -> Unavailable
// Vibrate() is one plain buzz: Played, Unavailable or Disabled.
//
// Every request, whatever its outcome, is appended to a record with the engine's
// frame count, so tests (and a debug overlay) can see what the game asked for.
// The record keeps the most recent HapticsOptions::recordLimit requests. With a
// trace sink set (engine/log/Trace.h) every request is also traced, named by its
// kind ("LightImpact") or "Vibrate" for a plain buzz.

#include "engine/haptics/HapticKind.h"
#include "engine/haptics/HapticsBackend.h"

#include <cstddef>
#include <deque>
#include <memory>

namespace engine {

class Engine;

struct HapticsOptions {
  /// Initial state of the player's vibration switch.
  bool enabled = true;
  /// How many recent requests the record keeps (0 keeps none).
  std::size_t recordLimit = 256;
  /// The device; empty means desktop rumble (RumbleHapticsBackend).
  std::unique_ptr<HapticsBackend> backend;
};

class Haptics {
 public:
  explicit Haptics(Engine& engine, HapticsOptions options = {});
  ~Haptics();
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  /// Plays kind, or a plain buzz in its place when it cannot be played and
  /// allowFallback is set (rules in the class comment).
  HapticOutcome Play(HapticKind kind, bool allowFallback);
  /// One plain buzz of medium length.
  HapticOutcome Vibrate();

  /// The vibration switch: while off, requests are recorded but nothing plays.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  /// Recent requests, oldest first.
  const std::deque<HapticRequest>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

  HapticsBackend& Backend() { return *backend_; }

 private:
  HapticOutcome Record(HapticCall call, HapticKind kind, bool allowFallback, HapticOutcome outcome);

  Engine& engine_;
  std::unique_ptr<HapticsBackend> backend_;
  std::deque<HapticRequest> requests_;
  std::size_t recordLimit_;
  bool enabled_;
};

}  // namespace engine
