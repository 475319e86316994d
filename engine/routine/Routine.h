#pragma once
// Routine: a frame-stepped coroutine (C++20), the way a component waits across
// frames without a state machine of its own:
//
//   engine::Routine Fade(AudioFader& self) {
//     while (self.volume > 0) {
//       self.volume -= 0.1f;
//       co_await engine::NextFrame();
//     }
//     co_await engine::WaitSeconds(0.5f);
//     self.Finish();
//   }
//   ...
//   id_ = StartRoutine(Fade(*this));
//
// A Routine object owns its coroutine until a component starts it; from then on
// the world's scheduler owns it and destroys its frame when it finishes, is
// stopped, or its component's object is deactivated or destroyed. A routine that
// is stopped from inside itself finishes at its next wait.
//
// A routine's frame lives in ObjectStorage, like the objects: once a routine of
// that size has run, starting it again takes no memory from the heap.
//
// Waits: NextFrame() resumes in the next frame; WaitSeconds(s) once s seconds of
// game (scaled) time have passed; WaitSecondsRealtime(s) in unscaled time;
// WaitUntil(pred) / WaitWhile(pred) test pred each frame. Routines resume after
// Update and the frame's delayed calls, before LateUpdate.

#include "engine/object/ObjectStorage.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

/// Identifies a started routine; stays unique for the run. Empty when refused.
struct RoutineId {
  std::uint64_t value = 0;
  constexpr bool IsNull() const { return value == 0; }
  constexpr bool operator==(const RoutineId&) const = default;
};

/// What a suspended routine waits for. Filled in by the awaitables below.
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, SecondsRealtime, Until, While };
  Kind kind = Kind::None;
  float seconds = 0.0f;     // for Seconds kinds: the duration, turned into a due time by the scheduler
  double dueTime = 0.0;     // set by the scheduler
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    bool failed = false;

    static void* operator new(std::size_t size) { return ObjectStorage::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { ObjectStorage::Release(frame, size); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failed = true; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine over to the caller (the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaitable {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resume in the next frame.
inline detail::WaitAwaitable NextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0f, 0.0, {}}}; }
/// Resume in the first frame at which `seconds` of game (scaled) time have passed.
inline detail::WaitAwaitable WaitSeconds(float seconds) {
  return {{RoutineWait::Kind::Seconds, seconds, 0.0, {}}};
}
/// As WaitSeconds, in unscaled time (goes on while the time scale is 0).
inline detail::WaitAwaitable WaitSecondsRealtime(float seconds) {
  return {{RoutineWait::Kind::SecondsRealtime, seconds, 0.0, {}}};
}
/// Resume in the first frame (from the next one on) in which predicate() is true.
inline detail::WaitAwaitable WaitUntil(std::function<bool()> predicate) {
  return {{RoutineWait::Kind::Until, 0.0f, 0.0, std::move(predicate)}};
}
/// Resume in the first frame (from the next one on) in which predicate() is false.
inline detail::WaitAwaitable WaitWhile(std::function<bool()> predicate) {
  return {{RoutineWait::Kind::While, 0.0f, 0.0, std::move(predicate)}};
}

}  // namespace engine
