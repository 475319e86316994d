/*
 * Scans text once, character by character, into three flat arrays: visible characters, coloured
 * pieces that index them, and the first piece of each line. Assign keeps a stack of open colours
 * and passes each visible character to Append, which extends the last piece or begins another.
 * RunCount and Run rebuild lines from those indices, so "ab\nc" is stored as "abc" with pieces (0,
 * 2) and (2, 1) and line starts 0 and 1.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kOpenPrefix = "<color=#";
constexpr std::string_view kClose = "</color>";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    const auto a = static_cast<unsigned char>(text[i]);
    const auto b = static_cast<unsigned char>(prefix[i]);
    if (std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Hex digits at the start of text, at most limit.
std::size_t CountHexDigits(std::string_view text, std::size_t limit) {
  std::size_t count = 0;
  while (count < text.size() && count < limit && HexDigit(text[count]) >= 0) ++count;
  return count;
}

float Channel(std::string_view two) {
  // Needs two valid hex digits, as HexDigit returns -1 for others; callers check first. "D5" is 13
  // x 16 + 5 = 213, about 0.835.
  return static_cast<float>(HexDigit(two[0]) * 16 + HexDigit(two[1])) / 255.0f;
}

struct OpenTag {
  Color color;
  std::size_t length = 0;
};

/// An opening colour tag at the start of text.
std::optional<OpenTag> MatchOpenTag(std::string_view text) {
  if (!StartsWithNoCase(text, kOpenPrefix)) return std::nullopt;
  const std::string_view rest = text.substr(kOpenPrefix.size());
  const std::size_t digits = CountHexDigits(rest, 8);
  // Counting stops at 8, so a ninth digit sits where '>' must be and the tag is refused. The size
  // test comes before the index, for text that ends right after its digits.
  if ((digits != 6 && digits != 8) || digits >= rest.size() || rest[digits] != '>') return std::nullopt;
  const std::optional<Color> color = ParseHexColor(rest.substr(0, digits));
  if (!color) return std::nullopt;
  // The length covers the whole tag: 8 for the prefix, 6 digits and the '>' make 15.
  return OpenTag{*color, kOpenPrefix.size() + digits + 1};
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  // Length and digits are both checked before Channel reads fixed pairs.
  if ((hex.size() != 6 && hex.size() != 8) || CountHexDigits(hex, 8) != hex.size()) return std::nullopt;
  Color color{Channel(hex.substr(0, 2)), Channel(hex.substr(2, 2)), Channel(hex.substr(4, 2)), 1.0f};
  if (hex.size() == 8) color.a = Channel(hex.substr(6, 2));
  return color;
}

void RichText::StartLine() { lineStarts_.push_back(static_cast<std::uint32_t>(pieces_.size())); }

void RichText::Append(char c, const std::optional<Color>& color) {
  // The last piece continues if it is on this line and of the same colour.
  if (pieces_.size() > lineStarts_.back() && pieces_.back().color == color) {
    ++pieces_.back().length;
  } else {
    // The offset is taken before the character is added below, so it points at that character.
    pieces_.push_back({static_cast<std::uint32_t>(visible_.size()), 1, color});
  }
  visible_ += c;
}

void RichText::Assign(std::string_view text, bool markup) {
  visible_.clear();
  pieces_.clear();
  lineStarts_.clear();
  if (text.empty()) return;
  StartLine();
  // The open colours, innermost last; kept between calls so parsing reuses it.
  thread_local std::vector<Color> open;
  // The stack outlives the call, so colours left open by an earlier text would otherwise leak into
  // this one.
  open.clear();
  std::optional<Color> current;

  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      // The open colours are left alone, so the next line goes on in the current colour. A
      // trailing '\n' leaves a last line without runs.
      StartLine();
      ++i;
      continue;
    }
    if (c == '\r') {
      ++i;
      continue;
    }
    if (markup && c == '<') {
      const std::string_view rest = text.substr(i);
      if (const std::optional<OpenTag> tag = MatchOpenTag(rest)) {
        open.push_back(tag->color);
        current = tag->color;
        i += tag->length;
        continue;
      }
      if (!open.empty() && StartsWithNoCase(rest, kClose)) {
        open.pop_back();
        // Goes back to the enclosing colour, or to none. Text after the tag can then rejoin the
        // piece before it if nothing visible came between.
        current = open.empty() ? std::nullopt : std::optional<Color>(open.back());
        i += kClose.size();
        continue;
      }
    }
    // A '<' that matched no tag lands here as one ordinary character; the scan resumes right after
    // it, so a valid tag further on is still found.
    Append(c, current);
    ++i;
  }
}

RichText RichText::Parse(std::string_view text) {
  RichText result;
  result.Assign(text, true);
  return result;
}

RichText RichText::Plain(std::string_view text) {
  RichText result;
  result.Assign(text, false);
  return result;
}

std::size_t RichText::RunCount(std::size_t line) const {
  // A line ends where the next one starts, and the last ends with the pieces. The line must be
  // below LineCount(), as nothing checks it here.
  const std::size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : pieces_.size();
  return end - lineStarts_[line];
}

RichTextRun RichText::Run(std::size_t line, std::size_t index) const {
  const Piece& piece = pieces_[lineStarts_[line] + index];
  return {std::string_view(visible_).substr(piece.offset, piece.length), piece.color};
}

std::string RichText::VisibleText() const {
  std::string text;
  for (std::size_t line = 0; line < LineCount(); ++line) {
    if (line > 0) text += '\n';
    for (std::size_t run = 0; run < RunCount(line); ++run) text += Run(line, run).text;
  }
  return text;
}

}  // namespace engine
