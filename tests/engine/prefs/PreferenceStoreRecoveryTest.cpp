// PreferenceStore at load: unreadable files are moved aside and reported, the
// backup takes their place, and nothing the player had is ever overwritten.
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "ChildProcess.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::ChildEnd;
using prefs_test::ReadFile;
using prefs_test::RunInChild;
using prefs_test::TempDirectory;
using prefs_test::WriteFile;

// True for `<prefix><YYYYMMDDTHHMMSSZ>`, or with a `-<counter>` after it when
// `counter` is set. (Hand-made: std::regex trips GCC 12's warnings under ASan.)
bool IsStampedName(std::string_view name, std::string_view prefix, bool counter) {
  constexpr std::string_view kShape = "ddddddddTddddddZ";
  // The length check also guards the loop below: the shape has 16 characters, so a name that
  // passes has at least 16 left after the prefix and `name[i]` stays in range.
  if (!name.starts_with(prefix) || name.size() < prefix.size() + kShape.size()) return false;
  name.remove_prefix(prefix.size());
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
    // A `d` in the shape stands for a digit; `T` and `Z` stand for themselves. `20240131T235959Z`
    // passes, `20240131-235959Z` fails at index 8.
    if (kShape[i] == 'd' ? !digit : name[i] != kShape[i]) return false;
  }
  name.remove_prefix(kShape.size());
  // The two modes exclude each other: a name with a counter fails here when none is asked for, and
  // a bare stamp fails the size test below when one is. `-1` is the shortest counter accepted; a
  // lone `-` is not one.
  if (!counter) return name.empty();
  return name.size() >= 2 && name[0] == '-' &&
         name.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

std::string Store(const std::string& values) {
  // `values` is pasted in unescaped, so callers pass ready JSON members, or deliberately wrong
  // ones. The closing `}}` ends first the `values` object and then the store itself.
  return R"({"format": "deepbore-prefs", "version": 1, "values": {)" + values + "}}";
}

/// An empty array `depth` arrays deep.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

/// `{"a": {"a": ... 1}}`, `depth` objects deep.
std::string DeepObjects(std::size_t depth) {
  // Each round opens one more object as the value of the last, and the closing braces match the
  // count: depth 2 gives `{"a": {"a": 1}}`.
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "{\"a\": ";
  return text + "1" + std::string(depth, '}');
}

