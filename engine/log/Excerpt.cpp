#include "engine/log/Excerpt.h"

#include <array>

namespace engine {
namespace {

/// How a byte that is shown escaped reads.
std::string Escaped(unsigned char byte) {
  switch (byte) {
    case '\0': return "\\0";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: break;
  }
  constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xFu]};
}

}  // namespace

/// The length of the whole UTF-8 sequence starting at text[i], or 0 when the byte
/// there starts none (a control character, DEL, a stray or cut sequence).
std::size_t PrintableSequenceAt(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte >= 0x20u && byte < 0x7Fu) return 1;
  std::size_t length = 0;
  if (byte >= 0xC2u && byte <= 0xDFu) {
    length = 2;
  } else if (byte >= 0xE0u && byte <= 0xEFu) {
    length = 3;
  } else if (byte >= 0xF0u && byte <= 0xF4u) {
    length = 4;
  }
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0u) != 0x80u) return 0;  // 10xxxxxx
  }
  return length;
}

std::string Excerpt(std::string_view text) {
  std::string excerpt;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = PrintableSequenceAt(text, i);
    const std::string piece =
        length == 0 ? Escaped(static_cast<unsigned char>(text[i])) : std::string(text.substr(i, length));
    if (excerpt.size() + piece.size() > kExcerptShownBytes) break;
    excerpt += piece;
    i += length == 0 ? 1 : length;
  }
  if (i < text.size()) excerpt += "... (" + std::to_string(text.size()) + " bytes)";
  return excerpt;
}

}  // namespace engine
