#include "engine/prefs/PreferenceStore.h"

#include "engine/json/JsonLimits.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;
namespace io = file_ops;
using durable_file::Aside;
using durable_file::Descriptor;
using durable_file::DirectoryOf;
using durable_file::Examine;
using durable_file::LinksUnsupported;
using durable_file::OsError;
using durable_file::PathState;
using durable_file::RemoveIfPresent;
using durable_file::WithSuffix;
using durable_file::Removal;
using durable_file::SetAside;
using durable_file::SyncDirectory;
using Json = nlohmann::json;

constexpr std::string_view kFormatName = "deepbore-prefs";
constexpr std::int64_t kFormatVersion = 1;

// Doubles below this magnitude round to a finite float (it is FLT_MAX plus half
// an ulp); anything at or above it would become infinity.
constexpr double kFloatLimit = 0x1.ffffffp127;

using durable_file::kPrivateMode;

// Keys and strings end up in JSON, which nlohmann writes as UTF-8 only. This
// accepts exactly what its serializer accepts: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead == 0xE0) {
      length = 3;
      low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
      length = 3;
    } else if (lead == 0xED) {
      length = 3;
      high = 0x9F;
    } else if (lead == 0xF0) {
      length = 4;
      low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      length = 4;
    } else if (lead == 0xF4) {
      length = 4;
      high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// The double written for a float: the float's shortest decimal form when that
// reads back as the same float (so 0.1f is written "0.1"), else the float's exact
// value as a double. Either way, reading the file gives the float back bit for bit.
double FloatForFile(float value) {
  const std::string shortest = fmt::format("{}", value);
  double parsed = 0.0;
  const auto [end, error] =
      std::from_chars(shortest.data(), shortest.data() + shortest.size(), parsed);
  if (error == std::errc() && end == shortest.data() + shortest.size() &&
      std::fabs(parsed) < kFloatLimit && static_cast<float>(parsed) == value) {
    return parsed;
  }
  return static_cast<double>(value);
}

std::string Quoted(std::string_view text) { return Json(std::string(text)).dump(); }

// ---------------------------------------------------------------------------
// File descriptors and whole-file I/O, all through FileOps


enum class ReadStatus { Ok, Missing, NotAFile, TooLarge, Failed };

struct ReadResult {
  ReadStatus status = ReadStatus::Failed;
  std::string bytes;
  std::string error;  ///< Why it failed, for every status but Ok and Missing.
};

std::string TooLargeError(std::uint64_t bytes) {
  return fmt::format("it is {0} bytes, more than the {1} a store file may hold", bytes,
                     PreferenceStore::kMaxFileBytes);
}

ReadResult ReadWholeFile(const fs::path& path) {
  ReadResult result;
  // Checked before opening: opening a FIFO would wait for a writer.
  struct stat info {};
  if (io::Stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) {
      result.status = ReadStatus::Missing;
    } else {
      result.error = "cannot be examined: " + OsError(errno);
    }
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.status = ReadStatus::NotAFile;
    result.error = S_ISDIR(info.st_mode) ? "it is a directory" : "it is not a regular file";
    return result;
  }
  if (static_cast<std::uint64_t>(info.st_size) > PreferenceStore::kMaxFileBytes) {
    result.status = ReadStatus::TooLarge;
    result.error = TooLargeError(static_cast<std::uint64_t>(info.st_size));
    return result;
  }
  Descriptor file(io::Open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.IsOpen()) {
    if (errno == ENOENT) {
      result.status = ReadStatus::Missing;
    } else {
      result.error = "cannot be opened: " + OsError(errno);
    }
    return result;
  }
  result.bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = io::Read(file.Get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      result.error = "cannot be read: " + OsError(errno);
      return result;
    }
    if (count == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(count));
    if (result.bytes.size() > PreferenceStore::kMaxFileBytes) {  // it grew since the stat
      result.status = ReadStatus::TooLarge;
      result.error = TooLargeError(result.bytes.size());
      return result;
    }
  }
  result.status = ReadStatus::Ok;
  return result;
}

