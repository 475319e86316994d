#pragma once
// ContentFile: the one place the game reads the bytes of an authored content file
// (the JSON assets through AssetFileLoader, the tables through CsvFileReader, the
// layer table, the fonts), with the same refusals for every reader: the path must name a
// regular file (a directory or a FIFO is refused without being opened, since
// opening a FIFO would wait for a writer) of at most `maxBytes` bytes. A file
// that grows past the limit while it is read is refused too.
//
// Today the content is a folder on disk (DEEPBORE_CONTENT_DIR or --content). A
// phone build packages it with the game (an Android APK's assets are no files)
// and changes this function alone to read through SDL_RWops; docs/porting.md.
//
// Messages, without the path (the reader puts it in front):
//   the file cannot be read (No such file or directory)
//   is a directory, not a file
//   is not a regular file
//   is 2097152 bytes, more than the 1 MiB a content file may have

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

/// Reads the file into text. Returns false with error set when it is refused.
bool ReadContentFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text, std::string& error);

/// The message for text of `size` bytes over maxBytes.
std::string ContentFileTooLarge(std::size_t size, std::size_t maxBytes);

}  // namespace engine