/// The time stamp a file set aside at `when` is named with.
std::string StampAt(std::time_t when) {
  std::tm utc{};
  // UTC, because the stamp ends in `Z`; local time would give names that the store does not pick.
  // The result has 16 characters plus the terminator, well within the buffer.
  gmtime_r(&when, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

// gtest builds a new fixture object for each test, so tests share no files. Loops inside one test
// do share the directory and have to clear or allow for what earlier rounds left there.
class PreferenceStoreRecoveryTest : public testing::Test {
 protected:
  /// Files in the directory named `<prefix><time stamp>`, with or without a
  /// counter after it, sorted.
  std::vector<fs::path> Stamped(std::string_view prefix, bool withCounter) const {
    std::vector<fs::path> found;
    // Directory order is unspecified, hence the sort before returning. Subdirectories are not
    // entered.
    for (const auto& entry : fs::directory_iterator(dir_.Path())) {
      const std::string name = entry.path().filename().string();
      if (IsStampedName(name, prefix, withCounter)) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  /// Every `prefs.json.corrupt-*` copy.
  std::vector<fs::path> CorruptCopies() const {
    // Plain and counted names are disjoint sets, so joining them gives no duplicates. Copies of
    // the backup are not included: their names start with `prefs.json.bak.corrupt-`, which this
    // prefix does not match.
    std::vector<fs::path> all = Stamped("prefs.json.corrupt-", false);
    for (fs::path& counted : Stamped("prefs.json.corrupt-", true)) {
      all.push_back(std::move(counted));
    }
    std::sort(all.begin(), all.end());
    return all;
  }

  // Members are initialized in the order they are declared, so the directory has to stay above the
  // two paths built from it.
  TempDirectory dir_;
  const fs::path file_ = dir_ / "prefs.json";
  const fs::path backup_ = dir_ / "prefs.json.bak";
};

struct UnreadableCase {
  const char* name;
  std::string contents;
  const char* reason;  ///< A fragment the error must contain.
};

TEST_F(PreferenceStoreRecoveryTest, UnreadableFileIsReportedMovedAsideAndNeverOverwritten) {
  // Byte positions count from 1 and may point just past the end: the truncated text has 34 bytes
  // and fails at 35, the empty file at 1. In `nope` the `n` could still begin `null`, so the error
  // falls on the `o`, byte 13. The integer cases lie one outside the 32-bit range on either side;
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38.
  const std::vector<UnreadableCase> cases = {
      {"empty", "", "at byte 1"},
      {"truncated", R"({"format": "deepbore-prefs", "vers)", "at byte 35"},
      {"bad literal", R"({"format": nope})", "at byte 13"},
      {"not an object", "[1, 2]", "not a JSON object"},
      {"no format", R"({"version": 1, "values": {}})", "\"format\""},
      {"other format", R"({"format": "other-game", "version": 1, "values": {}})", "\"other-game\""},
      {"newer version", R"({"format": "deepbore-prefs", "version": 2, "values": {}})", "version 2"},
      {"fractional version", R"({"format": "deepbore-prefs", "version": 1.5, "values": {}})",
       "\"version\""},
      {"zero version", R"({"format": "deepbore-prefs", "version": 0, "values": {}})", "version 0"},
      {"no values", R"({"format": "deepbore-prefs", "version": 1})", "\"values\""},
      {"values not an object", R"({"format": "deepbore-prefs", "version": 1, "values": []})",
       "\"values\""},
      {"untyped entry", Store(R"("Currency": 12)"), "\"Currency\""},
      {"string for int", Store(R"("Currency": {"int": "12"})"), "\"Currency\""},
      {"fraction for int", Store(R"("Currency": {"int": 1.5})"), "\"Currency\""},
      {"int above 32 bits", Store(R"("Currency": {"int": 2147483648})"), "out of 32-bit range"},
      {"int below 32 bits", Store(R"("Currency": {"int": -2147483649})"), "out of 32-bit range"},
      {"float beyond float", Store(R"("Volume": {"float": 1e39})"), "out of range"},
      {"number beyond double (found by fuzzing)", Store(R"("Volume": {"float": 111E551})"), "number overflow"},
      {"bare overflowing number", "111E551E55", "not valid JSON"},
      {"bool for float", Store(R"("Volume": {"float": true})"), "\"Volume\""},
      {"number for string", Store(R"("Name": {"string": 5})"), "\"Name\""},
      {"unknown type", Store(R"("Flag": {"bool": true})"), "\"bool\""},
      {"two types", Store(R"("Both": {"int": 1, "float": 2.0})"), "\"Both\""},
  };
  for (const UnreadableCase& unreadable : cases) {
    SCOPED_TRACE(unreadable.name);
    // Copies of earlier cases would break the count of exactly one below. `CorruptCopies` has
    // finished reading the directory and returned a list before the first removal, so deleting
    // here does not disturb an open iterator.
    for (const fs::path& old : CorruptCopies()) fs::remove(old);
    WriteFile(file_, unreadable.contents);

    // Loading happens in the constructor, so the capture has to exist before the store does.
    LogCapture capture;
    PreferenceStore store(file_);
    EXPECT_TRUE(store.Keys().empty());
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    // Fatal on a mismatch, since `errors[0]` is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(unreadable.reason), std::string::npos) << errors[0];

    const std::vector<fs::path> copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    // The message also has to name the place the file went to, so that a player or a support
    // person can find the kept copy.
    EXPECT_NE(errors[0].find(copies[0].string()), std::string::npos) << errors[0];
    EXPECT_EQ(ReadFile(copies[0]), unreadable.contents);
    EXPECT_FALSE(fs::exists(file_));

    // Playing on and saving writes a new store beside the kept one.
    store.SetInt("Currency", 1);
    // One save only: with the unreadable file gone there is no previous store to keep, so no
    // backup appears. A second save would create `prefs.json.bak`, and the next case would restore
    // from it instead of starting empty.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(copies[0]), unreadable.contents);
    EXPECT_EQ(PreferenceStore(file_).GetInt("Currency"), 1);
  }
}

TEST_F(PreferenceStoreRecoveryTest, HandEditedFilesStillLoad) {
  // Whole numbers for floats, members in any order and members this version
  // does not know are all fine.
  WriteFile(file_, R"({"values": {"Volume": {"float": 1}, "Big": {"float": -3e38}},
                       "comment": "edited by hand", "version": 1, "format": "deepbore-prefs"})");
  LogCapture capture;
  const PreferenceStore store(file_);
  // A whole number is accepted for a float, while the reverse, 1.5 for an int, makes a file
  // unreadable in the test above. -3e38 is large but still inside the float range.
  EXPECT_EQ(store.GetFloat("Volume"), 1.0f);
  EXPECT_EQ(store.GetFloat("Big"), -3e38f);
  EXPECT_TRUE(capture.Texts(LogLevel::Error).empty());
  EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(PreferenceStoreRecoveryTest, MissingFileIsAnEmptyStoreWithoutErrors) {
  LogCapture capture;
  const PreferenceStore store(file_);
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(capture.Texts(LogLevel::Error).empty());
  // Loading alone creates nothing; the file first appears with a save or a restore.
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(PreferenceStoreRecoveryTest, BackupReplacesAnUnreadableStore) {
  const std::string good = Store(R"("Currency": {"int": 900}, "Volume": {"float": 0.75})");
  WriteFile(backup_, good);
  // Cut off inside the `values` key, as a write that stopped halfway would leave it.
  WriteFile(file_, "{\"format\": \"deepbore-prefs\", \"version\": 1, \"val");

  LogCapture capture;
  PreferenceStore store(file_);
  // The values come from the backup within the same constructor call; the caller does nothing to
  // ask for recovery. The unreadable file is still reported as an error, and the restore is logged
  // separately as information.
  EXPECT_EQ(store.GetInt("Currency"), 900);
  EXPECT_EQ(store.GetFloat("Volume"), 0.75f);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, file_.string()));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "restored from backup"));
  ASSERT_EQ(CorruptCopies().size(), 1u);

  // The restored store is back in place at once, so a crash before the next save
  // does not lose it again.
  EXPECT_EQ(PreferenceStore(file_).GetInt("Currency"), 900);
  EXPECT_FALSE(fs::equivalent(file_, backup_));  // a copy: editing one leaves the other

  store.SetInt("Currency", 950);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file_).GetInt("Currency"), 950);
  // A save keeps the store it replaces as the backup. That store was the restored copy, so the
  // backup still holds the bytes of `good` and not the value 950 just saved.
  EXPECT_EQ(ReadFile(backup_), good);
  EXPECT_EQ(CorruptCopies().size(), 1u);
}

