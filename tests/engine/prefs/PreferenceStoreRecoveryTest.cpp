// PreferenceStore at load: unreadable files are moved aside and reported, the
// backup takes their place, and nothing the player had is ever overwritten.
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::ReadFile;
using prefs_test::TempDirectory;
using prefs_test::WriteFile;

// True for `<prefix><YYYYMMDDTHHMMSSZ>`, or with a `-<counter>` after it when
// `counter` is set. (Hand-made: std::regex trips GCC 12's warnings under ASan.)
bool IsStampedName(std::string_view name, std::string_view prefix, bool counter) {
  constexpr std::string_view kShape = "ddddddddTddddddZ";
  if (!name.starts_with(prefix) || name.size() < prefix.size() + kShape.size()) return false;
  name.remove_prefix(prefix.size());
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
    if (kShape[i] == 'd' ? !digit : name[i] != kShape[i]) return false;
  }
  name.remove_prefix(kShape.size());
  if (!counter) return name.empty();
  return name.size() >= 2 && name[0] == '-' &&
         name.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

std::string Store(const std::string& values) {
  return R"({"format": "deepbore-prefs", "version": 1, "values": {)" + values + "}}";
}

class PreferenceStoreRecoveryTest : public testing::Test {
 protected:
  /// Files in the directory named `<prefix><time stamp>`, with or without a
  /// counter after it, sorted.
  std::vector<fs::path> Stamped(std::string_view prefix, bool withCounter) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_.Path())) {
      const std::string name = entry.path().filename().string();
      if (IsStampedName(name, prefix, withCounter)) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  /// Every `prefs.json.corrupt-*` copy.
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> all = Stamped("prefs.json.corrupt-", false);
    for (fs::path& counted : Stamped("prefs.json.corrupt-", true)) {
      all.push_back(std::move(counted));
    }
    std::sort(all.begin(), all.end());
    return all;
  }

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
    for (const fs::path& old : CorruptCopies()) fs::remove(old);
    WriteFile(file_, unreadable.contents);

    LogCapture capture;
    PreferenceStore store(file_);
    EXPECT_TRUE(store.Keys().empty());
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(unreadable.reason), std::string::npos) << errors[0];

    const std::vector<fs::path> copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(errors[0].find(copies[0].string()), std::string::npos) << errors[0];
    EXPECT_EQ(ReadFile(copies[0]), unreadable.contents);
    EXPECT_FALSE(fs::exists(file_));

    // Playing on and saving writes a new store beside the kept one.
    store.SetInt("Currency", 1);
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
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(PreferenceStoreRecoveryTest, BackupReplacesAnUnreadableStore) {
  const std::string good = Store(R"("Currency": {"int": 900}, "Volume": {"float": 0.75})");
  WriteFile(backup_, good);
  WriteFile(file_, "{\"format\": \"deepbore-prefs\", \"version\": 1, \"val");

  LogCapture capture;
  PreferenceStore store(file_);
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
  EXPECT_EQ(ReadFile(backup_), good);
  EXPECT_EQ(CorruptCopies().size(), 1u);
}

TEST_F(PreferenceStoreRecoveryTest, UnreadableBackupIsMovedAsideTooAndTheStoreStartsEmpty) {
  WriteFile(file_, "garbage");
  WriteFile(backup_, "more garbage");

  LogCapture capture;
  PreferenceStore store(file_);
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, file_.string()));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, backup_.string()));

  // Two saves: the second one would replace the backup if it were still there.
  store.SetInt("Currency", 1);
  ASSERT_TRUE(store.Save());
  ASSERT_TRUE(store.Save());
  ASSERT_EQ(CorruptCopies().size(), 1u);
  EXPECT_EQ(ReadFile(CorruptCopies()[0]), "garbage");
  const std::vector<fs::path> backups = Stamped("prefs.json.bak.corrupt-", false);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(ReadFile(backups[0]), "more garbage");
}

TEST_F(PreferenceStoreRecoveryTest, EarlierCorruptCopiesAreKept) {
  // Take the names of this second and the next, so the load cannot dodge them.
  std::vector<fs::path> taken;
  const std::time_t now = std::time(nullptr);
  for (std::time_t second : {now, now + 1}) {
    std::tm utc{};
    gmtime_r(&second, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    taken.push_back(dir_ / (std::string("prefs.json.corrupt-") + stamp));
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
    earlier += text == "earlier";
    newer += text == "newer garbage";
  }
  EXPECT_EQ(earlier, 2);
  EXPECT_EQ(newer, 1);
  const std::vector<fs::path> counted = Stamped("prefs.json.corrupt-", true);
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_TRUE(counted[0] == taken[0].string() + "-1" || counted[0] == taken[1].string() + "-1")
      << counted[0];
}

}  // namespace
}  // namespace engine
