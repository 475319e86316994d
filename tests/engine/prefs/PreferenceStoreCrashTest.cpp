// PreferenceStore under SIGKILL: a child process saves as fast as it can and is
// killed at random moments; whatever instant it dies at, the next load must find
// a complete store (the one before, or one of the child's) and report no error.
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::TempDirectory;

// Large enough that a save takes a while, so kills land in the middle of one.
const std::string kContentA(256 * 1024, 'A');
const std::string kContentB(256 * 1024, 'B');
const std::string kInitial = "initial";

// Reports which content the store at `file` holds; fails the test on anything else.
void ExpectCompleteStore(const fs::path& file) {
  LogCapture capture;
  const PreferenceStore store(file);
  const std::string data = store.GetString("Data", "<missing>");
  EXPECT_TRUE(data == kContentA || data == kContentB || data == kInitial)
      << file << " holds " << data.size() << " bytes starting " << data.substr(0, 16);
  EXPECT_TRUE(capture.Texts(LogLevel::Error).empty()) << capture.Texts(LogLevel::Error)[0];
}

[[noreturn]] void SaveForever(const fs::path& file) {
  PreferenceStore store(file);
  for (bool useA = true;; useA = !useA) {
    store.SetString("Data", useA ? kContentA : kContentB);
    if (!store.Save()) _exit(1);
  }
}

TEST(PreferenceStoreCrashTest, KillDuringSaveLeavesACompleteStore) {
  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  {
    PreferenceStore store(file);
    store.SetString("Data", kInitial);
    ASSERT_TRUE(store.Save());
  }

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 15000);

  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) SaveForever(file);

    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving child stopped by itself, status " << status;

    // The backup, when there is one, must be complete as well. It is checked
    // through a copy so that loading it does not tidy the real files.
    const fs::path backup = dir / "prefs.json.bak";
    if (fs::exists(backup)) {
      fs::copy_file(backup, dir / "backup-check.json", fs::copy_options::overwrite_existing);
      ExpectCompleteStore(dir / "backup-check.json");
    }
    ExpectCompleteStore(file);
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
          << entry.path();
    }
  }
}

}  // namespace
}  // namespace engine