// Makes `to` a complete second copy of the old store `from` (whose mode is
// `mode`): a hard link when the old file is already private, else (or where the
// filesystem has no hard links) a private copy, so the backup is 0600 whatever
// the old file was. Whatever a crash left at `to` is replaced.
bool StageBackup(const fs::path& from, mode_t mode, const fs::path& to, std::string& error) {
  if ((mode & 07777) == kPrivateMode) {
    if (RemoveIfPresent(to) == Removal::Failed) {
      error = fmt::format("cannot remove the old '{0}': {1}", to.string(), OsError(errno));
      return false;
    }
    if (io::Link(from.c_str(), to.c_str()) == 0) return true;
    if (!LinksUnsupported(errno)) {
      error = fmt::format("cannot link '{0}' to '{1}': {2}", to.string(), from.string(),
                          OsError(errno));
      return false;
    }
  }
  const ReadResult source = ReadWholeFile(from);
  if (source.status != ReadStatus::Ok) {
    error = fmt::format("cannot copy '{0}': {1}", from.string(),
                        source.error.empty() ? OsError(ENOENT) : source.error);
    return false;
  }
  return durable_file::WriteNew(to, source.bytes, error);
}

// A value from the file as an error message shows it: the start of its JSON.
// (The file's nesting limit bounds how deep dump() recurses.)
std::string Shown(const Json& value) { return TextExcerpt(value.dump()); }

// ---------------------------------------------------------------------------
// The file format

template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// One entry per line, sorted by key, so the file diffs and reads well:
//   {
//     "format": "deepbore-prefs",
//     "version": 1,
//     "values": {
//       "Currency": {"int": 1200},
//       "Volume": {"float": 0.5}
//     }
//   }
template <typename Values>
std::string Serialize(const Values& values) {
  std::string out = fmt::format("{{\n  \"format\": {0},\n  \"version\": {1},\n  \"values\": {{",
                                Quoted(kFormatName), kFormatVersion);
  bool first = true;
  for (const auto& [key, value] : values) {
    out += first ? "\n    " : ",\n    ";
    first = false;
    out += Quoted(key);
    out += ": {";
    std::visit(Overloaded{
                   [&](int number) { out += fmt::format("\"int\": {0}", number); },
                   [&](float number) { out += "\"float\": " + Json(FloatForFile(number)).dump(); },
                   [&](const std::string& text) { out += "\"string\": " + Quoted(text); },
               },
               value);
    out += "}";
  }
  out += first ? "}\n}\n" : "\n  }\n}\n";
  return out;
}

/// Invalid: the contents are not a store. Failed: the system could not read them.
enum class LoadStatus { Ok, Missing, NotAFile, Invalid, Failed };

template <typename Values>
struct LoadResult {
  LoadStatus status = LoadStatus::Invalid;
  Values values;
  std::string bytes;   ///< The file as read, when Ok.
  std::string reason;  ///< Why the file is unreadable.
};

// Reads one entry's typed value into `out`; returns the reason when it is not valid.
template <typename Value>
std::string ParseEntry(const std::string& key, const Json& entry, Value& out) {
  const std::string name = TextExcerpt(Quoted(key));
  if (!entry.is_object() || entry.size() != 1) {
    return fmt::format("entry {0} is not an object with exactly one typed value", name);
  }
  const auto member = entry.begin();
  const std::string& type = member.key();
  const Json& value = member.value();
  if (type == "int") {
    bool inRange = false;
    if (value.is_number_unsigned()) {
      inRange = value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()};
    } else if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      inRange =
          number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    } else {
      return fmt::format("entry {0}: \"int\" holds {1}, not an integer", name, Shown(value));
    }
    if (!inRange) {
      return fmt::format("entry {0}: int {1} is out of 32-bit range", name, Shown(value));
    }
    out.template emplace<int>(static_cast<int>(value.get<std::int64_t>()));
    return {};
  }
  if (type == "float") {
    if (!value.is_number()) {
      return fmt::format("entry {0}: \"float\" holds {1}, not a number", name, Shown(value));
    }
    const auto number = value.get<double>();
    if (!(std::fabs(number) < kFloatLimit)) {
      return fmt::format("entry {0}: float {1} is out of range", name, Shown(value));
    }
    out.template emplace<float>(static_cast<float>(number));
    return {};
  }
  if (type == "string") {
    if (!value.is_string()) {
      return fmt::format("entry {0}: \"string\" holds {1}, not a string", name, Shown(value));
    }
    out.template emplace<std::string>(value.get<std::string>());
    return {};
  }
  return fmt::format("entry {0} has the unknown type {1}", name, TextExcerpt(Quoted(type)));
}

