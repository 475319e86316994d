// PreferenceStore under injected faults, in the manner of SQLite's crash tests.
// Every file operation of a save or a restore is in turn made the last thing the
// process does (a child ends there at once) or made to fail (EIO). Whichever step
// it is, the files left must hold the last good store, and the next start
// (load, save, load) must find it: never an empty store while a good one existed,
// never a torn one.
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/prefs/FileOps.h"
#include "ChildProcess.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using file_ops::Operation;
using prefs_test::ChildEnd;
using prefs_test::ReadFile;
using prefs_test::RunInChild;
using prefs_test::TempDirectory;
using prefs_test::WriteFile;

/// The exit code of a child that a plan ended.
constexpr int kEndedByPlan = 86;

/// Counts file operations and acts at the k-th (counting from 1): fails it with
/// EIO, or ends the process before it runs. With `noHardLinks` every link fails
/// as on a filesystem without them. A counting plan records each step's name.
class FaultPlan final : public file_ops::Hook {
 public:
  enum class Action { Count, Fail, End };

  FaultPlan(Action action, int at, bool noHardLinks)
      : action_(action), at_(at), noHardLinks_(noHardLinks) {}

  int Before(Operation operation, const char* path) override {
    ++count_;
    if (action_ == Action::Count) {
      std::string step(file_ops::Name(operation));
      if (path != nullptr) step += " " + fs::path(path).filename().string();
      steps_.push_back(std::move(step));
    } else if (count_ == at_) {
      if (action_ == Action::End) ::_exit(kEndedByPlan);
      hit_ = true;
      return EIO;
    }
    return noHardLinks_ && operation == Operation::Link ? EPERM : 0;
  }

  bool Hit() const { return hit_; }
  const std::vector<std::string>& Steps() const { return steps_; }

 private:
  Action action_;
  int at_;
  bool noHardLinks_;
  int count_ = 0;
  bool hit_ = false;
  std::vector<std::string> steps_;
};

// A store's generation is its "Generation" key; the other keys are made from it,
// so a mix of two stores shows.
void Fill(PreferenceStore& store, const std::string& generation) {
  store.SetString("Generation", generation);
  store.SetString("Payload", std::string(4096, generation[0]));
  store.SetInt("Length", static_cast<int>(generation.size()));
}

/// The generation the store holds: "" for an empty store, "mixed" for keys that
/// do not belong together.
std::string Generation(const PreferenceStore& store) {
  if (store.Keys().empty()) return "";
  const std::string generation = store.GetString("Generation", "?");
  const bool whole = store.Keys().size() == 3 &&
                     store.GetString("Payload") == std::string(4096, generation[0]) &&
                     store.GetInt("Length") == static_cast<int>(generation.size());
  return whole ? generation : "mixed";
}

/// What the file holds, read through a copy so the real files stay as they are:
/// "missing", "unreadable", or the generation of the store.
std::string StoredAt(const fs::path& path) {
  if (!fs::exists(path)) return "missing";
  const TempDirectory scratch;
  fs::copy_file(path, scratch / "prefs.json");
  const LogCapture capture;
  const PreferenceStore store(scratch / "prefs.json");
  return capture.Texts(LogLevel::Error).empty() ? Generation(store) : "unreadable";
}

void SaveGeneration(const fs::path& file, const std::string& generation) {
  PreferenceStore store(file);
  Fill(store, generation);
  ASSERT_TRUE(store.Save());
}

/// What the operation under test left in memory.
struct Outcome {
  bool saved = true;       ///< Save's result; true for a load.
  std::string inMemory;    ///< The generation the store object holds.
};

/// Loads the store, sets the "new" generation and saves it, the plan armed for
/// the save only.
Outcome SaveNew(const fs::path& file, file_ops::Hook& plan) {
  PreferenceStore store(file);
  Fill(store, "new");
  Outcome outcome;
  {
    const file_ops::ScopedHook armed(plan);
    outcome.saved = store.Save();
  }
  outcome.inMemory = Generation(store);
  return outcome;
}

/// Loads the store with the plan armed.
Outcome Load(const fs::path& file, file_ops::Hook& plan) {
  const file_ops::ScopedHook armed(plan);
  const PreferenceStore store(file);
  return {true, Generation(store)};
}