TEST_F(PreferenceStoreRecoveryTest, UnreadableBackupIsMovedAsideTooAndTheStoreStartsEmpty) {
  WriteFile(file_, "garbage");
  WriteFile(backup_, "more garbage");

  LogCapture capture;
  PreferenceStore store(file_);
  // With neither file readable the load still finishes and gives a usable store, with one error
  // naming each file.
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, file_.string()));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, backup_.string()));

  // Two saves: the second one would replace the backup if it were still there.
  store.SetInt("Currency", 1);
  ASSERT_TRUE(store.Save());
  ASSERT_TRUE(store.Save());
  ASSERT_EQ(CorruptCopies().size(), 1u);
  EXPECT_EQ(ReadFile(CorruptCopies()[0]), "garbage");
  // The moved backup keeps `.bak` in its name, so it is counted apart from the copies of the main
  // file and its contents can be checked separately.
  const std::vector<fs::path> backups = Stamped("prefs.json.bak.corrupt-", false);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(ReadFile(backups[0]), "more garbage");
}

TEST_F(PreferenceStoreRecoveryTest, EarlierCorruptCopiesAreKept) {
  // Take the names of this second and the next, so the load cannot dodge them.
  std::vector<fs::path> taken;
  // If the clock reads 12:00:00, the names ending in `T120000Z` and `T120001Z` are taken. A load
  // in either second finds its plain name occupied and has to add a counter.
  const std::time_t now = std::time(nullptr);
  for (std::time_t second : {now, now + 1}) {
    taken.push_back(dir_ / ("prefs.json.corrupt-" + StampAt(second)));
    WriteFile(taken.back(), "earlier");
  }
  WriteFile(file_, "newer garbage");

  const PreferenceStore store(file_);
  const std::vector<fs::path> copies = CorruptCopies();
  ASSERT_EQ(copies.size(), 3u);
  int earlier = 0;
  int newer = 0;
  for (const fs::path& copy : copies) {
    const std::string text = ReadFile(copy);
    // The comparison adds 1 or 0. Counting by contents shows that the earlier copies were not
    // overwritten, which a count of files alone would not.
    earlier += text == "earlier";
    newer += text == "newer garbage";
  }
  EXPECT_EQ(earlier, 2);
  EXPECT_EQ(newer, 1);
  const std::vector<fs::path> counted = Stamped("prefs.json.corrupt-", true);
  ASSERT_EQ(counted.size(), 1u);
  // Which second the load fell in is not known here, so the counter may follow either stamp; it
  // has to be `-1`, the first one free.
  EXPECT_TRUE(counted[0] == taken[0].string() + "-1" || counted[0] == taken[1].string() + "-1")
      << counted[0];
}

