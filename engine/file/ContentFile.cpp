/*
 * Loads a whole file into memory after checking its type and size. The size is tested twice, once
 * from the file system before opening and again on the bytes actually read. Each refusal returns
 * false with a message that leaves out the path.
 */
#include "engine/file/ContentFile.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

std::string ContentFileTooLarge(std::size_t size, std::size_t maxBytes) {
  // The shift divides by 1,048,576 and rounds down: a limit of 1,500,000 bytes prints as 1 MiB.
  return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes >> 20) +
         " MiB a content file may have";
}

bool ReadContentFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text, std::string& error) {
  text.clear();
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(path, code);
  // Tested before code, so a missing file gets this wording even if code is set too.
  if (status.type() == std::filesystem::file_type::not_found) {
    error = std::string("the file cannot be read (") + std::strerror(ENOENT) + ")";
    return false;
  }
  if (code) {
    error = "the file cannot be read (" + code.message() + ")";
    return false;
  }
  if (std::filesystem::is_directory(status)) {
    error = "is a directory, not a file";
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "is not a regular file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, code);
  // A failed size query is not a refusal, as the read loop enforces the limit itself.
  if (!code && size > maxBytes) {
    error = ContentFileTooLarge(static_cast<std::size_t>(size), maxBytes);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int reason = errno;
    error = std::string("the file cannot be read (") + (reason != 0 ? std::strerror(reason) : "unknown reason") + ")";
    return false;
  }
  // Read up to past the limit, so that a file grown since it was looked at is
  // still refused.
  std::array<char, 16384> chunk;
  while (text.size() <= maxBytes) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    // The short last read also ends the stream, so its bytes are appended before this test.
    if (!in) break;
  }
  if (in.bad()) {
    error = "the file cannot be read";
    return false;
  }
  if (text.size() > maxBytes) {
    error = ContentFileTooLarge(text.size(), maxBytes);
    return false;
  }
  return true;
}

}  // namespace engine
