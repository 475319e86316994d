#pragma once
// SmallFile: the one way the game reads a small file it is given by name (the
// authored content through ContentFile.h, a --script, a --services file): whole,
// into memory, with the same refusals for every reader. The path must name a
// regular file: a directory, a FIFO or a device (/dev/zero, /dev/urandom, a
// terminal) is refused without being opened, since opening a FIFO waits for a
// writer and a device never ends. At most maxBytes are read: a file over the
// limit, also one that grows past it while it is read, is refused.
//
//   std::string text;
//   if (const auto refused = engine::ReadSmallFile(path, 1 << 20, text)) {
//     return path.string() + ": " + refused->Words("a script");
//   }
//
// The caller owns text; on a refusal it is left empty.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Why ReadSmallFile refused a file.
struct SmallFileRefusal {
  enum class Reason { Missing, Unreadable, Directory, NotRegular, TooLarge };
  Reason reason = Reason::Unreadable;
  /// TooLarge: the bytes found (more than maxBytes; a file still growing may hold more).
  std::size_t size = 0;
  /// TooLarge: the limit it broke.
  std::size_t maxBytes = 0;
  /// Unreadable: the system's words ("Permission denied"); may be empty.
  std::string detail;

  /// The usual words, without the path (the reader puts it in front); `kind`
  /// names what the file is for in the size message:
  ///   no such file
  ///   cannot be read (Permission denied)
  ///   is a directory, not a file
  ///   is not a regular file
  ///   is 2097152 bytes, more than the 1 MiB a script may have
  std::string Words(std::string_view kind) const;
};

/// Reads the whole file into text; nullopt when read, else why it was refused.
std::optional<SmallFileRefusal> ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes,
                                              std::string& text);

/// "1 MiB", "512 KiB", "100 bytes": a limit as people write it.
std::string SizeLimitText(std::size_t bytes);

}  // namespace engine
