// Deferred clips in playback: the worker makes them in the background, in the
// order asked for; the silent back end plays them without ever making them; the
// mixer (on SDL's dummy driver) starts a source whose clip is still being made
// once it is ready, with its clock held until then.
#include "AudioTestSupport.h"

#include "engine/audio/ClipWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

/// Waits (up to a generous bound, so a slow machine does not fail) until pred.
template <class Pred>
bool WaitFor(Pred pred) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// Holds makers back until opened; opens itself when it goes, so a failed check
/// never leaves the worker waiting (declare it after the engine).
class Gate {
 public:
  Gate() = default;
  ~Gate() { Open(); }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;
  void Open() {
    if (!open_) promise_.set_value();
    open_ = true;
  }
  std::shared_future<void> Future() const { return future_; }

 private:
  std::promise<void> promise_;
  std::shared_future<void> future_ = promise_.get_future().share();
  bool open_ = false;
};

/// Deferred clips that write down who made them, and when.
struct MakingLog {
  std::mutex mutex;
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;

  engine::AudioClipPtr Clip(std::string name, std::size_t frames, int rate = 1000) {
    return std::make_shared<engine::AudioClip>(name, rate, 1, frames, [this, name, frames] {
      const std::lock_guard lock(mutex);
      order.push_back(name);
      threads.push_back(std::this_thread::get_id());
      return std::vector<float>(frames, 0.25f);
    });
  }
  std::size_t Made() {
    const std::lock_guard lock(mutex);
    return order.size();
  }
};

TEST(ClipWorker, MakesClipsInTheBackgroundInTheOrderAsked) {
  MakingLog log;
  const auto a = log.Clip("a", 10), b = log.Clip("b", 10), c = log.Clip("c", 10);
  engine::ClipWorker worker;
  EXPECT_FALSE(worker.Started()) << "no thread before the first request";
  worker.Request(a);
  worker.Request(b);
  worker.Request(a);  // asked for twice: made once
  worker.Request(c);
  EXPECT_TRUE(worker.Started());
  ASSERT_TRUE(WaitFor([&] { return a->IsReady() && b->IsReady() && c->IsReady(); }));
  EXPECT_EQ(log.order, (std::vector<std::string>{"a", "b", "c"}));
  for (std::thread::id id : log.threads) EXPECT_NE(id, std::this_thread::get_id());

  // A clip that is ready already is not queued.
  worker.Request(std::make_shared<engine::AudioClip>("made", 1000, 1, std::vector<float>(4, 0.0f)));
  EXPECT_EQ(worker.Waiting(), 0u);
}

TEST(ClipWorker, GoingAwayLetsGoOfEveryClip) {
  std::promise<void> started;
  Gate gate;
  auto slow = std::make_shared<engine::AudioClip>("slow", 1000, 1, 1, [&started, held = gate.Future()] {
    started.set_value();
    held.wait();
    return std::vector<float>{0.0f};
  });
  MakingLog log;
  auto queued = log.Clip("queued", 1);
  {
    engine::ClipWorker worker;
    worker.Request(slow);
    worker.Request(queued);
    started.get_future().wait();
    gate.Open();  // the worker is told to stop while finishing `slow` (or just after)
  }
  EXPECT_TRUE(slow->IsReady()) << "the clip in hand is finished";
  EXPECT_EQ(slow.use_count(), 1);
  EXPECT_EQ(queued.use_count(), 1) << "a clip still waiting is dropped, not leaked";
}

TEST(DeferredClip, SilentBackEndPlaysItWithoutEverMakingIt) {
  audio_test::SilentAudioFixture f;
  std::atomic<int> runs = 0;
  auto clip = std::make_shared<engine::AudioClip>("music", 1000, 1, 500, [&runs] {
    ++runs;
    return std::vector<float>(500, 0.0f);
  });
  f.audio.Preload(clip);
  engine::AudioSource& source = f.Source(clip);
  source.Play();
  EXPECT_NE(source.Voice(), engine::kNoVoice) << "starts at once: nothing to wait for";
  for (int frame = 0; frame < 4; ++frame) f.engine.Step(0.1f);
  EXPECT_NEAR(source.Time(), 0.4, 1e-6) << "clocked as any clip";
  f.engine.Step(0.25f);
  EXPECT_FALSE(source.IsPlaying()) << "ended at the announced length (0.5 s)";
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(clip->IsReady());
  EXPECT_FALSE(f.audio.Worker().Started()) << "a muted run starts no thread";
}

