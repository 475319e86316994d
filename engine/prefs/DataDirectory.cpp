/*
 * Picks the directory for the player's data and makes sure it exists. ResolveDataDirectory takes
 * the first source available, in the order override, XDG_DATA_HOME, home directory, turns it into
 * a normalised absolute path and passes it to CreateDirectories, which walks it from the root
 * down. Failures come back as an empty path or false, with the reason in the caller's error string
 * if one was given; on success that string is left untouched.
 */
#include "engine/prefs/DataDirectory.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "deepbore";

std::string OsError(int error) { return std::generic_category().message(error); }

// Unset, empty and relative values all count as absent, so the caller moves on to its next source
// and the result does not depend on the working directory.
std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::optional<fs::path> HomeDirectory() {
  if (auto home = AbsoluteFromEnvironment("HOME")) return home;
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system states no limit, hence the fallback size.
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A missing account entry is not an error to getpwuid_r: it returns 0 and leaves found null, so
  // both are tested.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return std::nullopt;
  }
  // pw_dir points into buffer, so the path has to be copied out before the function returns.
  return fs::path(found->pw_dir);
}

// Creates every missing directory on the way to `target` with mode 0700. The
// message names `target` and, when different, the path that got in the way.
bool CreateDirectories(const fs::path& target, std::string& error) {
  fs::path prefix;
  // For "/home/u/x" prefix becomes "/", "/home", "/home/u" and "/home/u/x" in turn, so each parent
  // exists before its child is made.
  for (const fs::path& part : target) {
    prefix /= part;
    struct stat info {};
    // stat follows symbolic links, so a link to a directory passes. Directories that already exist
    // keep their mode.
    if (::stat(prefix.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      error =
          prefix == target
              ? fmt::format("Data directory '{0}' exists but is not a directory", target.string())
              : fmt::format("Cannot create data directory '{0}': '{1}' is not a directory",
                            target.string(), prefix.string());
      return false;
    }
    // Only ENOENT means the directory may be created; anything else, such as a denied search
    // permission, ends the walk.
    if (errno != ENOENT) {
      error = fmt::format("Cannot use data directory '{0}': '{1}': {2}", target.string(),
                          prefix.string(), OsError(errno));
      return false;
    }
    if (::mkdir(prefix.c_str(), S_IRWXU) != 0) {
      if (errno == EEXIST) continue;  // made by someone else meanwhile; checked below
      error = fmt::format("Cannot create data directory '{0}': '{1}': {2}", target.string(),
                          prefix.string(), OsError(errno));
      return false;
    }
    // mkdir applies the umask; the player's data stays private whatever it is.
    if (::chmod(prefix.c_str(), S_IRWXU) != 0) {
      error = fmt::format("Cannot set the mode of '{0}': {1}", prefix.string(), OsError(errno));
      return false;
    }
  }
  // The EEXIST branch skips ahead without knowing what is there: it could be a file or a dangling
  // link. This last look confirms that the target is a directory.
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = fmt::format("Data directory '{0}' could not be created", target.string());
    return false;
  }
  return true;
}

}  // namespace

bool CreateDataDirectory(const std::filesystem::path& directory, std::string* error) {
  std::string message;
  if (CreateDirectories(directory, message)) return true;
  if (error != nullptr) *error = std::move(message);
  return false;
}

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& override,
                                           std::string* error) {
  std::string message;
  const auto fail = [&](std::string text) {
    if (error != nullptr) *error = std::move(text);
    return fs::path();
  };

  fs::path chosen;
  if (override.has_value()) {
    // An override that is present but empty is an error and does not fall through to the
    // environment.
    if (override->empty()) return fail("The --data-dir path is empty");
    chosen = *override;
  } else if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
    chosen = *xdg / kGameFolder;
  } else if (auto home = HomeDirectory()) {
    chosen = *home / ".local" / "share" / kGameFolder;
  } else {
    return fail(
        "Cannot find a data directory: HOME is not set and the account has no home "
        "directory; pass --data-dir");
  }

  std::error_code code;
  // A relative override is resolved against the working directory: "../saves" from "/opt/game"
  // becomes "/opt/saves". The ".." is removed by text alone, without consulting symbolic links.
  fs::path target = fs::absolute(chosen, code).lexically_normal();
  if (code) {
    return fail(
        fmt::format("Cannot use data directory '{0}': {1}", chosen.string(), code.message()));
  }
  // Normalising keeps a trailing slash, which leaves the filename empty: "/data/" becomes "/data"
  // here. The root itself also has an empty filename and must stay as it is.
  if (target.filename().empty() && target.has_parent_path() && target != target.root_path()) {
    target = target.parent_path();  // drop a trailing slash
  }
  if (!CreateDirectories(target, message)) return fail(std::move(message));
  return target;
}

}  // namespace engine
