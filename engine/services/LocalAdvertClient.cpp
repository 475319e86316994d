#include "engine/services/LocalAdvertClient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr const char* kNoFill = "No fill from the local advert network";

/// A delay the clock can hold: negative or not a number is "now", and nothing
/// waits longer than a day (the configuration allows a minute).
std::chrono::steady_clock::duration DelayOf(double seconds) {
  if (!(seconds > 0.0)) return {};
  const double capped = std::min(seconds, 86400.0);
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(capped));
}

}  // namespace

LocalAdvertClient::LocalAdvertClient(ServicesConfig::Advert config) : config_(config) {
  worker_ = std::thread([this] { Run(); });
}

LocalAdvertClient::~LocalAdvertClient() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();  // undelivered notifications are dropped
  }
  wake_.notify_all();
  // A notification under way finishes first; any call it makes into this client
  // finds it stopping and does nothing.
  worker_.join();
}

// -- AdvertClient -------------------------------------------------------------------

void LocalAdvertClient::Initialize(std::string_view /*appId*/) {
  const std::lock_guard lock(mutex_);
  initialized_ = true;
}

bool LocalAdvertClient::Initialized() const {
  const std::lock_guard lock(mutex_);
  return initialized_;
}

void LocalAdvertClient::SetPartnerPersonalizedAds(bool consent) {
  const std::lock_guard lock(mutex_);
  partnerConsent_ = consent;
}

bool LocalAdvertClient::PartnerPersonalizedAds() const {
  const std::lock_guard lock(mutex_);
  return partnerConsent_;
}

// -- RewardedVideo ----------------------------------------------------------------------

void LocalAdvertClient::Subscribe(RewardedVideoEvents events) {
  auto shared = std::make_shared<const RewardedVideoEvents>(std::move(events));
  const std::lock_guard lock(mutex_);
  events_ = std::move(shared);
}

AdRequestId LocalAdvertClient::Load(std::string_view /*adUnitId*/) {
  const std::lock_guard lock(mutex_);
  const AdRequestId request = nextRequest_++;
  // The newest request is the one that will become the loaded video; an older
  // one still in flight is answered all the same, under its own id.
  pendingRequest_ = request;
  loadedRequest_ = 0;
  Schedule(config_.loadDelaySeconds, config_.loads ? Notice::Loaded : Notice::FailedToLoad, request);
  return request;
}

bool LocalAdvertClient::IsLoaded() const {
  const std::lock_guard lock(mutex_);
  return loadedRequest_ != 0;
}

void LocalAdvertClient::Show() {
  std::function<void(double)> present;
  {
    const std::lock_guard lock(mutex_);
    if (loadedRequest_ == 0 || stopping_) return;
    const AdRequestId request = loadedRequest_;
    loadedRequest_ = 0;  // a video is shown once
    // A video that never opens is used up all the same, and never heard of again.
    if (!config_.opens) return;
    showingRequest_ = request;
    Schedule(0.0, Notice::Opening, request);
    present = present_;
  }
  // Outside the lock: the overlay may answer from inside (a scripted presenter),
  // and its answer then follows the opening already queued.
  if (present) {
    present(config_.countdownSeconds);
  } else {
    ClosedEarly();
  }
}

// -- The presenter ---------------------------------------------------------------------

void LocalAdvertClient::SetPresenter(std::function<void(double countdownSeconds)> present) {
  const std::lock_guard lock(mutex_);
  present_ = std::move(present);
}

void LocalAdvertClient::WatchedToTheEnd() { Answer(true, false); }
void LocalAdvertClient::ClosedEarly() { Answer(false, false); }
void LocalAdvertClient::Visited() { Answer(false, true); }

void LocalAdvertClient::SetConfig(const ServicesConfig::Advert& config) {
  const std::lock_guard lock(mutex_);
  config_ = config;
}

bool LocalAdvertClient::Showing() const {
  const std::lock_guard lock(mutex_);
  return showingRequest_ != 0;
}

void LocalAdvertClient::Answer(bool completed, bool visited) {
  const std::lock_guard lock(mutex_);
  if (showingRequest_ == 0) return;  // nothing shown, or already answered
  const AdRequestId request = showingRequest_;
  showingRequest_ = 0;
  if (completed) Schedule(0.0, Notice::Completed, request);
  if (visited) Schedule(0.0, Notice::LeftApplication, request);
  Schedule(0.0, Notice::Closed, request);
}

// -- The worker ---------------------------------------------------------------------------

void LocalAdvertClient::Schedule(double delaySeconds, Notice notice, AdRequestId request) {
  if (stopping_) return;
  jobs_.push_back({std::chrono::steady_clock::now() + DelayOf(delaySeconds), notice, request});
  wake_.notify_one();
}

void LocalAdvertClient::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // The first of the earliest: jobs are few (a load, a show's three notices).
    const auto next = std::min_element(jobs_.begin(), jobs_.end(),
                                       [](const Job& a, const Job& b) { return a.due < b.due; });
    if (next->due > std::chrono::steady_clock::now()) {
      const auto due = next->due;
      wake_.wait_until(lock, due);
      continue;
    }
    const Job job = *next;
    jobs_.erase(next);
    if (job.notice == Notice::Loaded && job.request == pendingRequest_) loadedRequest_ = job.request;
    if ((job.notice == Notice::Loaded || job.notice == Notice::FailedToLoad) && job.request == pendingRequest_) {
      pendingRequest_ = 0;
    }
    const std::shared_ptr<const RewardedVideoEvents> events = events_;
    lock.unlock();
    if (events) Deliver(job, *events);
    lock.lock();
  }
}

void LocalAdvertClient::Deliver(const Job& job, const RewardedVideoEvents& events) {
  const auto call = [&job](const std::function<void(AdRequestId)>& notify) {
    if (notify) notify(job.request);
  };
  switch (job.notice) {
    case Notice::Loaded:
      call(events.loaded);
      break;
    case Notice::FailedToLoad:
      if (events.failedToLoad) events.failedToLoad(job.request, kNoFill);
      break;
    case Notice::Opening:
      call(events.opening);
      break;
    case Notice::Completed:
      call(events.completed);
      break;
    case Notice::LeftApplication:
      call(events.leftApplication);
      break;
    case Notice::Closed:
      call(events.closed);
      break;
  }
}

}  // namespace engine