LoadStatus StatusOf(ReadStatus status) {
  switch (status) {
    case ReadStatus::Ok: return LoadStatus::Ok;
    case ReadStatus::Missing: return LoadStatus::Missing;
    case ReadStatus::NotAFile: return LoadStatus::NotAFile;
    case ReadStatus::TooLarge: return LoadStatus::Invalid;  // the contents are at fault
    case ReadStatus::Failed: return LoadStatus::Failed;
  }
  return LoadStatus::Failed;
}

template <typename Values>
LoadResult<Values> LoadFile(const fs::path& path) {
  LoadResult<Values> result;
  ReadResult file = ReadWholeFile(path);
  if (file.status != ReadStatus::Ok) {
    result.status = StatusOf(file.status);
    result.reason = std::move(file.error);
    return result;
  }

  // Checked first: nothing below may recurse as deep as the file nests.
  if (const auto at = FindJsonNestingBeyond(file.bytes, PreferenceStore::kMaxNesting)) {
    result.reason =
        fmt::format("it is nested deeper than {0} levels of arrays and objects (at byte {1})",
                    PreferenceStore::kMaxNesting, *at + 1);
    return result;
  }
  Json document;
  try {
    document = Json::parse(file.bytes);
  } catch (const Json::parse_error& error) {
    result.reason =
        fmt::format("not valid JSON at byte {0}: {1}", error.byte, JsonParseFault(error));
    return result;
  } catch (const Json::exception& error) {
    // Also out-of-range numbers such as 1E999, which the parser reports apart.
    result.reason = fmt::format("not valid JSON: {0}", JsonParseFault(error));
    return result;
  }

  if (!document.is_object()) {
    result.reason = "the top level is not a JSON object";
    return result;
  }
  const auto format = document.find("format");
  if (format == document.end() || !format->is_string()) {
    result.reason = "it has no \"format\" string";
    return result;
  }
  if (format->get_ref<const std::string&>() != kFormatName) {
    result.reason = fmt::format("its format is {0}, not {1}", Shown(*format), Quoted(kFormatName));
    return result;
  }
  const auto version = document.find("version");
  if (version == document.end() || !version->is_number_integer()) {
    result.reason = "it has no integer \"version\"";
    return result;
  }
  const bool newer = version->is_number_unsigned()
                         ? version->get<std::uint64_t>() > std::uint64_t{kFormatVersion}
                         : version->get<std::int64_t>() > kFormatVersion;
  if (newer) {
    result.reason = fmt::format("its version {0} is newer than this game reads ({1})",
                                version->dump(), kFormatVersion);
    return result;
  }
  if (version->get<std::int64_t>() < 1) {
    result.reason = fmt::format("its version {0} is not valid", version->dump());
    return result;
  }
  const auto values = document.find("values");
  if (values == document.end() || !values->is_object()) {
    result.reason = "it has no \"values\" object";
    return result;
  }
  for (const auto& [key, entry] : values->items()) {
    typename Values::mapped_type value;
    std::string reason = ParseEntry(key, entry, value);
    if (!reason.empty()) {
      result.reason = std::move(reason);
      return result;
    }
    result.values.emplace(key, std::move(value));
  }
  result.status = LoadStatus::Ok;
  result.bytes = std::move(file.bytes);
  return result;
}

}  // namespace

