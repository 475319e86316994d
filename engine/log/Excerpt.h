#pragma once
// Excerpt: how a message quotes text it was given (a script's line, a value in a
// JSON file, a name): never more than a short piece of it, on one line, whole
// characters only, so that a 10 MB number in a file gives a one-line error and not
// a copy of itself, and a NUL or a newline in the input cannot cut or split the
// message.
//
//   Excerpt("Rrakis V")            Rrakis V
//   Excerpt("a\0b\n")              a\0b\n
//   Excerpt(10 MB of '9')          9999...9999... (10485760 bytes)
//
// The rule: at most kExcerptShownBytes bytes of the text are shown; control
// characters, DEL and bytes that are not UTF-8 are shown escaped (\0, \t, \n,
// \r, \x1b) and count as the bytes of their escape; a UTF-8 sequence is kept or
// dropped whole. When the text is cut, "..." and its whole length in bytes
// follow. The caller puts quotes around the excerpt where the message needs them.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The most bytes of the text one excerpt shows (escapes included).
inline constexpr std::size_t kExcerptShownBytes = 60;

/// The text as a message quotes it (see above).
std::string Excerpt(std::string_view text);

/// The length of the printable character starting at text[i]: 1 for printable
/// ASCII, 2 to 4 for a whole UTF-8 sequence, 0 where none starts (a control
/// character, DEL, a stray or cut sequence). Shared by every excerpt rule.
std::size_t PrintableSequenceAt(std::string_view text, std::size_t i);

}  // namespace engine