TEST_F(PreferenceStoreRecoveryTest, MissingStoreIsRestoredFromAGoodBackup) {
  // What a kill in the middle of an earlier restore could leave behind.
  const std::string good = Store(R"("Currency": {"int": 900})");
  WriteFile(backup_, good);
  {
    // The inner scope ends both the capture and the store, so the checks and loads after it work
    // from the files alone.
    LogCapture capture;
    const PreferenceStore store(file_);
    EXPECT_EQ(store.GetInt("Currency"), 900);
    // gtest evaluates the streamed text only when the check fails, and then there is at least one
    // error, so index 0 exists.
    EXPECT_TRUE(capture.Texts(LogLevel::Error).empty()) << capture.Texts(LogLevel::Error)[0];
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "restored from backup"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, file_.string()));
  }
  EXPECT_EQ(ReadFile(file_), good);
  EXPECT_EQ(ReadFile(backup_), good);

  // Start and save twice: the second save replaces the backup, which must not
  // lose the progress.
  for (int start = 0; start < 2; ++start) {
    PreferenceStore store(file_);
    EXPECT_EQ(store.GetInt("Currency"), 900) << "start " << start;
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(PreferenceStore(file_).GetInt("Currency"), 900);
  EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(PreferenceStoreRecoveryTest, MissingStoreWithAnUnreadableBackupStartsEmpty) {
  WriteFile(backup_, "garbage");
  LogCapture capture;
  PreferenceStore store(file_);
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, backup_.string()));
  const std::vector<fs::path> aside = Stamped("prefs.json.bak.corrupt-", false);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), "garbage");
  // The bad backup is moved, not copied, and no empty store is written in place of the missing
  // file.
  EXPECT_FALSE(fs::exists(backup_));
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(PreferenceStoreRecoveryTest, NestingBeyondTheLimitIsUnreadableWithoutCrashing) {
  const std::string limit = std::to_string(PreferenceStore::kMaxNesting);
  // The store object itself is the first level, so a member gets one level less.
  const std::size_t memberLimit = PreferenceStore::kMaxNesting - 1;
  struct Case {
    const char* name;
    std::string contents;
  };
  const std::vector<Case> cases = {
      // Used to overflow the stack while the error message was written.
      {"an entry's value 70,000 deep", Store(R"("Currency": {"int": )" + Nested(70000) + "}")},
      {"an entry's value 1,000,000 deep", Store(R"("Currency": {"int": )" + Nested(1000000) + "}")},
      {"a top level 100,000 deep", Nested(100000)},
      {"objects 50,000 deep", DeepObjects(50000)},
      {"one level past the limit",
       R"({"format": "deepbore-prefs", "version": 1, "values": {}, "extra": )" +
           Nested(memberLimit + 1) + "}"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // No save happens in this loop, so no backup builds up; only the moved copies need clearing
    // between cases.
    for (const fs::path& old : CorruptCopies()) fs::remove(old);
    WriteFile(file_, test.contents);
    LogCapture capture;
    const PreferenceStore store(file_);
    EXPECT_TRUE(store.Keys().empty());
    // The number is taken from the constant, so the test follows a changed limit as long as the
    // message states it too.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "nested deeper than " + limit));
    ASSERT_EQ(CorruptCopies().size(), 1u);
    EXPECT_EQ(ReadFile(CorruptCopies()[0]), test.contents);
  }

  // Right at the limit is fine, and brackets inside strings are text, not nesting.
  WriteFile(file_, R"({"format": "deepbore-prefs", "version": 1, "extra": )" +
                       Nested(memberLimit) + R"(, "values": {"Name": {"string": "\")" +
                       std::string(1000, '[') + R"("}}})");
  LogCapture capture;
  const PreferenceStore store(file_);
  EXPECT_TRUE(capture.Texts(LogLevel::Error).empty()) << capture.Texts(LogLevel::Error)[0];
  // The string starts with an escaped quote followed by 1000 opening brackets. A depth check that
  // took `\"` for the end of the string would count those brackets as nesting and refuse the file.
  EXPECT_EQ(store.GetString("Name"), "\"" + std::string(1000, '['));
}