struct Scenario {
  const char* name;
  void (*setUp)(const fs::path& file);
  Outcome (*run)(const fs::path& file, file_ops::Hook& plan);
  bool noHardLinks;
  std::set<std::string> storeAfterEnd;   ///< What prefs.json may hold right after the end.
  std::set<std::string> backupAfterEnd;  ///< Likewise prefs.json.bak.
  std::set<std::string> nextStartLoads;  ///< The generations the next start may find.
};

void TwoSaves(const fs::path& file) {
  SaveGeneration(file, "older");
  SaveGeneration(file, "old");
}
void TwoSavesThenShared(const fs::path& file) {
  TwoSaves(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
}
void NoFiles(const fs::path&) {}
void GoodBackupOnly(const fs::path& file) {
  SaveGeneration(file, "old");
  fs::rename(file, fs::path(file) += ".bak");
}
void GoodBackupTornStore(const fs::path& file) {
  GoodBackupOnly(file);
  WriteFile(file, R"({"format": "deepbore-prefs", "version": 1, "values": {"Generation": {"str)");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios = {
      {"save over a store", TwoSaves, SaveNew, false,
       {"old", "new"}, {"older", "old"}, {"old", "new"}},
      {"save over a 0644 store", TwoSavesThenShared, SaveNew, false,
       {"old", "new"}, {"older", "old"}, {"old", "new"}},
      {"save over a store, no hard links", TwoSaves, SaveNew, true,
       {"old", "new"}, {"older", "old"}, {"old", "new"}},
      {"first save", NoFiles, SaveNew, false, {"missing", "new"}, {"missing"}, {"", "new"}},
      {"restore for a torn store", GoodBackupTornStore, Load, false,
       {"unreadable", "old"}, {"old"}, {"old"}},
      {"restore for a torn store, no hard links", GoodBackupTornStore, Load, true,
       {"unreadable", "missing", "old"}, {"old"}, {"old"}},
      {"restore for a missing store", GoodBackupOnly, Load, false,
       {"missing", "old"}, {"old"}, {"old"}},
  };
  return scenarios;
}

bool IsLoad(const Scenario& scenario) { return scenario.run == &Load; }

/// The steps of the scenario's operation, from a run that only counts them.
std::vector<std::string> CountSteps(const Scenario& scenario) {
  const TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  scenario.setUp(file);
  FaultPlan plan(FaultPlan::Action::Count, 0, scenario.noHardLinks);
  scenario.run(file, plan);
  return plan.Steps();
}

/// Files the store wrote must be private; set-aside copies are kept as found.
void ExpectPrivateFiles(const fs::path& dir, bool onlyTemps) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) continue;
    if (onlyTemps && !name.ends_with(".tmp")) continue;
    EXPECT_EQ(fs::status(entry.path()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write)
        << name;
  }
}

/// The next start: load, save, load. Each load must find one of `acceptable`,
/// both the same; a backup there must be a complete store.
void ExpectNextStartFinds(const fs::path& file, const Scenario& scenario) {
  std::string first;
  {
    const LogCapture capture;
    PreferenceStore store(file);
    first = Generation(store);
    EXPECT_EQ(scenario.nextStartLoads.count(first), 1u) << "the next start found '" << first << "'";
    // Only a torn store from the setup may be reported; a save never leaves one.
    if (!IsLoad(scenario)) {
      EXPECT_TRUE(capture.Texts(LogLevel::Error).empty()) << capture.Texts(LogLevel::Error)[0];
    }
    EXPECT_TRUE(store.Save());
  }
  EXPECT_EQ(Generation(PreferenceStore(file)), first) << "after a save and another start";
  const std::string backup = StoredAt(fs::path(file) += ".bak");
  EXPECT_TRUE(backup == "missing" || backup == "older" || backup == "old" || backup == "new")
      << "the backup holds '" << backup << "'";
  ExpectPrivateFiles(file.parent_path(), false);
}

