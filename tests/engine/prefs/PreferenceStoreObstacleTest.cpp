// PreferenceStore when the files around the store get in the way while playing:
// saving sets aside directories at the names it writes instead of failing for
// good, keeps quiet about files that are not there, and says while it fails.
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/prefs/FileOps.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::ReadFile;
using prefs_test::TempDirectory;
using prefs_test::WriteFile;

// The entries of `dir` whose names start with `prefix`.
std::vector<fs::path> Named(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

TEST(PreferenceStoreObstacleTest, DirectoriesAtTheNamesASaveWritesAreSetAside) {
  struct Case {
    const char* name;
    bool beforeStart;  // there when the store loads, else made while playing
  };
  const Case cases[] = {
      {"prefs.json.tmp", false},     {"prefs.json.bak", false}, {"prefs.json.bak.tmp", false},
      {"prefs.json.tmp", true},      {"prefs.json.bak.tmp", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.beforeStart ? " before the start" : " while playing"));
    TempDirectory dir;
    const fs::path file = dir / "prefs.json";
    const fs::path obstacle = dir / c.name;
    {
      PreferenceStore first(file);
      first.SetInt("Currency", 1);
      ASSERT_TRUE(first.Save());
    }
    if (c.beforeStart) {
      fs::create_directory(obstacle);
      WriteFile(obstacle / "keep.txt", "the player's");
    }
    LogCapture capture;
    PreferenceStore store(file);
    if (!c.beforeStart) {
      fs::create_directory(obstacle);
      WriteFile(obstacle / "keep.txt", "the player's");
    }
    store.SetInt("Currency", 2);

    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.SavesFailing());
    EXPECT_EQ(PreferenceStore(file).GetInt("Currency"), 2);
    const std::vector<fs::path> aside = Named(dir.Path(), std::string(c.name) + ".corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0] / "keep.txt"), "the player's");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'" + obstacle.string() + "' is a directory in the way"));
  }
}

TEST(PreferenceStoreObstacleTest, SavesFailingHoldsFromAFailedSaveToASuccessfulOne) {
  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  PreferenceStore store(file);
  store.SetInt("Currency", 1);
  EXPECT_FALSE(store.SavesFailing());

  fs::create_directory(file);  // the store's own name is the player's business: not moved
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.SavesFailing());
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.SavesFailing());

  fs::remove(file);
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.SavesFailing());
}

// A read-only filesystem refuses to unlink even a name that is not there.
class ReadOnlyUnlink final : public file_ops::Hook {
 public:
  int Before(file_ops::Operation operation, const char*) override {
    return operation == file_ops::Operation::Unlink ? EROFS : 0;
  }
};

TEST(PreferenceStoreObstacleTest, AbsentFilesAreNotReportedWhereUnlinkIsRefused) {
  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  ReadOnlyUnlink hook;
  file_ops::ScopedHook scoped(hook);
  LogCapture capture;

  PreferenceStore store(file);
  EXPECT_TRUE(capture.Texts(LogLevel::Error).empty());
  // Nothing is there to remove, so nothing stops the save either.
  store.SetInt("Currency", 1);
  EXPECT_TRUE(store.Save());
  store.SetInt("Currency", 2);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(capture.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace engine
