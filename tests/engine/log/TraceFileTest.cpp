// The trace file: one JSON object per line, in the order things happened, for every
// kind of record, each named by the facility that makes it (event raises, log lines,
// the Haptics service, AudioSource::Play, the analytics stand-in).
#include "support/TempDirectory.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

/// A device that plays every kind.
class AnyKindBackend final : public engine::HapticsBackend {
 public:
  std::string_view Name() const override { return "any"; }
  bool Play(engine::HapticKind) override { return true; }
  bool Vibrate() override { return true; }
};

// A last line without a newline still counts as a line, and a file that cannot be opened gives an
// empty list.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(TraceFile, WritesEveryKindOfRecordAsOneJsonLine) {
  testing_support::TempDirectory dir;
  const auto path = dir / "trace.jsonl";
  {
    engine::Engine engine;
    engine::AudioOptions audioOptions;
    audioOptions.backend = engine::AudioBackendKind::Silent;
    engine.AddService<engine::Audio>(engine, audioOptions);
    engine::HapticsOptions hapticsOptions;
    // The options own the backend, so they have to be moved into AddService.
    hapticsOptions.backend = std::make_unique<AnyKindBackend>();
    auto& haptics = engine.AddService<engine::Haptics>(engine, std::move(hapticsOptions));
    // The clip's name is what the sound record prints; its samples are all zero.
    auto clip = std::make_shared<engine::AudioClip>("block_break", 1000, 1, std::vector<float>(100, 0.0f));
    auto& source = engine.world().CreateObject("Speaker").AddComponent<engine::AudioSource>(clip);

    engine::TraceSink sink = engine::trace::JsonLinesFile(path.string());
    ASSERT_TRUE(sink);
    // Installed only after the services and objects exist, so the expected list starts with the
    // first event below.
    engine::trace::SetSink(std::move(sink));
    // Two steps of 0.25 put the clock at frame 2, time 0.5, which every record below carries. Both
    // values are exact in binary, so the printed time has no rounding tail.
    engine.Step(0.25f);
    engine.Step(0.25f);
    engine::trace::Event("onDrillExploded");
    engine::log::Info("bounty {0}", 100);
    // Silences the console only: the error is still expected in the trace.
    engine::log::SetConsoleEnabled(false);
    engine::log::Error("the trap has no sprite");
    engine::log::SetConsoleEnabled(true);
    haptics.Play(engine::HapticKind::HeavyImpact, true);
    haptics.Vibrate();
    source.Play();
    // The parameters go in as JSON text and come out as a nested object, not as a quoted string.
    engine::trace::Analytics("bounty_collected", R"({"amount":"250"})");
    engine::trace::Analytics("mission_started", "{}");
    // Taken out while the engine is still alive, so its teardown adds no records.
    engine::trace::SetSink({});
  }
  EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
                                 R"({"frame":2,"time":0.5,"kind":"event","name":"onDrillExploded"})",
                                 R"({"frame":2,"time":0.5,"kind":"info","text":"bounty 100"})",
                                 R"({"frame":2,"time":0.5,"kind":"error","text":"the trap has no sprite"})",
                                 R"({"frame":2,"time":0.5,"kind":"haptic","name":"HeavyImpact"})",
                                 R"({"frame":2,"time":0.5,"kind":"haptic","name":"Vibrate"})",
                                 R"({"frame":2,"time":0.5,"kind":"sound","name":"block_break"})",
                                 R"({"frame":2,"time":0.5,"kind":"analytics","name":"bounty_collected","params":{"amount":"250"}})",
                                 R"({"frame":2,"time":0.5,"kind":"analytics","name":"mission_started","params":{}})",
                             }));
}

/// While alive, files this process writes may not grow past `bytes` (a disk that
/// fills up): a write beyond fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // The default action of SIGXFSZ ends the process, so it is ignored before the limit drops.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse order: the limit goes back up before the signal gets its old handler.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  // A copy would restore the limit a second time, perhaps while another object still needs it.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

TEST(TraceFile, AWriteThatFailsIsReportedOnceAndMarksTheTraceFailed) {
  testing_support::TempDirectory dir;
  const auto path = dir / "trace.jsonl";
  engine::LogCapture log;
  engine::log::SetConsoleEnabled(false);
  {
    engine::TraceSink sink = engine::trace::JsonLinesFile(path.string());
    ASSERT_TRUE(sink);
    engine::trace::SetSink(std::move(sink));
    // No engine runs here, so the clock is set by hand; the records show frame 3 and time 0.75.
    engine::trace::SetClock(3, 0.75);
    // The limit holds for the whole process, so it lasts just to the end of this block.
    const FileSizeLimit full(100);
    engine::trace::Event("onGroundGenerated");  // 66 bytes: fits
    // This line needs 64 bytes with its newline, but only 100 - 66 = 34 are left, so its start
    // lands in the file and the rest fails.
    engine::trace::Event("onDrillExploded");    // cut at 100 bytes
    engine::trace::Event("onMissionEnded");     // not written at all
    engine::log::Info("bounty {0}", 100);
  }
  engine::trace::SetSink({});
  engine::log::SetConsoleEnabled(true);
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  // "File too large" is the system's text for EFBIG.
  EXPECT_EQ(errors[0], "The trace file " + path.string() +
                           " could not be written (File too large); the trace stops here");
  EXPECT_TRUE(engine::trace::Failed()) << "the game's exit status says so";
  const std::vector<std::string> lines = ReadLines(path);
  // The whole first line and the 34-byte piece of the second, which has no newline.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"frame":3,"time":0.75,"kind":"event","name":"onGroundGenerated"})");
  EXPECT_EQ(std::filesystem::file_size(path), 100u) << "nothing more after the failure";
}

TEST(TraceFile, ASinkThatFailsIsReportedOutsideItsCall) {
  // The log writes to the trace: a sink that reports from inside its call must not
  // have its message logged there (the trace's lock is held: it would hang).
  engine::LogCapture log;
  engine::log::SetConsoleEnabled(false);
  int calls = 0;
  // Only the first call marks a failure. The error line that follows comes back through this same
  // sink and must not mark another.
  engine::trace::SetSink([&calls](const engine::TraceRecord&) {
    if (++calls == 1) engine::trace::MarkFailed("the first failure");
  });
  engine::trace::Event("a");
  engine::trace::Event("b");
  // The sink refers to the local counter, so it has to go before the test returns.
  engine::trace::SetSink({});
  engine::log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"the first failure"});
  EXPECT_EQ(calls, 3) << "two events and the error's own log line";
  EXPECT_TRUE(engine::trace::Failed());
}

}  // namespace
