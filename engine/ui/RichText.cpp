#include "engine/ui/RichText.h"

#include <cctype>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kOpenPrefix = "<color=#";
constexpr std::string_view kClose = "</color>";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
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
  if ((digits != 6 && digits != 8) || digits >= rest.size() || rest[digits] != '>') return std::nullopt;
  const std::optional<Color> color = ParseHexColor(rest.substr(0, digits));
  if (!color) return std::nullopt;
  return OpenTag{*color, kOpenPrefix.size() + digits + 1};
}

void AppendRun(RichTextLine& line, std::string text, const std::optional<Color>& color) {
  if (text.empty()) return;
  if (!line.runs.empty() && line.runs.back().color == color) {
    line.runs.back().text += text;
    return;
  }
  line.runs.push_back({std::move(text), color});
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if ((hex.size() != 6 && hex.size() != 8) || CountHexDigits(hex, 8) != hex.size()) return std::nullopt;
  Color color{Channel(hex.substr(0, 2)), Channel(hex.substr(2, 2)), Channel(hex.substr(4, 2)), 1.0f};
  if (hex.size() == 8) color.a = Channel(hex.substr(6, 2));
  return color;
}

RichText RichText::Parse(std::string_view text) {
  RichText result;
  if (text.empty()) return result;
  result.lines_.emplace_back();
  std::vector<Color> open;  // innermost last
  std::string pending;
  const auto current = [&open]() -> std::optional<Color> {
    if (open.empty()) return std::nullopt;
    return open.back();
  };
  const auto flush = [&] {
    AppendRun(result.lines_.back(), std::move(pending), current());
    pending.clear();
  };

  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      flush();
      result.lines_.emplace_back();
      ++i;
      continue;
    }
    if (c == '\r') {
      ++i;
      continue;
    }
    if (c == '<') {
      const std::string_view rest = text.substr(i);
      if (const std::optional<OpenTag> tag = MatchOpenTag(rest)) {
        flush();
        open.push_back(tag->color);
        i += tag->length;
        continue;
      }
      if (!open.empty() && StartsWithNoCase(rest, kClose)) {
        flush();
        open.pop_back();
        i += kClose.size();
        continue;
      }
    }
    pending += c;
    ++i;
  }
  flush();
  return result;
}

RichText RichText::Plain(std::string_view text) {
  RichText result;
  if (text.empty()) return result;
  result.lines_.emplace_back();
  std::string pending;
  for (const char c : text) {
    if (c == '\n') {
      AppendRun(result.lines_.back(), std::move(pending), std::nullopt);
      pending.clear();
      result.lines_.emplace_back();
    } else if (c != '\r') {
      pending += c;
    }
  }
  AppendRun(result.lines_.back(), std::move(pending), std::nullopt);
  return result;
}

std::string RichText::VisibleText() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    for (const RichTextRun& run : lines_[i].runs) text += run.text;
  }
  return text;
}

}  // namespace engine
