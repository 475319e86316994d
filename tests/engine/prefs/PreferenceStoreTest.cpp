// PreferenceStore: typed get/set in memory, saving and loading, the file on disk,
// and failed saves.
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/prefs/FileOps.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::Mode;
using prefs_test::ReadFile;
using prefs_test::ScopedUmask;
using prefs_test::TempDirectory;
using prefs_test::WriteFile;

// Each key is named after the type it holds, so each loop below can list the missing key plus the
// two keys of the wrong type for the getter under test.
TEST(PreferenceStoreTest, GettersReturnTheDefaultForMissingKeysAndOtherTypes) {
  PreferenceStore store;
  store.SetInt("Int", 5);
  store.SetFloat("Float", 2.5f);
  store.SetString("String", "text");

  EXPECT_EQ(store.GetInt("Int", 9), 5);
  EXPECT_EQ(store.GetFloat("Float", 9.0f), 2.5f);
  EXPECT_EQ(store.GetString("String", "default"), "text");

  // The default -7 is neither the stored value nor int's zero, so getting it back means the getter
  // returned its argument instead of converting 2.5 or "text". With no argument the fallback is 0.
  for (const char* key : {"Missing", "Float", "String"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store.GetInt(key, -7), -7);
    EXPECT_EQ(store.GetInt(key), 0);
  }
  for (const char* key : {"Missing", "Int", "String"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store.GetFloat(key, -7.5f), -7.5f);
    EXPECT_EQ(store.GetFloat(key), 0.0f);
  }
  for (const char* key : {"Missing", "Int", "Float"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store.GetString(key, "default"), "default");
    EXPECT_EQ(store.GetString(key), "");
  }
  // HasKey asks only whether the key is present, whatever the type: "Float" counts although GetInt
  // on it gives the default.
  EXPECT_FALSE(store.HasKey("Missing"));
  EXPECT_TRUE(store.HasKey("Float"));
}

// A key has one value across all types, not one per type. After SetString the old int 1 is
// unreachable and GetInt returns its default, and three sets of three types still list "Key" once.
TEST(PreferenceStoreTest, SettingAnotherTypeReplacesTheValue) {
  PreferenceStore store;
  store.SetInt("Key", 1);
  store.SetString("Key", "now a string");
  EXPECT_EQ(store.GetInt("Key", -1), -1);
  EXPECT_EQ(store.GetString("Key"), "now a string");
  store.SetFloat("Key", 0.25f);
  EXPECT_EQ(store.GetString("Key", "gone"), "gone");
  EXPECT_EQ(store.GetFloat("Key"), 0.25f);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"Key"});
}

// A store built without a path has nothing to write, and Save reports that as success, so callers
// need no special case for it.
TEST(PreferenceStoreTest, InMemoryStoreSavesNowhere) {
  PreferenceStore store;
  store.SetInt("Currency", 10);
  EXPECT_TRUE(store.File().empty());
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("Currency"), 10);
}

TEST(PreferenceStoreTest, WritesReachTheDiskOnlyOnSave) {
  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  PreferenceStore store(file);
  EXPECT_EQ(store.File(), file);
  store.SetInt("Currency", 1200);
  // Neither opening a store on an absent path nor setting a value creates the file; the first Save
  // does.
  EXPECT_FALSE(fs::exists(file));

  ASSERT_TRUE(store.Save());
  store.SetInt("Currency", 1300);
  // The temporary store reads the file afresh, so it sees 1200 while the 1300 just set exists only
  // in the memory of the first store.
  EXPECT_EQ(PreferenceStore(file).GetInt("Currency"), 1200);

  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("Currency"), 1300);
}

