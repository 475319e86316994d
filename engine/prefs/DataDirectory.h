#pragma once
// Where the player's data lives. The game resolves the data directory once at
// start-up, before it opens the PreferenceStore at
// `ResolveDataDirectory(...) / kPreferenceFileName`.
//
// The directory is, in order of preference:
//   1. the `--data-dir` value given on the command line;
//   2. `$XDG_DATA_HOME/deepbore`, when XDG_DATA_HOME is set to an absolute path;
//   3. `$HOME/.local/share/deepbore` (HOME falling back to the account's home
//      directory from the password database when it is unset or relative).

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Name of the preference store inside the data directory.
constexpr const char* kPreferenceFileName = "prefs.json";

/// Picks the data directory as described above and creates it, with any missing
/// parents, each with mode 0700 (directories that already exist are left as they
/// are). A relative `override` is taken relative to the working directory; the
/// result is always absolute.
///
/// Returns the directory, or an empty path when it cannot be used (it cannot be
/// created, a file is in the way, no home directory is known); then `*error`, when
/// `error` is not null, holds a message naming the path and the reason.
/// Creates `directory` and any missing parents, each with mode 0700, as
/// ResolveDataDirectory does. False, with `*error` naming the path and the
/// reason, when it cannot be made.
bool CreateDataDirectory(const std::filesystem::path& directory, std::string* error);

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& override,
                                           std::string* error);

}  // namespace engine
