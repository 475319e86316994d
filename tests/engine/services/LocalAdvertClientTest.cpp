// The local advert network: every notification comes from its worker thread,
// with the id of the request it answers; each outcome of a shown video gives its
// own sequence; an older load's answer never becomes the loaded video; the client
// goes without waiting for, or delivering, what is still due.
#include "engine/services/LocalAdvertClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Lines = std::vector<std::string>;

/// Collects the notifications ("opening 2") from whatever thread sends them.
class Notifications {
 public:
  // The handlers keep a plain pointer to this object, so it has to outlive whatever may still call
  // them. Each one turns its notification into a line with the request id, which lets tests
  // compare whole sequences.
  engine::RewardedVideoEvents Events() {
    engine::RewardedVideoEvents events;
    events.loaded = [this](engine::AdRequestId id) { Add("loaded " + std::to_string(id)); };
    events.failedToLoad = [this](engine::AdRequestId id, const std::string& message) {
      Add("failedToLoad " + std::to_string(id) + " " + message);
    };
    events.opening = [this](engine::AdRequestId id) { Add("opening " + std::to_string(id)); };
    events.closed = [this](engine::AdRequestId id) { Add("closed " + std::to_string(id)); };
    events.completed = [this](engine::AdRequestId id) { Add("completed " + std::to_string(id)); };
    events.leftApplication = [this](engine::AdRequestId id) { Add("leftApplication " + std::to_string(id)); };
    return events;
  }
  /// Waits (at most `limit`) until `count` notifications have come; their lines.
  Lines WaitFor(std::size_t count, std::chrono::milliseconds limit = 2000ms) {
    std::unique_lock lock(mutex_);
    // The condition is checked before sleeping, so notifications that came earlier count. On a
    // timeout the lines so far are returned, and the caller's comparison then fails showing them
    // instead of hanging.
    arrived_.wait_for(lock, limit, [&] { return lines_.size() >= count; });
    return lines_;
  }
  // Returns a copy made under the lock, so the worker may go on adding while the caller reads.
  Lines Now() {
    const std::lock_guard lock(mutex_);
    return lines_;
  }
  void Clear() {
    const std::lock_guard lock(mutex_);
    // The thread ids are kept, so NoneFrom still covers notifications from before the clearing.
    lines_.clear();
  }
  /// Every notification came from a thread other than `caller`.
  bool NoneFrom(std::thread::id caller) {
    const std::lock_guard lock(mutex_);
    for (const auto id : threads_) {
      if (id == caller) return false;
    }
    return true;
  }

 private:
  void Add(std::string line) {
    {
      // The line and its thread id go in under one lock, so a reader finds both or neither. The
      // lock is released before notifying, so a woken waiter need not block on it.
      const std::lock_guard lock(mutex_);
      lines_.push_back(std::move(line));
      threads_.push_back(std::this_thread::get_id());
    }
    arrived_.notify_all();
  }
  // Guards both the lines and the thread ids, which the worker writes and the test reads.
  std::mutex mutex_;
  std::condition_variable arrived_;
  Lines lines_;
  std::vector<std::thread::id> threads_;
};

engine::ServicesConfig::Advert Quick() {
  engine::ServicesConfig::Advert config;
  // With no delay a test waits just for the worker to answer.
  config.loadDelaySeconds = 0.0;
  return config;
}

/// A client with a subscriber; Loaded() loads a video and waits for it.
struct AdvertFixture {
  explicit AdvertFixture(engine::ServicesConfig::Advert config = Quick()) : client(config) {
    video.Subscribe(notes.Events());
  }
  // Waits for one line more than there were before. This holds only if nothing else is due, since
  // another notification arriving first would end the wait early.
  engine::AdRequestId Loaded() {
    const std::size_t before = notes.Now().size();
    const engine::AdRequestId id = video.Load("rewarded");
    notes.WaitFor(before + 1);
    return id;
  }
  Notifications notes;  // outlives the client: its worker may call it until joined
  engine::LocalAdvertClient client;
  // Declared after the client because members are initialised in this order, and the reference is
  // taken from the client.
  engine::RewardedVideo& video = client.Rewarded();
};

TEST(LocalAdvertClient, LoadIsAnsweredFromTheWorkerWithTheRequestsId) {
  struct Case {
    bool loads;
    const char* expected;
    bool loadedAfter;
  };
  for (const Case& c : {Case{true, "loaded 1", true},
                        Case{false, "failedToLoad 1 No fill from the local advert network", false}}) {
    SCOPED_TRACE(c.expected);
    engine::ServicesConfig::Advert config = Quick();
    config.loads = c.loads;
    AdvertFixture ad(config);
    EXPECT_FALSE(ad.video.IsLoaded());
    const engine::AdRequestId id = ad.video.Load("rewarded");
    EXPECT_EQ(id, 1u);
    // Waiting for the answer first makes the IsLoaded check below independent of how quickly the
    // worker runs.
    EXPECT_EQ(ad.notes.WaitFor(1), Lines{c.expected});
    EXPECT_EQ(ad.video.IsLoaded(), c.loadedAfter);
    // Even with no delay the answer comes from the worker, never from inside Load.
    EXPECT_TRUE(ad.notes.NoneFrom(std::this_thread::get_id()));
  }
}