TEST(PreferenceStoreTest, SaveAndLoadKeepEveryValueExactly) {
  const std::vector<int> ints = {0, -1, 1200, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()};
  // These are values that a float printed as decimal text can easily lose: fractions with no exact
  // binary form, the sign of zero, 2^24, both ends of the range, a denormal, and the neighbour of
  // 1.0 that differs in the last bit only.
  const std::vector<float> floats = {0.1f,
                                     1.0f / 3.0f,
                                     -0.0f,
                                     16777216.0f,
                                     1e-7f,
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::nextafter(1.0f, 2.0f)};
  // The length 10 keeps the embedded nul: 3 bytes, the nul, then 6 more. Built from the bare
  // literal, the string would stop at "nul" and the case would test nothing.
  const std::vector<std::string> strings = {
      "",
      "plain",
      R"({"ID":0,"Name":"Mole \"Mk II\"","Path":"C:\\drills"})",
      "Grüße, ドリル ⛏ 🚀",
      std::string("nul\0inside", 10),
      "tab\tnewline\ncontrol\x01",
  };

  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  {
    PreferenceStore store(file);
    for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("Int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
      store.SetFloat("Float" + std::to_string(i), floats[i]);
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
      store.SetString("String" + std::to_string(i), strings[i]);
    }
    // The empty string is an ordinary key, and a key may hold quotes and non-ASCII letters, so
    // keys need the same escaping as values.
    store.SetInt("", 42);
    store.SetString("Schlüssel \"quoted\"", "value");
    ASSERT_TRUE(store.Save());
  }

  // The defaults passed below (7, 7.0f, "missing") occur in none of the lists, so a lost key
  // cannot pass as a stored value. That matters most for the entries 0 and "", which equal the
  // getters' own fallbacks.
  const PreferenceStore loaded(file);
  for (std::size_t i = 0; i < ints.size(); ++i) {
    EXPECT_EQ(loaded.GetInt("Int" + std::to_string(i), 7), ints[i]);
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // Bit for bit, so -0.0 and the last bit of every value count.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.GetFloat("Float" + std::to_string(i), 7.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(loaded.GetString("String" + std::to_string(i), "missing"), strings[i]);
  }
  EXPECT_EQ(loaded.GetInt("", 7), 42);
  EXPECT_EQ(loaded.GetString("Schlüssel \"quoted\""), "value");
  // 5 ints, 10 floats, 6 strings and the two special keys make 23, so the file neither lost a key
  // nor gained one.
  EXPECT_EQ(loaded.Keys().size(), ints.size() + floats.size() + strings.size() + 2);
}

TEST(PreferenceStoreTest, FileIsReadableSortedJsonWithMode0600) {
  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  // The keys are set out of alphabetical order, so the order in the file and in Keys() comes from
  // the store and not from the calls.
  PreferenceStore store(file);
  store.SetFloat("Volume", 0.5f);
  store.SetString("DrillData0", R"({"ID":0})");
  store.SetFloat("Zoom", 0.1f);
  store.SetInt("Currency", 1200);
  ASSERT_TRUE(store.Save());

  // The text is compared whole, so any change to spacing, key order or number format fails here.
  // Zoom must appear as 0.1, not as the longer digits the float shows when widened to double.
  EXPECT_EQ(ReadFile(file),
            "{\n"
            "  \"format\": \"deepbore-prefs\",\n"
            "  \"version\": 1,\n"
            "  \"values\": {\n"
            "    \"Currency\": {\"int\": 1200},\n"
            "    \"DrillData0\": {\"string\": \"{\\\"ID\\\":0}\"},\n"
            "    \"Volume\": {\"float\": 0.5},\n"
            "    \"Zoom\": {\"float\": 0.1}\n"
            "  }\n"
            "}\n");
  EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Currency", "DrillData0", "Volume", "Zoom"}));
}

TEST(PreferenceStoreTest, EveryFileTheStoreWritesIsPrivateWhateverTheUmask) {
  const std::string good =
      R"({"format": "deepbore-prefs", "version": 1, "values": {"Currency": {"int": 5}}})";
  constexpr auto kShared = fs::perms::owner_read | fs::perms::owner_write |
                           fs::perms::group_read | fs::perms::others_read;
  struct Situation {
    const char* name;
    bool oldStore;      ///< A good 0644 prefs.json is there before.
    bool tornStore;     ///< An unreadable prefs.json is there before.
    bool sharedBackup;  ///< A good 0644 prefs.json.bak is there before.
  };
  const std::vector<Situation> situations = {
      {"first save", false, false, false},
      {"save over a 0644 store", true, false, false},
      {"restore for a torn store from a 0644 backup", false, true, true},
      {"restore for a missing store from a 0644 backup", false, false, true},
  };
  // With umask 0 a file keeps every permission bit it was created with, so too wide a mode shows.
  // With 077 the group and other bits are stripped anyway, and the owner must still be left with
  // read and write.
  for (const mode_t mask : {mode_t{0}, mode_t{077}}) {
    for (const Situation& situation : situations) {
      SCOPED_TRACE(testing::Message() << situation.name << ", umask 0" << std::oct << mask);
      TempDirectory dir;
      const fs::path file = dir / "prefs.json";
      if (situation.oldStore) WriteFile(file, good);
      if (situation.tornStore) WriteFile(file, "{");
      if (situation.sharedBackup) WriteFile(dir / "prefs.json.bak", good);
      // The mode is set explicitly after writing because the process's own umask shaped the files
      // when they were created; changing permissions does not go through the umask.
      for (const auto& entry : fs::directory_iterator(dir.Path())) {
        fs::permissions(entry.path(), kShared);
      }

      const ScopedUmask umask(mask);
      PreferenceStore store(file);
      // With a good backup and no readable store, the constructor alone brings prefs.json back, so
      // its value and mode are checked before any Save could have rewritten it.
      if (situation.sharedBackup) {
        EXPECT_EQ(store.GetInt("Currency"), 5);
        EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::owner_write);
      }
      store.SetInt("Currency", 6);
      ASSERT_TRUE(store.Save());
      for (const auto& entry : fs::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) continue;  // kept exactly as found
        EXPECT_EQ(Mode(entry.path()), fs::perms::owner_read | fs::perms::owner_write) << name;
      }
      // A backup exists afterwards if one was there already or if a good store was there to become
      // one. A first save into an empty directory leaves none.
      EXPECT_EQ(fs::exists(dir / "prefs.json.bak"), situation.oldStore || situation.sharedBackup);
    }
  }
}