TEST_F(PreferenceStoreRecoveryTest, ErrorsQuoteOnlyTheStartOfHugeValues) {
  // Built up to `[0,1,1,...,1]`, about 200,000 characters but only one level deep, so the nesting
  // limit does not come into play and the error is about the type.
  std::string wideArray = "[0";
  for (int i = 0; i < 100000; ++i) wideArray += ",1";
  wideArray += "]";
  const std::string longName(100000, 'K');
  struct Case {
    const char* name;
    std::string contents;
    std::string quoted;  ///< The start of the excerpt the message must hold.
  };
  // Each case fails for a different reason, yet each message would quote a huge piece of the file.
  // The long format also lacks `values`, but the expected excerpt is of the format, so that has to
  // be reported first.
  const std::vector<Case> cases = {
      {"wide array for an int", Store(R"("Currency": {"int": )" + wideArray + "}"), "[0,1,1,1"},
      {"long string for a float",
       Store(R"("Volume": {"float": ")" + std::string(100000, 'x') + "\"}"), "\"xxxxxxxx"},
      {"long key", Store("\"" + longName + R"(": {"bool": true})"), "\"KKKKKKKK"},
      {"long format", R"({"format": ")" + std::string(100000, 'f') + R"(", "version": 1})",
       "\"ffffffff"},
      {"unterminated long string", R"({"format": ")" + std::string(100000, 's'), "sssssss"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Copies moved aside by earlier cases stay in the directory; this loop checks only the
    // messages.
    WriteFile(file_, test.contents);
    LogCapture capture;
    const PreferenceStore store(file_);
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(test.quoted), std::string::npos) << errors[0];
    // The file's path twice (found and moved to) plus a few hundred characters.
    EXPECT_LT(errors[0].size(), 2 * file_.string().size() + 600) << errors[0];
  }
}