TEST(LocalAdvertClient, LoadWaitsItsDelayInRealTime) {
  engine::ServicesConfig::Advert config;
  config.loadDelaySeconds = 0.2;
  AdvertFixture ad(config);
  // Taken before Load, so the measured time includes the whole delay. Only a lower bound is
  // checked, because a busy machine may take longer.
  const auto start = Clock::now();
  ad.video.Load("rewarded");
  EXPECT_EQ(ad.notes.WaitFor(1), Lines{"loaded 1"});
  EXPECT_GE(Clock::now() - start, 200ms);
}

TEST(LocalAdvertClient, EachAnswerOfTheOverlayGivesItsNotifications) {
  using Answer = std::function<void(engine::LocalAdvertClient&)>;
  struct Case {
    const char* name;
    // Holds a pointer to a member function, which std::function calls on the client passed to it.
    Answer answer;  // empty: no presenter at all
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"watched to the end", &engine::LocalAdvertClient::WatchedToTheEnd, {"opening 1", "completed 1", "closed 1"}},
      {"closed early", &engine::LocalAdvertClient::ClosedEarly, {"opening 1", "closed 1"}},
      {"visited", &engine::LocalAdvertClient::Visited, {"opening 1", "leftApplication 1", "closed 1"}},
      {"no overlay", {}, {"opening 1", "closed 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ServicesConfig::Advert config = Quick();
    // The presenter has to receive exactly this value, which shows that the countdown is passed
    // through from the configuration.
    config.countdownSeconds = 3.5;
    AdvertFixture ad(config);
    std::vector<double> presented;
    // A default id belongs to no thread, so the comparison below can succeed only if the presenter
    // ran.
    std::thread::id presentedOn;
    if (c.answer) {
      ad.client.SetPresenter([&](double seconds) {
        // Needs no lock, because the presenter runs inside Show on the test's own thread, as
        // checked below.
        presented.push_back(seconds);
        presentedOn = std::this_thread::get_id();
      });
    }
    ASSERT_EQ(ad.Loaded(), 1u);
    // Removes the line of the load, so that the counts below cover the show alone.
    ad.notes.Clear();
    ad.video.Show();
    EXPECT_FALSE(ad.video.IsLoaded()) << "a shown video is used up";
    if (c.answer) {
      EXPECT_EQ(presented, std::vector<double>{3.5});
      EXPECT_EQ(presentedOn, std::this_thread::get_id()) << "the overlay is asked inside Show";
      EXPECT_TRUE(ad.client.Showing());
      c.answer(ad.client);
      // Later answers and a second Show (nothing loaded) change nothing.
      ad.client.WatchedToTheEnd();
      ad.client.Visited();
      ad.video.Show();
    }
    // Without a presenter Show has already closed the video by itself; otherwise the answer above
    // has.
    EXPECT_FALSE(ad.client.Showing());
    EXPECT_EQ(ad.notes.WaitFor(c.expected.size()), c.expected);
    // A fresh load is answered after anything still due: nothing more came.
    ad.Loaded();
    // For the early close the list must be opening 1, closed 1, loaded 2. A stray line from the
    // repeated answers would stand before the last one and break the match.
    Lines expected = c.expected;
    expected.push_back("loaded 2");
    EXPECT_EQ(ad.notes.Now(), expected);
    EXPECT_TRUE(ad.notes.NoneFrom(std::this_thread::get_id()));
  }
}

TEST(LocalAdvertClient, AnOverlayThatAnswersFromInsideShowStillFollowsTheOpening) {
  AdvertFixture ad;
  // The answer comes while Show is still on the stack. The opening therefore has to be queued
  // before the presenter is asked, and a lock that the answer also needs must not be held across
  // this call.
  ad.client.SetPresenter([&](double) { ad.client.WatchedToTheEnd(); });
  ad.Loaded();
  ad.video.Show();
  // Nothing was cleared here, so the load's line counts as the first of four.
  EXPECT_EQ(ad.notes.WaitFor(4), (Lines{"loaded 1", "opening 1", "completed 1", "closed 1"}));
}

TEST(LocalAdvertClient, AVideoThatNeverOpensIsUsedUpAndNeverHeardOf) {
  engine::ServicesConfig::Advert config = Quick();
  config.opens = false;
  AdvertFixture ad(config);
  bool presented = false;
  ad.client.SetPresenter([&](double) { presented = true; });
  ad.Loaded();
  ad.video.Show();
  EXPECT_FALSE(presented);
  EXPECT_FALSE(ad.client.Showing());
  EXPECT_FALSE(ad.video.IsLoaded());
  // Asks for a second line that should not come, so a passing run waits out the full 500 ms.
  EXPECT_EQ(ad.notes.WaitFor(2, 500ms), Lines{"loaded 1"}) << "nothing within half a second";
}

TEST(LocalAdvertClient, ShowWithoutALoadedVideoDoesNothing) {
  engine::ServicesConfig::Advert config;
  // Long enough for the second Show to be called while the load is still pending.
  config.loadDelaySeconds = 0.1;
  AdvertFixture ad(config);
  bool presented = false;
  ad.client.SetPresenter([&](double) { presented = true; });
  ad.video.Show();  // nothing ever loaded
  ad.video.Load("rewarded");
  ad.video.Show();  // still loading
  EXPECT_FALSE(presented);
  EXPECT_FALSE(ad.client.Showing());
  EXPECT_EQ(ad.notes.WaitFor(1), Lines{"loaded 1"});
}

TEST(LocalAdvertClient, AnEarlierLoadIsAnsweredUnderItsOwnIdButTheNewestBecomesTheVideo) {
  engine::ServicesConfig::Advert config;
  config.loadDelaySeconds = 0.05;
  // The fixture is not used because a handler has to be wrapped before subscribing. The order
  // stays the same: the notifications are declared first, so they outlive the client.
  Notifications notes;
  engine::LocalAdvertClient client(config);
  engine::RewardedVideo& video = client.Rewarded();
  engine::RewardedVideoEvents events = notes.Events();
  // What IsLoaded says as each answer arrives (asked from the worker thread).
  std::mutex mutex;
  std::vector<bool> loadedAtAnswer;
  // The old handler is copied into the capture before the assignment replaces it. The state is
  // recorded before the line is passed on, so once two lines have arrived, both entries are there.
  events.loaded = [&, loaded = events.loaded](engine::AdRequestId id) {
    {
      const std::lock_guard lock(mutex);
      // Asking from inside a handler requires that the client holds no lock here which IsLoaded
      // needs too.
      loadedAtAnswer.push_back(video.IsLoaded());
    }
    loaded(id);
  };
  video.Subscribe(events);
  const engine::AdRequestId first = video.Load("rewarded");
  // Requested while the first load is still waiting out its 0.05 s, so two requests are open at
  // once.
  const engine::AdRequestId second = video.Load("rewarded");
  EXPECT_NE(first, second);
  EXPECT_EQ(notes.WaitFor(2), (Lines{"loaded " + std::to_string(first), "loaded " + std::to_string(second)}));
  {
    const std::lock_guard lock(mutex);
    // The first answer reports success under its own id, yet the client says that no video is
    // loaded until the second arrives.
    EXPECT_EQ(loadedAtAnswer, (std::vector<bool>{false, true})) << "the earlier answer loads nothing";
  }
  video.Show();  // no overlay: closed at once
  // The four lines are two loads, one opening and one closing. The id on the last tells which load
  // was shown.
  EXPECT_EQ(notes.WaitFor(4).back(), "closed " + std::to_string(second));
}

TEST(LocalAdvertClient, GoesAtOnceWithANotificationStillDue) {
  engine::ServicesConfig::Advert config;
  config.loadDelaySeconds = 30.0;
  Notifications notes;
  const auto start = Clock::now();
  {
    // The inner scope ends the client's life right after the request, so its destructor runs with
    // the load still pending.
    engine::LocalAdvertClient client(config);
    client.Rewarded().Subscribe(notes.Events());
    client.Rewarded().Load("rewarded");
  }
  EXPECT_LT(Clock::now() - start, 5s) << "far less than the 30 s still due, even on a loaded machine";
  EXPECT_TRUE(notes.Now().empty()) << "what was still due is dropped";
}

TEST(LocalAdvertClient, GoesWhileANotificationIsUnderWayThatCallsBackIntoIt) {
  Notifications notes;
  // Written by the worker and read by the test's thread, so it has to be atomic.
  std::atomic<bool> entered{false};
  // Held in an optional so that the test picks the moment of destruction with reset.
  std::optional<engine::LocalAdvertClient> client(std::in_place, Quick());
  engine::RewardedVideo& video = client->Rewarded();
  engine::RewardedVideoEvents events = notes.Events();
  // Replaces the recording handler, so the answer to the first load leaves no line. An entry in
  // the notes could come only from the calls made inside this handler.
  events.loaded = [&](engine::AdRequestId) {
    entered = true;
    std::this_thread::sleep_for(50ms);  // the destructor starts meanwhile
    video.Load("rewarded");              // and finds the client stopping
    video.Show();
  };
  video.Subscribe(events);
  video.Load("rewarded");
  while (!entered.load()) std::this_thread::yield();
  const auto start = Clock::now();
  // Has to wait for the handler still running, about 50 ms, since that handler uses a reference
  // into the client. The bound of 500 ms leaves room for this but not for a stuck join.
  client.reset();
  EXPECT_LT(Clock::now() - start, 500ms);
  // The Load and Show made during shutdown must have produced no notification.
  EXPECT_TRUE(notes.Now().empty());
}

}  // namespace
