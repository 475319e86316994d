#pragma once
// PreferenceStore: the player's saved progress and settings as a key-value store.
// Each key holds one int, float or string. Reads and writes work on memory only;
// Save writes the whole store to its JSON file on disk.
//
// Ownership and use: the game owns one store for the player's file (normally
// `<data dir>/prefs.json`, see DataDirectory.h), creates it at start-up, reads and
// writes keys while playing and calls Save at checkpoints and at quit. Writes not
// saved are lost when the store is destroyed. Tools and tests may create more
// stores; a default-constructed store has no file and never touches the disk.
// Main thread only.
//
// The file is a user's data, so saving is crash-safe: the new contents go to
// `<file>.tmp`, which is flushed to disk before it is renamed over `<file>`, and the
// previous file is kept as `<file>.bak`. Whenever the process dies, `<file>` is
// either the old or the new store, complete.
//
// Loading never fails. A file that cannot be read or is not a valid store is moved
// aside to `<file>.corrupt-<UTC time>` (never deleted, never overwritten), logged
// as an error, and the backup is loaded in its place; without a usable backup the
// store starts empty. The file format is described in docs/save-format.md.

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
  /// An empty store kept in memory only: Save does nothing and returns true.
  PreferenceStore() = default;

  /// A store backed by `file`, loaded from it when it exists. A missing file
  /// gives an empty store; an unreadable one is recovered as described above.
  /// A `<file>.tmp` left by an interrupted save is removed.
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

  /// Writes the store to its file, crash-safely. Returns true when the new
  /// contents are on disk. On failure (disk full, no permission, a directory in
  /// the way, ...) logs an error naming the file and the OS error and returns
  /// false; memory and the old file are left as they were. An in-memory store
  /// returns true at once.
  bool Save();

  /// The backing file; empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }

  /// Every key, in byte order.
  std::vector<std::string> Keys() const;

 private:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  /// An unreadable file (the store or its backup) that could not be moved aside.
  /// Save must not replace it, so it tries the move again first.
  struct StuckFile {
    std::filesystem::path path;
    std::string reason;
  };

  void Load();
  bool MoveAside(const std::filesystem::path& path, const std::string& reason);
  bool SaveToFile(std::string& error);
  void Set(std::string_view key, Value value);

  std::filesystem::path file_;
  Values values_;
  std::vector<StuckFile> stuckFiles_;
};

}  // namespace engine
