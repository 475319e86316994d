/*
 * Reads content files through ReadSmallFile and words every failure as one message.
 * ReadContentFile turns the refusal it gets back into text, with ContentFileTooLarge supplying the
 * size message. ContentJsonFault stands apart: it neither reads nor parses, but trims the parser's
 * message and works out line and column from the byte position.
 */
#include "engine/file/ContentFile.h"

#include "engine/file/SmallFile.h"
#include "engine/log/Excerpt.h"

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <optional>

namespace engine {

std::string ContentFileTooLarge(std::size_t size, std::size_t maxBytes) {
  return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes >> 20) +
         " MiB a content file may have";
}

std::string ContentJsonFault(std::string_view text, std::size_t byte, std::string_view what) {
  // nlohmann's words: "[json.exception.parse_error.101] parse error at line 1,
  // column 2: syntax error ... - invalid literal; last read: '<input>'; expected ...".
  if (what.starts_with("[json.exception.")) {
    if (const auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
  }
  if (what.starts_with("parse error")) {
    if (const auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
  }
  // Everything from the first quote or "; last read" on is input.
  what = what.substr(0, std::min(what.find('\''), what.find("; last read")));
  while (!what.empty() && (what.back() == ' ' || what.back() == ';' || what.back() == ':')) what.remove_suffix(1);
  // What is left is the parser's own words, a line at most.
  constexpr std::size_t kMostWords = 160;
  const std::string words = what.size() > kMostWords ? std::string(what.substr(0, kMostWords)) + "..." : std::string(what);
  if (byte == 0) return "invalid JSON: " + words;
  const std::size_t at = std::min(byte - 1, text.size());
  const std::string_view before = text.substr(0, at);
  const std::size_t lineStart = before.rfind('\n');
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  // Columns count bytes, so a multi-byte UTF-8 character takes up several.
  const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  std::string message =
      "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + words;
  if (at >= text.size()) return message + ", at the end of the text";
  return message + ", at \"" + Excerpt(text.substr(at)) + "\"";
}

bool ReadContentFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text, std::string& error) {
  const std::optional<SmallFileRefusal> refused = ReadSmallFile(path, maxBytes, text);
  // On success error keeps whatever it held before.
  if (!refused) return true;
  using Reason = SmallFileRefusal::Reason;
  switch (refused->reason) {
    // This refusal carries no detail, so ENOENT supplies the system's words in the same shape as
    // Unreadable.
    case Reason::Missing: error = std::string("the file cannot be read (") + std::strerror(ENOENT) + ")"; break;
    case Reason::Unreadable:
      error = "the file cannot be read" + (refused->detail.empty() ? std::string() : " (" + refused->detail + ")");
      break;
    case Reason::TooLarge: error = ContentFileTooLarge(refused->size, maxBytes); break;
    case Reason::Directory:
    case Reason::NotRegular: error = refused->Words("a content file"); break;
  }
  return false;
}

}  // namespace engine