TEST_F(PreferenceStoreRecoveryTest, FileBeyondTheSizeLimitIsUnreadable) {
  WriteFile(file_, "{");
  // One byte over the limit is the smallest size that has to be refused. Growing the file fills it
  // with zero bytes after the `{`.
  fs::resize_file(file_, PreferenceStore::kMaxFileBytes + 1);  // sparse: cheap to make
  WriteFile(backup_, Store(R"("Currency": {"int": 900})"));
  LogCapture capture;
  PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("Currency"), 900);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, std::to_string(PreferenceStore::kMaxFileBytes)));
  ASSERT_EQ(CorruptCopies().size(), 1u);
  // Size is enough to show that the oversized file was moved whole; its contents need not be read.
  EXPECT_EQ(fs::file_size(CorruptCopies()[0]), PreferenceStore::kMaxFileBytes + 1);

  // Nor does a save write a file the next start would refuse.
  const std::string restored = ReadFile(file_);
  // The value alone is as long as the whole file may be, so with its key, quotes and the
  // surrounding object the store is sure to exceed the limit.
  store.SetString("Big", std::string(PreferenceStore::kMaxFileBytes, 'x'));
  // The load error already contains the same number. Without clearing it, the check after the save
  // would pass even if the save reported nothing.
  capture.Clear();
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, std::to_string(PreferenceStore::kMaxFileBytes)));
  EXPECT_EQ(ReadFile(file_), restored);
}

TEST_F(PreferenceStoreRecoveryTest, FileThatCannotBeMovedAsideStaysAndIsNeverOverwritten) {
  const std::string good = Store(R"("Currency": {"int": 900})");
  // A data directory so deep that `prefs.json` fits PATH_MAX but its
  // `.corrupt-<time>` name does not.
  const auto deepDirectory = [&] {
    fs::path deep = dir_.Path();
    // `prefs.json` with its separator adds 11 characters, giving PATH_MAX - 10, and the `.bak`
    // name PATH_MAX - 6, so both can be opened. The plain `.corrupt-` name adds 36 and ends at
    // PATH_MAX + 15, which the system refuses.
    const std::size_t length = PATH_MAX - 21;
    while (deep.string().size() < length) {
      // One character is kept for the separator. With 4075 wanted and 4000 reached, the room is
      // 74, and 4000 + 1 + 74 is exactly 4075. The cap of 200 keeps each component below the usual
      // limit of 255 bytes for a single name.
      const std::size_t room = length - deep.string().size() - 1;
      deep /= std::string(std::min<std::size_t>(room, 200), 'd');
    }
    fs::create_directories(deep);
    return deep;
  };
  // Every name the file could be moved to, in this second and the next.
  const auto takeEveryName = [&] {
    // Each second has 100 names: the bare stamp and the counters 1 to 99. Both loads below, in the
    // child and in this process, have to fall within the two seconds covered to find no name free.
    const std::time_t now = std::time(nullptr);
    for (std::time_t second : {now, now + 1}) {
      const std::string base = "prefs.json.corrupt-" + StampAt(second);
      WriteFile(dir_ / base, "earlier");
      for (int counter = 1; counter < 100; ++counter) {
        WriteFile(dir_ / (base + "-" + std::to_string(counter)), "earlier");
      }
    }
    return dir_.Path();
  };
  struct Case {
    const char* name;
    // Called inside the loop rather than while the table is built, so the time stamps are taken
    // just before the loads that have to meet them.
    std::function<fs::path()> directory;
    bool withBackup;
    const char* reason;  ///< What the error must say.
  };
  // The order matters for the first two cases: they share one deep directory, and the backup
  // written for the second would otherwise already be there for the first, which expects no value.
  const std::vector<Case> cases = {
      {"name too long", deepDirectory, false, "File name too long"},
      {"name too long, with a backup", deepDirectory, true, "File name too long"},
      {"every name taken, with a backup", takeEveryName, true, "no free name"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const fs::path directory = test.directory();
    const fs::path file = directory / "prefs.json";
    WriteFile(file, "garbage");
    if (test.withBackup) WriteFile(directory / "prefs.json.bak", good);

    // Once, the choice of a name never ended; a child keeps the test from hanging.
    const ChildEnd end = RunInChild([&] {
      const PreferenceStore store(file);
      return 0;
    });
    // Fatal, so that a load which hung or crashed in the child is not repeated in the test
    // process.
    ASSERT_TRUE(end.ExitedWith(0)) << end.Describe();

    LogCapture capture;
    PreferenceStore store(file);
    // The backup still supplies the values in memory although the unreadable file keeps its place
    // on disk. Without a backup the default 0 comes back.
    EXPECT_EQ(store.GetInt("Currency"), test.withBackup ? 900 : 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, test.reason));
    EXPECT_EQ(ReadFile(file), "garbage");

    // Cleared so that the message checked below has to come from the save and not from the load.
    capture.Clear();
    store.SetInt("Currency", 1000);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not replaced"));
    EXPECT_EQ(ReadFile(file), "garbage");
    if (test.withBackup) {
      // A refused save must leave the backup alone too, because it is the one readable copy left
      // on disk.
      EXPECT_EQ(ReadFile(directory / "prefs.json.bak"), good);
    }
  }
}