TEST(PreferenceStoreTest, DeletionsAreSaved) {
  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  PreferenceStore store(file);
  store.SetInt("Keep", 1);
  store.SetInt("Drop", 2);
  ASSERT_TRUE(store.Save());

  store.DeleteKey("Drop");
  // Deleting a key that was never set does nothing and does not stop the next save.
  store.DeleteKey("NeverThere");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).Keys(), std::vector<std::string>{"Keep"});

  // An emptied store must still be written: if Save skipped it, the reload below would find "Keep"
  // again.
  store.DeleteAll();
  EXPECT_TRUE(store.Keys().empty());
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(PreferenceStore(file).Keys().empty());
}

TEST(PreferenceStoreTest, ValuesTheFileCannotHoldAreRefused) {
  PreferenceStore store;
  store.SetFloat("Speed", 1.0f);
  store.SetString("Name", "Mole");
  // Capturing starts after the two valid sets, so only the refused calls are counted.
  LogCapture capture;

  store.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("Speed", std::numeric_limits<float>::infinity());
  store.SetString("Name", "broken \xC3");   // truncated sequence
  store.SetString("Name", "\xED\xA0\x80");  // a UTF-16 surrogate
  store.SetString("Name", "\xC0\xAF");      // overlong '/'
  // Keys are held to the same UTF-8 rule as values, and a refused key is not created, as the
  // Keys() check shows.
  store.SetInt("\xFF", 1);

  EXPECT_EQ(store.GetFloat("Speed"), 1.0f);
  EXPECT_EQ(store.GetString("Name"), "Mole");
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Name", "Speed"}));
  // One error for each refused call: two floats, three strings and one key.
  EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 6u);
}

TEST(PreferenceStoreTest, SaveKeepsThePreviousStoreAsBackup) {
  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  const fs::path backup = dir / "prefs.json.bak";
  PreferenceStore store(file);
  store.SetInt("Round", 1);
  ASSERT_TRUE(store.Save());
  // The first save has no previous store to keep, so no backup appears.
  EXPECT_FALSE(fs::exists(backup));
  const std::string first = ReadFile(file);

  store.SetInt("Round", 2);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(backup), first);
  EXPECT_EQ(PreferenceStore(file).GetInt("Round"), 2);

  store.SetInt("Round", 3);
  ASSERT_TRUE(store.Save());
  // The backup is a complete store file that can be opened by itself. It stays one save behind:
  // after round 3 is saved it holds round 2, and round 1 is gone.
  EXPECT_EQ(PreferenceStore(backup).GetInt("Round"), 2);
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST(PreferenceStoreTest, LeftoverTempFileIsIgnoredAndRemoved) {
  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  {
    PreferenceStore store(file);
    store.SetInt("Currency", 5);
    ASSERT_TRUE(store.Save());
  }
  WriteFile(dir / "prefs.json.tmp", "{\"format\": \"deepbore-prefs\", \"vers");

  // The capture has to be in place before the store is built, because loading is what removes the
  // leftover file. That clean-up is routine and logs no error.
  LogCapture capture;
  const PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("Currency"), 5);
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
  EXPECT_TRUE(capture.Texts(LogLevel::Error).empty());
}

