#include "engine/json/JsonLimits.h"

#include "engine/log/Excerpt.h"

namespace engine {

std::optional<std::size_t> FindJsonNestingBeyond(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // an escaped character never ends the string
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

std::string JsonNestingFault() {
  return "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels of arrays and objects";
}

std::string TextExcerpt(std::string_view text, std::size_t most) {
  std::string excerpt;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = PrintableSequenceAt(text, i);
    const bool whole = length > 0;  // a printable character, kept as it is
    if (!whole) length = 1;        // a byte shown as '?'
    if (excerpt.size() + length > most) break;
    if (whole) {
      excerpt.append(text.substr(i, length));
    } else {
      excerpt += '?';
    }
    i += length;
  }
  if (i < text.size()) excerpt += "...";
  return excerpt;
}

std::string JsonParseFault(const nlohmann::json::exception& error) {
  std::string_view what = error.what();
  if (what.starts_with("[json.exception.")) {
    if (const auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
  }
  if (what.starts_with("parse error")) {
    if (const auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
  }
  // The input quoted runs from the first quote to the one before "; expected ..."
  // (which may quote characters itself), else to the last quote.
  const auto open = what.find('\'');
  if (open == std::string_view::npos) return std::string(what);
  auto close = what.rfind("'; expected ");
  if (close == std::string_view::npos || close <= open) close = what.rfind('\'');
  if (close <= open) return std::string(what);
  // The parser's own words after the quote are short; if what follows is long, the
  // input itself held "'; expected " and the rest is input too.
  constexpr std::size_t kMostAfterQuote = 48;
  return std::string(what.substr(0, open + 1)) + TextExcerpt(what.substr(open + 1, close - open - 1)) +
         TextExcerpt(what.substr(close), kMostAfterQuote);
}

}  // namespace engine
