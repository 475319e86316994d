#include "engine/audio/ClipWorker.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

ClipWorker::~ClipWorker() {
  if (thread_.joinable()) {
    thread_.request_stop();  // wakes the wait in Run
    thread_.join();
  }
}

void ClipWorker::Request(AudioClipPtr clip) {
  if (!clip || clip->IsReady()) return;
  {
    const std::lock_guard lock(mutex_);
    if (std::find(queue_.begin(), queue_.end(), clip) != queue_.end()) return;  // asked for already
    queue_.push_back(std::move(clip));
    if (!thread_.joinable()) {
      thread_ = std::jthread([this](std::stop_token stop) { Run(std::move(stop)); });
      return;  // the new thread finds the queue filled
    }
  }
  wake_.notify_one();
}

bool ClipWorker::Started() const {
  const std::lock_guard lock(mutex_);
  return thread_.joinable();
}

std::size_t ClipWorker::Waiting() const {
  const std::lock_guard lock(mutex_);
  return queue_.size();
}

void ClipWorker::Run(std::stop_token stop) {
  for (;;) {
    AudioClipPtr clip;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); }) || stop.stop_requested()) return;
      clip = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      clip->Samples();
    } catch (const std::exception& error) {
      // The clip stays unmade; whoever reads its samples next tries again.
      log::Error("Audio: the samples of {0} could not be made: {1}", clip->Name(), error.what());
    }
  }
}

}  // namespace engine