TEST_F(PreferenceStoreRecoveryTest, DirectoryThatCannotBeSearchedEndsTheLoadAndBlocksSaves) {
  // Permissions stop no one running as root: there, the child becomes nobody.
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  const fs::path data = dir_ / "data";
  fs::create_directory(data);
  const fs::path file = data / "prefs.json";
  const std::string good = Store(R"("Currency": {"int": 900})");
  WriteFile(file, "garbage");
  WriteFile(data / "prefs.json.bak", good);
  if (root) {
    // Running as nobody, the child needs search permission here to get as far as `data`. Owning
    // `data` puts it in the same position as an ordinary user running the test, so mode 0 is what
    // stops it in both cases.
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(data.c_str(), kNobody, kNobody), 0);
  }
  // Without search permission the system cannot say whether the files exist. The store has to
  // treat that as a failure and not as a missing file, which would mean an empty store that may be
  // saved.
  ASSERT_EQ(::chmod(data.c_str(), 0), 0);

  const ChildEnd end = RunInChild([&] {
    // Groups go first and the user last: once the user has changed, the process no longer has the
    // right to change its groups.
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
                 ::setuid(kNobody) != 0)) {
      return 77;
    }
    if (::access(file.c_str(), F_OK) == 0) return 78;  // the directory did not stop us
    // What is logged in the child stays in the child's memory, so the checks are made there and
    // reported through the exit code: 2 for loaded values, 3 for the missing message, 4 for a save
    // that went through.
    LogCapture capture;
    PreferenceStore store(file);
    if (!store.Keys().empty()) return 2;
    if (!capture.Contains(LogLevel::Error, "Permission denied")) return 3;
    store.SetInt("Currency", 1);
    if (store.Save()) return 4;
    return 0;
  });
  // Access is given back before the skip and the checks, so the directory is usable again
  // whichever way the test ends.
  ASSERT_EQ(::chmod(data.c_str(), 0700), 0);
  if (end.ExitedWith(77) || end.ExitedWith(78)) GTEST_SKIP() << "permissions cannot be tested here";
  EXPECT_TRUE(end.ExitedWith(0)) << end.Describe();
  EXPECT_EQ(ReadFile(file), "garbage");
  EXPECT_EQ(ReadFile(data / "prefs.json.bak"), good);
}

}  // namespace
}  // namespace engine