// ---------------------------------------------------------------------------

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
  if (file_.empty()) return;
  // Until a store file is read as it is, the file on disk is not this store.
  changed_ = true;

  // A temp file is only ever half of a save or a restore that did not finish;
  // the store or its backup is still complete, so the leftover is dropped.
  // A directory at one of those names is not ours to delete: it is set aside.
  for (const fs::path& leftover : {WithSuffix(file_, ".tmp"), WithSuffix(BackupFile(), ".tmp")}) {
    std::string error;
    if (!SetAsideIfDirectory(leftover, error)) {
      log::Error("{0}", error);
      continue;
    }
    switch (RemoveIfPresent(leftover)) {
      case Removal::Removed:
        log::Info("Removed '{0}', left over from an interrupted save", leftover.string());
        break;
      case Removal::Failed:
        log::Error("Could not remove '{0}', left over from an interrupted save: {1}",
                   leftover.string(), OsError(errno));
        break;
      case Removal::Absent:
        break;
    }
  }

  LoadResult<Values> main = LoadFile<Values>(file_);
  if (main.status == LoadStatus::Ok) {
    values_ = std::move(main.values);
    changed_ = false;
    return;
  }
  // Only files are moved aside; a directory (say) in the way is the player's
  // business, and saving reports it until it is gone.
  if (main.status == LoadStatus::NotAFile) {
    log::Error("Preference file '{0}' cannot be read ({1}); it is left alone", file_.string(),
               main.reason);
  }
  const bool unreadable = main.status == LoadStatus::Invalid || main.status == LoadStatus::Failed;

  const fs::path backup = BackupFile();
  LoadResult<Values> fallback = LoadFile<Values>(backup);
  if (fallback.status == LoadStatus::Ok) {
    values_ = std::move(fallback.values);
    if (main.status == LoadStatus::NotAFile) {
      log::Info("Preferences restored from backup '{0}' ({1} keys)", backup.string(),
                values_.size());
    } else {
      RestoreFromBackup(fallback.bytes, unreadable ? &main.reason : nullptr);
    }
    return;
  }

  if (unreadable) MoveAside(file_, main.reason);
  switch (fallback.status) {
    case LoadStatus::Missing:
      if (main.status != LoadStatus::Missing) {
        log::Info("No backup '{0}' to restore; starting with empty preferences", backup.string());
      }
      return;
    case LoadStatus::NotAFile:
      log::Error("Backup '{0}' cannot be read ({1}); starting with empty preferences",
                 backup.string(), fallback.reason);
      return;
    case LoadStatus::Invalid:
      MoveAside(backup, fallback.reason);
      log::Info("Starting with empty preferences");
      return;
    case LoadStatus::Failed:
      // Not shown to be damaged, so it stays where the next start looks for it.
      log::Error(
          "Backup '{0}' cannot be read ({1}); starting with empty preferences, and the backup is "
          "left in place and will not be overwritten",
          backup.string(), fallback.reason);
      stuckFiles_.push_back({backup, fallback.reason});
      return;
    case LoadStatus::Ok:
      return;
  }
}

// Puts a copy of the backup in place as the store, so that losing this session
// before the next save does not lose the restored progress too (a copy, not a
// link: editing one of the two files must not change the other). As crash-safe
// as a save: the copy is complete and flushed under the temp name before it is
// renamed over the store, and an unreadable store there first gets its
// `.corrupt-` name (a hard link, or a rename where there are none). The backup
// is never touched, so at every instant it or the store holds the values.
void PreferenceStore::RestoreFromBackup(std::string_view backupBytes,
                                        const std::string* unreadableReason) {
  const fs::path temp = WithSuffix(file_, ".tmp");
  std::string error;
  const auto report = [&] {
    log::Error("Could not put the backup back as '{0}': {1}", file_.string(), error);
  };
  const auto restored = [&] {
    if (unreadableReason != nullptr) {
      log::Info("Preferences restored from backup '{0}' ({1} keys)", BackupFile().string(),
                values_.size());
    } else {
      log::Info(
          "Preference file '{0}' is missing; preferences restored from backup '{1}' ({2} keys)",
          file_.string(), BackupFile().string(), values_.size());
    }
  };

  if (!durable_file::WriteNew(temp, backupBytes, error)) {
    report();
    // The backup stays the one good copy; with the unreadable store out of the
    // way, the next start restores from it again.
    if (unreadableReason != nullptr) MoveAside(file_, *unreadableReason);
    restored();
    return;
  }
  bool linked = false;  // the unreadable store is also still at file_
  if (unreadableReason != nullptr && !SetAsideOrKeep(file_, *unreadableReason, linked)) {
    io::Unlink(temp.c_str());
    restored();
    return;
  }
  if (io::Rename(temp.c_str(), file_.c_str()) != 0) {
    error = fmt::format("cannot rename '{0}' over it: {1}", temp.string(), OsError(errno));
    report();
    io::Unlink(temp.c_str());
    // The unreadable store is kept under its new name; gone from here, it cannot
    // become the backup at the next save.
    if (linked) Remove(file_, *unreadableReason);
  } else if (!SyncDirectory(DirectoryOf(file_), error)) {
    report();
  }
  restored();
}

