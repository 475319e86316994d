#pragma once
// PreferenceStore: the player's saved progress and settings as a key-value store.
// Each key holds one int, float or string. Reads and writes work on memory only;
// Save writes the whole store to its JSON file on disk.
//
// Ownership and use: the game owns one store for the player's file (normally
// `<data dir>/prefs.json`, see DataDirectory.h), creates it at start-up, reads and
// writes keys while playing and asks for a save (RequestSave) when a change
// must be kept. The engine holds saves through every simulation step
// (HoldSaves, ReleaseSaves) and saves once at its end when one was asked for, so
// a step that changes several things (a bounty claim: the currency, the best
// depth) renames the file once; outside a step a request saves at once. At quit
// the game saves once more only if something changed since (SaveIfChanged). Writes not saved are lost when the store
// is destroyed. Tools and tests may create more
// stores; a default-constructed store has no file and never touches the disk.
// Main thread only.
//
// The file is a user's data, so every write is crash-safe. A save writes
// `<file>.tmp`, flushes it, makes the previous store `<file>.bak` (in one rename)
// and only then renames the new file over `<file>`. Whenever the process dies,
// `<file>` is the old or the new store, complete, and `<file>.bak` is complete too.
// Every file the store writes has mode 0600, whatever the umask or the old
// file's mode. All file system calls go through FileOps.h, so tests can fail or
// end the process at any one of them.
//
// Loading never fails. A file that cannot be read or is not a valid store is moved
// aside to `<file>.corrupt-<UTC time>` (never deleted, never overwritten), logged
// as an error, and the backup is loaded in its place and copied back as `<file>`,
// as crash-safely as a save: at every instant `<file>` or the backup holds it.
// A missing `<file>` with a valid backup is restored the same way (an interrupted
// restore of an old version of the game could leave that). Without a usable
// backup the store starts empty. A file that cannot be moved aside stays where it
// is, and Save refuses to replace it.
//
// Saving does not stop for good over what can be mended: a store directory
// deleted while playing is made again (mode 0700), and a directory at one of the
// names a save writes (`<file>.tmp`, `<file>.bak`, `<file>.bak.tmp`) is set aside
// like an unreadable file (`.corrupt-<UTC time>`, logged). The file format and its limits (size,
// nesting) are described in docs/save-format.md.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
 public:
  /// The deepest nesting of arrays and objects a store file may have (the
  /// format itself needs 3); a deeper file is unreadable.
  static constexpr int kMaxNesting = 64;
  /// The largest store file, in bytes (16 MiB; a real store is a few KB). A
  /// larger file is unreadable, and Save refuses to write one.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

  /// An empty store kept in memory only: Save does nothing and returns true.
  PreferenceStore() = default;

  /// A store backed by `file`, loaded from it when it exists. A missing file
  /// (and no backup) gives an empty store; an unreadable one is recovered as
  /// described above. Temp files left by an interrupted save are removed.
  explicit PreferenceStore(std::filesystem::path file);

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  PreferenceStore(PreferenceStore&&) noexcept = default;
  PreferenceStore& operator=(PreferenceStore&&) noexcept = default;
  ~PreferenceStore() = default;

  /// True when the key holds a value of any type.
  bool HasKey(std::string_view key) const;

  /// The key's int; `defaultValue` when the key is missing or holds another type
  /// (values are never converted between types).
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The key's float; `defaultValue` when missing or of another type.
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  /// The key's string; `defaultValue` when missing or of another type.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  /// Sets the key to an int, replacing whatever it held.
  void SetInt(std::string_view key, int value);
  /// Sets the key to a float, replacing whatever it held. The file cannot hold
  /// NaN or infinity: such a value is refused (logged as an error, key unchanged).
  void SetFloat(std::string_view key, float value);
  /// Sets the key to a string, replacing whatever it held. Keys and strings must
  /// be valid UTF-8 (the file is JSON); anything else is refused and logged.
  void SetString(std::string_view key, std::string_view value);

  /// Removes the key; nothing happens when it is missing.
  void DeleteKey(std::string_view key);
  /// Removes every key.
  void DeleteAll();

  /// Writes the store to its file now, crash-safely (most callers use RequestSave
  /// instead). Clears the request and answers the afterSave callbacks. Returns true when the new
  /// contents are on disk. On failure (disk full, no permission, a directory in
  /// the way, a store larger than kMaxFileBytes, ...) logs an error naming the file
  /// and the reason and returns false; memory and the old file are left as they
  /// were, though the backup may already be a copy of the old file. One exception:
  /// when only the final flush of the directory failed, the new file is in place
  /// but may not survive a power cut. An in-memory store returns true at once.
  bool Save();

  /// Asks for a save: made at once, or while saves are held (during a
  /// simulation step) by the release that ends the hold. `afterSave`, when given,
  /// is called once, right after the next save returns (whichever call made it),
  /// with its result: the changes made before the request are on disk when it
  /// says true.
  void RequestSave(std::function<void(bool saved)> afterSave = {});
  /// Holds requested saves until the matching ReleaseSaves (holds nest). The
  /// engine holds them through each simulation step.
  void HoldSaves() { ++holds_; }
  /// Ends a hold; the last one makes the asked-for save (SaveIfRequested) and
  /// returns its result.
  bool ReleaseSaves();
  /// True from RequestSave until the next save.
  bool SaveRequested() const { return saveRequested_; }
  /// Saves when a save was asked for or the last one failed; true when there was
  /// nothing to do or the save succeeded.
  bool SaveIfRequested();
  /// Saves when anything changed since the last save (asked for or not), a
  /// save was asked for, or the last one failed: the game's save at quit. True
  /// when there was nothing to do or the save succeeded.
  bool SaveIfChanged();

  /// True from a Save that failed until one succeeds: the player's progress is
  /// not reaching the disk (the game shows it on screen and at exit).
  bool SavesFailing() const { return savesFailing_; }

  /// The backing file; empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }

  /// Every key, in byte order.
  std::vector<std::string> Keys() const;

 private:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  /// An unreadable file (the store or its backup) that is still at its name:
  /// it could not be moved aside, or (a backup the system could not read) was
  /// left for the next start. Save must not replace it, so it moves it aside first.
  struct StuckFile {
    std::filesystem::path path;
    std::string reason;
  };

  void Load();
  /// Writes the backup's bytes back as the store (the values are already in memory).
  /// `unreadableReason` is null when no store was there, else why it was unreadable.
  void RestoreFromBackup(std::string_view backupBytes, const std::string* unreadableReason);
  /// Gives the unreadable file its `.corrupt-` name and logs where. `linked`: by a
  /// hard link, so the file is still at `path` too. False when it stays where it is
  /// (logged, and listed as stuck).
  bool SetAsideOrKeep(const std::filesystem::path& path, const std::string& reason, bool& linked);
  /// Removes a file already kept under another name; lists it as stuck on failure.
  bool Remove(const std::filesystem::path& path, const std::string& reason);
  /// SetAsideOrKeep, then the file is gone from `path`.
  bool MoveAside(const std::filesystem::path& path, const std::string& reason);
  /// Sets aside a directory at `path` (a name a save writes), as an unreadable
  /// file is; false, with `error`, when it could not be.
  bool SetAsideIfDirectory(const std::filesystem::path& path, std::string& error);
  /// Makes the store's directory again when it was deleted while playing.
  bool MakeDirectoryIfGone(std::string& error);
  bool SaveToFile(std::string& error);
  void Set(std::string_view key, Value value);
  std::filesystem::path BackupFile() const;

  std::filesystem::path file_;
  Values values_;
  std::vector<StuckFile> stuckFiles_;
  bool savesFailing_ = false;
  bool saveRequested_ = false;
  bool changed_ = false;
  int holds_ = 0;  ///< A key changed since the last successful save.
  std::vector<std::function<void(bool)>> afterSave_;
};

}  // namespace engine
