#include "engine/services/MainThreadQueue.h"

#include "engine/core/Engine.h"

#include <utility>

namespace engine {

MainThreadQueue::MainThreadQueue(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddFrameStartHook([this] { Drain(); });
}

MainThreadQueue::~MainThreadQueue() {
  engine_.RemoveFrameStartHook(hook_);
  // Whatever is still queued is dropped: its captures are released here, on the
  // main thread, without running (and outside the lock, in case one posts).
  std::vector<std::function<void()>> dropped;
  {
    const std::lock_guard lock(mutex_);
    dropped.swap(posted_);
  }
}

void MainThreadQueue::Post(std::function<void()> call) {
  if (!call) return;
  const std::lock_guard lock(mutex_);
  posted_.push_back(std::move(call));
}

void MainThreadQueue::Drain() {
  if (draining_) return;  // a call of the batch asked for a drain: the rest waits for the next frame
  {
    // Take the batch posted so far; posts from here on (from a call of this
    // batch too) go to the emptied list and wait for the next drain. The two
    // lists swap their buffers, so a steady frame allocates nothing.
    const std::lock_guard lock(mutex_);
    if (posted_.empty()) return;
    running_.swap(posted_);
  }
  draining_ = true;
  for (auto& call : running_) call();
  running_.clear();
  draining_ = false;
}

std::size_t MainThreadQueue::Pending() const {
  const std::lock_guard lock(mutex_);
  return posted_.size();
}

}  // namespace engine
