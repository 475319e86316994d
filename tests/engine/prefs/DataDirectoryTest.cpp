// ResolveDataDirectory: which directory is chosen, how it is created, and the
// messages when it cannot be used.
#include "engine/prefs/DataDirectory.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::Mode;
using prefs_test::ScopedEnvironment;
using prefs_test::ScopedUmask;
using prefs_test::TempDirectory;
using prefs_test::WriteFile;

// Each test builds a fresh temporary tree, calls ResolveDataDirectory on paths inside it, and
// compares the returned path, the directory modes and the error text with what it expects. An
// empty returned path means failure. The environment, the umask and the working directory belong
// to the whole process, so tests that change them put them back before they end.
constexpr fs::perms kPrivate = fs::perms::owner_all;

TEST(DataDirectoryTest, ChoosesAndCreatesThePrivateDirectory) {
  struct Case {
    const char* name;
    std::optional<std::string> dataDir;  ///< --data-dir, relative to the temp directory
    std::optional<std::string> xdg;    ///< XDG_DATA_HOME; "/" prefix means below the temp directory
    std::string expected;              ///< relative to the temp directory
    std::vector<std::string> created;  ///< every directory that must be new with mode 0700
  };
  const std::vector<Case> cases = {
      {"data-dir wins", "custom/place", "/xdg", "custom/place", {"custom", "custom/place"}},
      {"xdg", std::nullopt, "/xdg", "xdg/deepbore", {"xdg", "xdg/deepbore"}},
      {"relative xdg ignored",
       std::nullopt,
       "relative/xdg",
       "home/.local/share/deepbore",
       {"home/.local", "home/.local/share", "home/.local/share/deepbore"}},
      {"empty xdg ignored",
       std::nullopt,
       "",
       "home/.local/share/deepbore",
       {"home/.local/share/deepbore"}},
      {"no xdg",
       std::nullopt,
       std::nullopt,
       "home/.local/share/deepbore",
       {"home/.local/share/deepbore"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TempDirectory root;
    // Made by the test itself, so its mode follows the umask; that is why no case lists "home"
    // among the created directories.
    fs::create_directory(root / "home");
    const ScopedEnvironment home("HOME", (root / "home").string());
    std::optional<std::string> xdg = test.xdg;
    // The slash is dropped because joining a path with an absolute one discards the left side:
    // "/xdg" becomes "xdg" below the root. Relative and empty values pass through unchanged.
    if (xdg && xdg->starts_with('/')) xdg = (root.Path() / xdg->substr(1)).string();
    const ScopedEnvironment xdgHome("XDG_DATA_HOME", xdg);
    std::optional<fs::path> dataDir;
    if (test.dataDir) dataDir = root / *test.dataDir;

    // A marker text, so that any write to the message on success shows.
    std::string error = "untouched";
    const fs::path resolved = ResolveDataDirectory(dataDir, &error);
    EXPECT_EQ(resolved, root / test.expected);
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(fs::is_directory(resolved));
    for (const std::string& created : test.created) {
      EXPECT_EQ(Mode(root / created), kPrivate) << created;
    }
    // Resolving again finds the directory in place.
    EXPECT_EQ(ResolveDataDirectory(dataDir, nullptr), resolved);
  }
}

TEST(DataDirectoryTest, CreatedDirectoriesArePrivateWhateverTheUmask) {
  // With 0777 a plain mkdir would yield mode 0000, so the private mode can't come from mkdir's
  // argument alone. With 0 nothing is masked, so too wide a requested mode would show.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}, mode_t{0777}}) {
    SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << mask);
    TempDirectory root;
    {
      const ScopedUmask umask(mask);
      ASSERT_EQ(ResolveDataDirectory(root / "a" / "b", nullptr), root / "a" / "b");
    }
    EXPECT_EQ(Mode(root / "a"), kPrivate);
    EXPECT_EQ(Mode(root / "a" / "b"), kPrivate);
  }
}

TEST(DataDirectoryTest, ExistingDirectoryIsUsedAsItIs) {
  TempDirectory root;
  fs::create_directory(root / "shared");
  // Mode 0750 differs from 0700, so tightening an existing directory would be noticed.
  fs::permissions(root / "shared",
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // Paths "shared/" and "shared" compare unequal, so this also checks that the trailing slash is
  // removed.
  EXPECT_EQ(ResolveDataDirectory(root / "shared/", nullptr), root / "shared");
  EXPECT_EQ(Mode(root / "shared"),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST(DataDirectoryTest, RelativeDataDirBecomesAbsolute) {
  TempDirectory root;
  const fs::path previous = fs::current_path();
  fs::current_path(root.Path());
  const fs::path resolved = ResolveDataDirectory(fs::path("saves"), nullptr);
  // Restored before the checks and before the temporary directory goes away.
  fs::current_path(previous);
  EXPECT_EQ(resolved, root / "saves");
  EXPECT_TRUE(fs::is_directory(root / "saves"));
}

TEST(DataDirectoryTest, FileInTheWayIsReportedWithItsPath) {
  TempDirectory root;
  WriteFile(root / "file", "not a directory");
  struct Case {
    fs::path dataDir;
    std::vector<fs::path> named;  ///< paths the message must contain
  };
  const std::vector<Case> cases = {
      {root / "file", {root / "file"}},
      {root / "file" / "deeper", {root / "file" / "deeper", root / "file"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.dataDir);
    std::string error;
    EXPECT_TRUE(ResolveDataDirectory(test.dataDir, &error).empty());
    for (const fs::path& named : test.named) {
      // The quotes matter: 'root/file' with its closing quote does not match inside
      // 'root/file/deeper', so the second case needs both paths named separately.
      EXPECT_NE(error.find("'" + named.string() + "'"), std::string::npos) << error;
    }
    EXPECT_TRUE(ResolveDataDirectory(test.dataDir, nullptr).empty());
  }
  std::string error;
  // An empty path that was given is an error, unlike nullopt, which falls back to the environment.
  EXPECT_TRUE(ResolveDataDirectory(fs::path(), &error).empty());
  EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