using MixerFixture = audio_test::MixerAudioFixture;

TEST(DeferredClip, MixerStartsASourceWhenItsClipIsMade) {
  MixerFixture f;
  if (!f.HasMixer()) GTEST_SKIP() << "SDL could not open its dummy audio driver here";
  Gate gate;
  std::atomic<bool> madeOnMain = false;
  const auto mainThread = std::this_thread::get_id();
  auto clip = std::make_shared<engine::AudioClip>("music", 22050, 1, 22050, [&, held = gate.Future()] {
    held.wait();
    madeOnMain = std::this_thread::get_id() == mainThread;
    return std::vector<float>(22050, 0.1f);
  });
  engine::AudioSource& source = f.Source(clip, true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Voice(), engine::kNoVoice) << "nothing to play yet";
  EXPECT_DOUBLE_EQ(source.Length(), 1.0) << "the length is known before the samples";
  for (int frame = 0; frame < 3; ++frame) f.engine.Step(0.1f);  // frames go on: nobody waits
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.0) << "the clock holds until the sound starts";
  EXPECT_EQ(source.Voice(), engine::kNoVoice);

  gate.Open();
  ASSERT_TRUE(WaitFor([&] { return clip->IsReady(); }));
  EXPECT_FALSE(madeOnMain) << "made by the worker";
  f.engine.Step(0.1f);  // this frame end finds it made and starts it
  ASSERT_NE(source.Voice(), engine::kNoVoice);
  EXPECT_TRUE(f.audio.Backend().IsVoicePlaying(source.Voice()));
  EXPECT_DOUBLE_EQ(source.Time(), 0.0) << "as in the frame of a Play";
  f.engine.Step(0.1f);
  EXPECT_NEAR(source.Time(), 0.1, 1e-6);
}

TEST(DeferredClip, MixerPreloadMakesInTheBackgroundAndThenPlaysAtOnce) {
  MixerFixture f;
  if (!f.HasMixer()) GTEST_SKIP() << "SDL could not open its dummy audio driver here";
  MakingLog log;
  auto effect = log.Clip("effect", 2205, 22050), music = log.Clip("music", 22050, 22050);
  f.audio.Preload(effect);
  f.audio.Preload(music);
  EXPECT_TRUE(f.audio.Worker().Started());
  ASSERT_TRUE(WaitFor([&] { return effect->IsReady() && music->IsReady(); }));
  EXPECT_EQ(log.order, (std::vector<std::string>{"effect", "music"}));
  f.engine.Step(0.016f);  // converted for the device here
  engine::AudioSource& source = f.Source(music);
  source.Play();
  EXPECT_NE(source.Voice(), engine::kNoVoice) << "a made clip starts in Play, as before";

  // Played while paused and before it is made: it waits for both.
  Gate gate;
  auto late = std::make_shared<engine::AudioClip>("late", 22050, 1, 100, [held = gate.Future()] {
    held.wait();
    return std::vector<float>(100, 0.0f);
  });
  f.engine.SetPaused(true);
  engine::AudioSource& waiting = f.Source(late);
  waiting.Play();
  f.engine.SetPaused(false);
  f.engine.Step(0.016f);
  EXPECT_EQ(waiting.Voice(), engine::kNoVoice) << "resumed, but the clip is not made yet";
  gate.Open();
  ASSERT_TRUE(WaitFor([&] { return late->IsReady(); }));
  f.engine.Step(0.016f);
  EXPECT_NE(waiting.Voice(), engine::kNoVoice);
}

}  // namespace