// Tests run as root, where permissions stop nothing, so saves are made to fail
// by putting a directory in the way or taking the directory away.
TEST(PreferenceStoreTest, FailedSaveReportsTheFileAndKeepsMemory) {
  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  // A regular file cannot be renamed onto a directory, so the save fails however much the process
  // is permitted to do.
  fs::create_directory(file);
  PreferenceStore store(file);
  store.SetString("Name", "Mole");

  LogCapture capture;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Is a directory"));
  EXPECT_EQ(store.GetString("Name"), "Mole");
  // The directory at the store's own name is left where it is, and the failed save removes its
  // temp file.
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

// The disk fills up while the new contents are written.
class FullDisk final : public file_ops::Hook {
 public:
  // A nonzero return makes the operation fail with that errno. Only writes are refused, so the
  // store can still unlink the half-made temp file, which the test checks.
  int Before(file_ops::Operation operation, const char*) override {
    return full && operation == file_ops::Operation::Write ? ENOSPC : 0;
  }
  bool full = true;
};

TEST(PreferenceStoreTest, FailedSaveLeavesTheOldFileIntact) {
  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  PreferenceStore store(file);
  store.SetInt("Round", 1);
  ASSERT_TRUE(store.Save());
  const std::string saved = ReadFile(file);

  // The disk is declared before the scoped hook that refers to it, so it is destroyed after the
  // hook. It is installed only once round 1 is saved, which gives the failure an old file to
  // spare.
  FullDisk disk;
  file_ops::ScopedHook hook(disk);
  store.SetInt("Round", 2);
  LogCapture capture;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
  EXPECT_EQ(ReadFile(file), saved);
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
  EXPECT_EQ(store.GetInt("Round"), 2);

  // No value is set again before the retry: the change to round 2 stayed in memory through the
  // failure, and the next Save writes it.
  disk.full = false;
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("Round"), 2);
}

TEST(PreferenceStoreTest, SaveIntoVanishedDirectoryMakesItAgain) {
  TempDirectory dir;
  const fs::path file = dir / "saves" / "prefs.json";
  fs::create_directory(dir / "saves");
  PreferenceStore store(file);
  store.SetInt("Currency", 77);
  ASSERT_TRUE(store.Save());
  fs::remove_all(dir / "saves");

  // The save succeeds but still logs an error, since the directory's loss took everything else in
  // it too. The new directory is open to its owner only.
  LogCapture capture;
  store.SetInt("Currency", 78);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'" + (dir / "saves").string() + "' was gone"));
  EXPECT_EQ(PreferenceStore(file).GetInt("Currency"), 78);
  EXPECT_EQ(prefs_test::Mode(dir / "saves"), fs::perms::owner_all);
}

// Counts the saves that reach the file: renames of the temp file onto it.
class SaveCounter final : public file_ops::Hook {
 public:
  // The name must be spelled exactly as the store spells it, because Before compares the paths as
  // text.
  explicit SaveCounter(const fs::path& file) : temp_(file.string() + ".tmp") {}
  int Before(file_ops::Operation operation, const char* path) override {
    // The path is the rename's source. The backup goes through prefs.json.bak.tmp, so its rename
    // does not match and is not counted. The null check comes first because comparing a
    // std::string with a null pointer is undefined.
    if (operation == file_ops::Operation::Rename && path != nullptr && temp_ == path) ++saves;
    return 0;
  }
  int saves = 0;

 private:
  std::string temp_;
};

TEST(PreferenceStoreTest, HeldRequestsAreOneSaveAndEachHearsItAfterTheDiskHasIt) {
  TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  PreferenceStore store(file);
  SaveCounter counter(file);
  file_ops::ScopedHook hook(counter);
  std::vector<int> heard;  // what the file held when each callback ran

  store.HoldSaves();
  store.SetInt("Currency", 1);
  // Each callback opens the file anew, so it records what is on disk at that moment; -1 would mark
  // a failed save.
  store.RequestSave([&](bool saved) { heard.push_back(saved ? PreferenceStore(file).GetInt("Currency") : -1); });
  store.SetInt("Currency", 2);
  store.RequestSave([&](bool saved) { heard.push_back(saved ? PreferenceStore(file).GetInt("Currency") : -1); });
  EXPECT_EQ(counter.saves, 0);
  EXPECT_TRUE(store.ReleaseSaves());
  EXPECT_EQ(counter.saves, 1);
  // Both hear 2, even the one that asked while Currency was 1: the single save on release writes
  // the values as they stand then.
  EXPECT_EQ(heard, (std::vector<int>{2, 2}));

  // Unheld, a request saves at once; with nothing changed the quit's save is none.
  store.SetInt("Currency", 3);
  store.RequestSave();
  EXPECT_EQ(counter.saves, 2);
  // Having nothing to write counts as success, so the result is true while the counter stays at 2.
  EXPECT_TRUE(store.SaveIfChanged());
  EXPECT_EQ(counter.saves, 2);
  store.SetInt("Sound", 0);  // changed without asking: the quit's save keeps it
  EXPECT_TRUE(store.SaveIfChanged());
  EXPECT_EQ(counter.saves, 3);
  // The default is -1 because the stored value is 0, which a plain GetInt would also return for a
  // missing key.
  EXPECT_EQ(PreferenceStore(file).GetInt("Sound", -1), 0);
}

}  // namespace
}  // namespace engine
