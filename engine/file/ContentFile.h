#pragma once
// ContentFile: the one place the game reads the bytes of an authored content file
// (the JSON assets through AssetFileLoader, the tables through CsvFileReader, the
// layer table, the fonts), with the same refusals for every reader: those of
// engine/file/SmallFile.h (a regular file of at most `maxBytes` bytes; a
// directory, a FIFO or a device is refused without being opened), which the
// --script and --services files share.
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
#include <string_view>

namespace engine {

/// Reads the file into text. Returns false with error set when it is refused.
bool ReadContentFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text, std::string& error);

/// The message for text of `size` bytes over maxBytes.
std::string ContentFileTooLarge(std::size_t size, std::size_t maxBytes);

/// The message for JSON text the parser refused, made from the parser's words
/// (`what`, nlohmann's what(): its quotes of the input are left out) and the
/// 1-based byte it stopped at (0 when unknown), with an excerpt of the text from
/// there (engine/log/Excerpt.h), never a copy of the input:
///   invalid JSON at line 3, column 9: syntax error while parsing value - invalid
///   literal, at "tru }"
///   invalid JSON at line 1, column 900001: syntax error while parsing value -
///   invalid string: missing closing quote, at the end of the text
std::string ContentJsonFault(std::string_view text, std::size_t byte, std::string_view what);

}  // namespace engine
