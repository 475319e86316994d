/*
 * Reads a whole file into memory under a size limit, or says why not. ReadSmallFile checks the
 * path's type and reported size before opening it, then counts the bytes it really reads. A
 * refusal travels back as a value, and Words turns it into text, using SizeLimitText for the
 * limit.
 */
#include "engine/file/SmallFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

// A larger unit is used only when it divides evenly: 1572864 gives "1536 KiB", not a rounded MiB.
// The lower bounds keep 0 as "0 bytes".
std::string SizeLimitText(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
    return std::to_string(bytes >> 20) + " MiB";
  }
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string SmallFileRefusal::Words(std::string_view kind) const {
  switch (reason) {
    case Reason::Missing: return "no such file";
    case Reason::Unreadable: return detail.empty() ? "cannot be read" : "cannot be read (" + detail + ")";
    case Reason::Directory: return "is a directory, not a file";
    case Reason::NotRegular: return "is not a regular file";
    case Reason::TooLarge:
      return "is " + std::to_string(size) + " bytes, more than the " + SizeLimitText(maxBytes) + " " +
             std::string(kind) + " may have";
  }
  return "cannot be read";
}

std::optional<SmallFileRefusal> ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes,
                                              std::string& text) {
  using Reason = SmallFileRefusal::Reason;
  text.clear();
  const auto unreadable = [](std::string detail) {
    return SmallFileRefusal{Reason::Unreadable, 0, 0, std::move(detail)};
  };
  const auto tooLarge = [maxBytes](std::size_t size) { return SmallFileRefusal{Reason::TooLarge, size, maxBytes, {}}; };
  const auto refused = [](Reason reason) { return SmallFileRefusal{reason, 0, 0, {}}; };
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(path, code);
  // Tested before code, because the library may also set code for a path that does not exist.
  if (status.type() == std::filesystem::file_type::not_found) return refused(Reason::Missing);
  if (code) return unreadable(code.message());
  if (std::filesystem::is_directory(status)) return refused(Reason::Directory);
  // Not opened unless regular: opening a FIFO would wait for a writer.
  if (!std::filesystem::is_regular_file(status)) return refused(Reason::NotRegular);
  const std::uintmax_t size = std::filesystem::file_size(path, code);
  // Spares reading a file already known to be too big. A failed size query is no refusal, since
  // the loop below enforces the limit itself.
  if (!code && size > maxBytes) return tooLarge(static_cast<std::size_t>(size));
  // Keeps an older error from being reported as the reason the open failed.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return unreadable(errno != 0 ? std::strerror(errno) : "");
  // Read up to past the limit, so that a file grown since it was looked at is
  // still refused.
  std::array<char, 16384> chunk;
  // At exactly maxBytes one more read runs, to tell a full file from a longer one. With a limit of
  // 16384, a 16385-byte file yields one byte on the second pass and is refused.
  while (text.size() <= maxBytes) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    // A short last read also fails the stream, so its bytes are appended before this test.
    if (!in) break;
  }
  if (in.bad()) {
    text.clear();
    return unreadable({});
  }
  if (text.size() > maxBytes) {
    const std::size_t found = text.size();
    text.clear();
    return tooLarge(found);
  }
  return std::nullopt;
}

}  // namespace engine
