#pragma once
// MainThreadQueue: how an outside client's completion, which may arrive on any
// thread, reaches the game: Post hands a call over (thread-safe, never blocks on
// the game), and the calls run on the main thread at the start of the next frame
// (a frame-start hook), in the order posted. An engine service; the game's
// service components post every completion of an outside client
// (engine/services/*) through it, so no game state is touched on another thread.
//
// Lifetime: added before the clients and so torn down after them (services go
// newest first); each client stops and joins its worker before it goes, so no
// post arrives once the queue is gone. Calls still queued at teardown are
// dropped, not run.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Engine;

class MainThreadQueue {
 public:
  explicit MainThreadQueue(Engine& engine);
  ~MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  /// Any thread: runs call on the main thread at the next frame's start.
  void Post(std::function<void()> call);
  /// Main thread: runs every call posted so far (the frame-start hook does).
  /// Calls posted while it runs wait for the next drain.
  void Drain();
  /// Calls waiting (any thread).
  std::size_t Pending() const;

 private:
  Engine& engine_;
  int hook_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;  ///< the batch being run (main thread only)
  bool draining_ = false;                        ///< main thread only: a Drain from inside a call does nothing
};

}  // namespace engine
