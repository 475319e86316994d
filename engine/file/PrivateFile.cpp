#include "engine/file/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

bool Fail(std::string* error, const std::filesystem::path& path, std::string_view what, int code) {
  if (error != nullptr) {
    *error = "cannot " + std::string(what) + " '" + path.string() + "': " + std::generic_category().message(code);
  }
  return false;
}

}  // namespace

PrivateFile OpenPrivateFile(const std::filesystem::path& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    Fail(error, path, "create", errno);
    return nullptr;
  }
  // The umask can only take bits away from a new file, and an old file keeps its
  // mode through O_TRUNC: set it outright.
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
    const int code = errno;
    ::close(fd);
    Fail(error, path, "set the mode of", code);
    return nullptr;
  }
  std::FILE* stream = ::fdopen(fd, "wb");
  if (stream == nullptr) {
    const int code = errno;
    ::close(fd);
    Fail(error, path, "open", code);
    return nullptr;
  }
  return PrivateFile(stream);
}

bool ClosePrivateFile(PrivateFile file, const std::filesystem::path& path, std::string* error) {
  std::FILE* stream = file.release();
  if (stream == nullptr) return Fail(error, path, "write", EBADF);
  const bool failed = std::ferror(stream) != 0;  // a write that failed earlier
  if (std::fclose(stream) != 0) return Fail(error, path, "write", errno);
  if (failed) return Fail(error, path, "write", EIO);
  return true;
}

}  // namespace engine