/// Memory-backed /dev/shm where there is one: the sweeps check the order of the
/// steps, not the disk, and a flush there costs nothing.
std::optional<std::string> FastTempRoot() {
  if (::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  if (const char* tmp = std::getenv("TMPDIR")) return tmp;
  return std::nullopt;
}

class PreferenceStoreFaultInjectionTest : public testing::Test {
 protected:
  prefs_test::ScopedEnvironment tempRoot_{"TMPDIR", FastTempRoot()};
  // Any file created without an explicit mode would show.
  prefs_test::ScopedUmask umask_{0};
};

TEST_F(PreferenceStoreFaultInjectionTest, EndingTheProcessAtAnyStepLosesNothing) {
  for (const Scenario& scenario : Scenarios()) {
    const std::vector<std::string> steps = CountSteps(scenario);
    ASSERT_FALSE(steps.empty()) << scenario.name;
    for (std::size_t k = 1; k <= steps.size(); ++k) {
      SCOPED_TRACE(testing::Message() << scenario.name << ": ended before step " << k << " of "
                                      << steps.size() << " (" << steps[k - 1] << ")");
      const TempDirectory dir;
      const fs::path file = dir / "prefs.json";
      scenario.setUp(file);

      const ChildEnd end = RunInChild([&] {
        FaultPlan plan(FaultPlan::Action::End, static_cast<int>(k), scenario.noHardLinks);
        scenario.run(file, plan);
        return 0;
      });
      ASSERT_TRUE(end.ExitedWith(kEndedByPlan)) << "the child " << end.Describe();

      const std::string store = StoredAt(file);
      const std::string backup = StoredAt(fs::path(file) += ".bak");
      EXPECT_EQ(scenario.storeAfterEnd.count(store), 1u) << "prefs.json holds '" << store << "'";
      EXPECT_EQ(scenario.backupAfterEnd.count(backup), 1u) << "the backup holds '" << backup << "'";
      ExpectPrivateFiles(dir.Path(), true);
      ExpectNextStartFinds(file, scenario);
    }
  }
}

TEST_F(PreferenceStoreFaultInjectionTest, AFailedStepLeavesTheStoreAsItWasOrSavedWhole) {
  for (const Scenario& scenario : Scenarios()) {
    const std::vector<std::string> steps = CountSteps(scenario);
    // The step after which the new store is in place: only the directory's flush follows.
    std::size_t renamed = steps.size() + 1;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i] == "rename prefs.json.tmp") renamed = i + 1;
    }
    for (std::size_t k = 1; k <= steps.size(); ++k) {
      SCOPED_TRACE(testing::Message() << scenario.name << ": step " << k << " of " << steps.size()
                                      << " (" << steps[k - 1] << ") failed");
      const TempDirectory dir;
      const fs::path file = dir / "prefs.json";
      const fs::path backup = fs::path(file) += ".bak";
      scenario.setUp(file);
      const std::string storeBefore = ReadFile(file);
      const std::string backupBefore = ReadFile(backup);

      FaultPlan plan(FaultPlan::Action::Fail, static_cast<int>(k), scenario.noHardLinks);
      const LogCapture capture;
      const Outcome outcome = scenario.run(file, plan);
      ASSERT_TRUE(plan.Hit());

      if (IsLoad(scenario)) {
        // The backup is never touched; the values come from it unless it could
        // not be read, which is reported.
        EXPECT_TRUE(ReadFile(backup) == backupBefore) << "the backup holds " << StoredAt(backup);
        if (outcome.inMemory != "old") {
          EXPECT_EQ(outcome.inMemory, "");
          EXPECT_TRUE(capture.Contains(LogLevel::Error, backup.string()));
        }
      } else {
        EXPECT_EQ(outcome.inMemory, "new");
        if (outcome.saved || k > renamed) {
          EXPECT_EQ(StoredAt(file), "new");
        } else {
          // The old store is as it was; the backup may already be a copy of it.
          EXPECT_TRUE(ReadFile(file) == storeBefore) << "prefs.json holds " << StoredAt(file);
          const std::string now = ReadFile(backup);
          EXPECT_TRUE(now == backupBefore || now == storeBefore)
              << "the backup holds " << StoredAt(backup);
        }
        if (!outcome.saved) {
          EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
        }
      }
      ExpectNextStartFinds(file, scenario);
    }
  }
}

}  // namespace
}  // namespace engine
