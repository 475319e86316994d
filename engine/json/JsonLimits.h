#pragma once
// Limits for JSON text that comes from outside the program (content files, records
// kept in the preference store), and the pieces of error messages made from it.
//
// Nesting: nlohmann's parser and destructor do not recurse, but dumping or walking
// a value does, so text nested deeper than kJsonMaxDepth arrays and objects is
// refused before it is parsed:
//
//   if (const auto at = engine::FindJsonNestingBeyond(text)) {
//     return "invalid JSON at byte " + std::to_string(*at + 1) + ": " + engine::JsonNestingFault();
//   }
//
// Messages quote input only as a short excerpt (TextExcerpt), so a huge string or
// number in a file gives a one-line error, not a copy of itself.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The deepest nesting of arrays and objects read: the game's own files and
/// records use fewer than 8 levels.
inline constexpr int kJsonMaxDepth = 64;

/// The most bytes of input one message quotes.
inline constexpr std::size_t kExcerptBytes = 40;

/// The offset of the first '[' or '{' (outside strings) that opens a level deeper
/// than maxDepth, or nullopt when there is none. One pass, no recursion, nothing
/// allocated; text that is not JSON is scanned all the same (the parser reports it).
std::optional<std::size_t> FindJsonNestingBeyond(std::string_view text, int maxDepth = kJsonMaxDepth);

/// "nested deeper than 64 levels of arrays and objects".
std::string JsonNestingFault();

/// At most `most` bytes of text, cut before a UTF-8 sequence that would not fit,
/// with "..." when cut; control characters and bytes that are not UTF-8 become
/// '?', so the excerpt is one line of valid text.
std::string TextExcerpt(std::string_view text, std::size_t most = kExcerptBytes);

/// What a nlohmann parse exception says went wrong, without its id
/// ("[json.exception.parse_error.101] ") and position ("parse error at line 1,
/// column 2: "), and with the input it quotes cut to an excerpt:
///   syntax error while parsing value - invalid literal; last read: 'tru,'
///   number overflow parsing '1E999'
std::string JsonParseFault(const nlohmann::json::exception& error);

}  // namespace engine
