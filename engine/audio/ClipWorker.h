#pragma once
// ClipWorker: one background thread that makes the samples of deferred clips
// (AudioClip's maker) ahead of their first play, so the main thread never waits
// for a long synthesis such as the hangar music.
//
// Owned by the Audio service, which hands it clips from the main thread
// (Audio::Preload, or a source played before its clip was made). The thread is
// started by the first request, so a run whose back end needs no samples (the
// silent one) never starts it. Clips are made one at a time in the order asked
// for. The worker only calls AudioClip::Samples(): the clip guards its own
// making, so a main-thread reader of the same clip waits for the worker (or makes
// the samples itself if the worker has not got to it yet, and the worker then
// skips it). Nothing is reported back: the main thread polls
// AudioClip::IsReady() at its frame end. The worker holds a reference to each
// clip in its queue, so a clip outlives every other holder until it is made or
// the worker goes.
//
// A maker that throws leaves its clip unmade (logged; the next reader of its
// samples tries again). Destroying the worker drops the clips still waiting and
// waits for the one in hand to be finished (a maker cannot be interrupted).

#include "engine/audio/AudioClip.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

class ClipWorker {
 public:
  ClipWorker() = default;
  ~ClipWorker();
  ClipWorker(const ClipWorker&) = delete;
  ClipWorker& operator=(const ClipWorker&) = delete;

  /// Queues clip to be made (nothing for an empty or ready clip, or one already
  /// waiting). Any thread; starts the thread on first use.
  void Request(AudioClipPtr clip);

  /// True once a request has started the thread.
  bool Started() const;
  /// Clips asked for and not yet taken up by the thread.
  std::size_t Waiting() const;

 private:
  void Run(std::stop_token stop);

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<AudioClipPtr> queue_;  // guarded by mutex_
  std::jthread thread_;             // last: stopped and joined before the queue goes
};

}  // namespace engine