bool PreferenceStore::SetAsideOrKeep(const fs::path& path, const std::string& reason,
                                     bool& linked) {
  std::string error;
  const std::optional<Aside> aside = SetAside(path, error);
  if (!aside) {
    log::Error(
        "Preference file '{0}' is unreadable ({1}) and could not be moved aside ({2}); it is left "
        "in place and will not be overwritten",
        path.string(), reason, error);
    stuckFiles_.push_back({path, reason});
    return false;
  }
  log::Error("Preference file '{0}' is unreadable ({1}); moved it aside to '{2}'", path.string(),
             reason, aside->target.string());
  linked = aside->linked;
  return true;
}

bool PreferenceStore::Remove(const fs::path& path, const std::string& reason) {
  if (io::Unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  log::Error("Could not remove '{0}' after keeping a copy of it: {1}; it will not be overwritten",
             path.string(), OsError(errno));
  stuckFiles_.push_back({path, reason});
  return false;
}

bool PreferenceStore::MoveAside(const fs::path& path, const std::string& reason) {
  bool linked = false;
  if (!SetAsideOrKeep(path, reason, linked) || (linked && !Remove(path, reason))) return false;
  std::string ignored;
  SyncDirectory(DirectoryOf(path), ignored);
  return true;
}

bool PreferenceStore::SetAsideIfDirectory(const fs::path& path, std::string& error) {
  struct stat info {};
  // Anything but a directory (or an error the next step reports) is no obstacle.
  if (io::LinkStat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return true;
  std::string reason;
  const std::optional<Aside> aside = SetAside(path, reason);
  if (!aside) {
    error = fmt::format("the directory '{0}' is in the way of saving and could not be moved aside ({1})",
                        path.string(), reason);
    return false;
  }
  log::Error("'{0}' is a directory in the way of saving; moved it aside to '{1}'", path.string(),
             aside->target.string());
  std::string ignored;
  SyncDirectory(DirectoryOf(path), ignored);
  return true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, Value value) {
  if (!IsValidUtf8(key)) {
    log::Error("Refused a preference whose key is not valid UTF-8");
    return;
  }
  changed_ = true;
  const auto found = values_.find(key);
  if (found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, Value(std::in_place_type<int>, value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    log::Error("Refused preference '{0}': {1} cannot be saved", key, value);
    return;
  }
  Set(key, Value(std::in_place_type<float>, value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!IsValidUtf8(value)) {
    log::Error("Refused preference '{0}': the string is not valid UTF-8", key);
    return;
  }
  Set(key, Value(std::in_place_type<std::string>, value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  changed_ = true;
}

void PreferenceStore::DeleteAll() {
  changed_ = changed_ || !values_.empty();
  values_.clear();
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void PreferenceStore::RequestSave(std::function<void(bool saved)> afterSave) {
  saveRequested_ = true;
  if (afterSave) afterSave_.push_back(std::move(afterSave));
  if (holds_ == 0) Save();
}

bool PreferenceStore::ReleaseSaves() {
  if (holds_ > 0) --holds_;
  return holds_ > 0 || SaveIfRequested();
}

bool PreferenceStore::SaveIfRequested() {
  if (!saveRequested_ && !savesFailing_) return true;
  return Save();
}

bool PreferenceStore::SaveIfChanged() {
  if (!changed_ && !saveRequested_ && !savesFailing_) return true;
  return Save();
}

bool PreferenceStore::Save() {
  saveRequested_ = false;
  bool saved = true;
  if (!file_.empty()) {
    std::string error;
    saved = SaveToFile(error);
    if (saved) {
      if (savesFailing_) log::Info("Preferences saved to '{0}' again", file_.string());
    } else {
      log::Error("Could not save preferences to '{0}': {1}", file_.string(), error);
    }
    savesFailing_ = !saved;
  }
  if (saved) changed_ = false;
  if (!afterSave_.empty()) {
    // A callback may ask for another save: that one waits for the next call.
    std::vector<std::function<void(bool)>> waiting;
    waiting.swap(afterSave_);
    for (const auto& done : waiting) done(saved);
  }
  return saved;
}

// The order of the steps is what makes a save crash-safe: at every instant
// `file_` is a complete store (the old one until the rename, the new one after),
// and the backup only ever names a complete old store.
bool PreferenceStore::SaveToFile(std::string& error) {
  // An unreadable file from the load is evidence; it is moved aside, never replaced.
  while (!stuckFiles_.empty()) {
    StuckFile stuck = stuckFiles_.back();
    stuckFiles_.pop_back();
    int ignored = 0;
    if (Examine(stuck.path, ignored) == PathState::Free) continue;
    if (!MoveAside(stuck.path, stuck.reason)) {  // MoveAside lists it as stuck again
      error = fmt::format("the unreadable '{0}' could not be moved aside, so it is not replaced",
                          stuck.path.string());
      return false;
    }
  }

  std::string data;
  try {
    data = Serialize(values_);
  } catch (const Json::exception& exception) {
    error = fmt::format("cannot encode the store: {0}", exception.what());
    return false;
  }
  if (data.size() > kMaxFileBytes) {
    error = fmt::format("the store would be {0} bytes, more than the {1} a store file may hold",
                        data.size(), kMaxFileBytes);
    return false;
  }

  bool hasOldFile = false;
  struct stat info {};
  if (io::Stat(file_.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      error = OsError(EISDIR);
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      error = "it exists and is not a regular file";
      return false;
    }
    hasOldFile = true;
  } else if (errno != ENOENT) {
    error = OsError(errno);
    return false;
  } else if (!MakeDirectoryIfGone(error)) {
    return false;
  }

  // Directories at the names a save writes would block every save.
  const fs::path temp = WithSuffix(file_, ".tmp");
  const fs::path backup = BackupFile();
  const fs::path backupTemp = WithSuffix(backup, ".tmp");
  for (const fs::path* name : {&temp, &backupTemp, &backup}) {
    if (!SetAsideIfDirectory(*name, error)) return false;
  }

  if (!durable_file::WriteNew(temp, data, error)) return false;

  // The old store becomes the backup in one rename, so a failure or a crash
  // leaves the previous backup as it was.
  if (hasOldFile) {
    if (!StageBackup(file_, info.st_mode, backupTemp, error)) {
      io::Unlink(temp.c_str());
      return false;
    }
    if (io::Rename(backupTemp.c_str(), backup.c_str()) != 0) {
      error = fmt::format("cannot replace the backup '{0}': {1}", backup.string(), OsError(errno));
      io::Unlink(backupTemp.c_str());
      io::Unlink(temp.c_str());
      return false;
    }
  }

  if (io::Rename(temp.c_str(), file_.c_str()) != 0) {
    error = fmt::format("cannot rename '{0}' over it: {1}", temp.string(), OsError(errno));
    io::Unlink(temp.c_str());
    return false;
  }
  // The new store is in place; a failure here only means it may not survive a
  // power cut yet, which the caller hears about as a failed save.
  return SyncDirectory(DirectoryOf(file_), error);
}

bool PreferenceStore::MakeDirectoryIfGone(std::string& error) {
  const fs::path directory = DirectoryOf(file_);
  struct stat info {};
  if (io::Stat(directory.c_str(), &info) == 0 || errno != ENOENT) return true;
  if (!CreateDataDirectory(directory, &error)) return false;
  log::Error("The data directory '{0}' was gone; made it again", directory.string());
  return true;
}

std::filesystem::path PreferenceStore::BackupFile() const { return WithSuffix(file_, ".bak"); }

}  // namespace engine
