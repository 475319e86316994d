/*
 * Turns haptic kinds into rumble on a game controller through SDL. Play looks up a pattern and
 * Vibrate uses the fixed one; both go to Rumble, which asks State for a controller and converts
 * the strengths to SDL's motor range. State holds the subsystem and at most one open controller,
 * and searches for a new one only when a request finds none usable.
 */
#include "engine/haptics/RumbleHapticsBackend.h"

#include "engine/log/Log.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace engine {

namespace {

struct ControllerDeleter {
  void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};
using ControllerPtr = std::unique_ptr<SDL_GameController, ControllerDeleter>;

/// Keeps the game-controller subsystem initialised while alive.
class ControllerSubsystemLease {
 public:
  ControllerSubsystemLease() : ok_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    if (!ok_) log::Info("Haptics: no game-controller subsystem ({0}); rumble is off", SDL_GetError());
  }
  ~ControllerSubsystemLease() {
    // SDL counts subsystem starts, so only a start that succeeded may be paired with a quit; an
    // extra one could stop the subsystem for another user.
    if (ok_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  ControllerSubsystemLease(const ControllerSubsystemLease&) = delete;
  ControllerSubsystemLease& operator=(const ControllerSubsystemLease&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

// Maps 0..1 onto 0..65535, so 0.6 becomes 39321. The comparison is written so that NaN fails it
// and gives 0, as a negative strength does.
Uint16 ToMotor(float strength) {
  const float clamped = strength >= 0.0f ? (strength > 1.0f ? 1.0f : strength) : 0.0f;
  return static_cast<Uint16>(std::lround(clamped * 65535.0f));
}

}  // namespace

struct RumbleHapticsBackend::State {
  // The controller is closed before the subsystem goes.
  ControllerSubsystemLease subsystem;
  ControllerPtr controller;

  SDL_GameController* Controller() {
    if (!subsystem.Ok()) return nullptr;
    // Dropping a detached controller first lets this same call go on to search for a replacement.
    if (controller && SDL_GameControllerGetAttached(controller.get()) == SDL_FALSE) controller.reset();
    if (controller) return controller.get();
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
      if (SDL_IsGameController(index) == SDL_FALSE) continue;
      // A candidate that has no rumble is closed by its deleter at the end of the pass, before the
      // next index is tried.
      ControllerPtr candidate(SDL_GameControllerOpen(index));
      if (candidate && SDL_GameControllerHasRumble(candidate.get()) == SDL_TRUE) {
        log::Info("Haptics: rumble on {0}", SDL_GameControllerName(candidate.get()) != nullptr
                                                ? SDL_GameControllerName(candidate.get())
                                                : "a game controller");
        controller = std::move(candidate);
        return controller.get();
      }
    }
    return nullptr;
  }
};

RumbleHapticsBackend::RumbleHapticsBackend() : state_(std::make_unique<State>()) {}

RumbleHapticsBackend::~RumbleHapticsBackend() = default;

bool RumbleHapticsBackend::Play(HapticKind kind) {
  const RumblePattern pattern = PatternFor(kind);
  // A zero length, as for None or a number outside the list, answers false without looking for a
  // controller.
  return pattern.milliseconds > 0 && Rumble(pattern);
}

bool RumbleHapticsBackend::Vibrate() { return Rumble(kVibrate); }

bool RumbleHapticsBackend::HasController() const { return state_->controller != nullptr; }

bool RumbleHapticsBackend::Rumble(const RumblePattern& pattern) {
  SDL_GameController* controller = state_->Controller();
  if (controller == nullptr) return false;
  // SDL returns 0 on success, and a new rumble replaces one still running.
  return SDL_GameControllerRumble(controller, ToMotor(pattern.lowFrequency), ToMotor(pattern.highFrequency),
                                  pattern.milliseconds) == 0;
}

}  // namespace engine
