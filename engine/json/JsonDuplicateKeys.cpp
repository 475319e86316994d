#include "engine/json/JsonDuplicateKeys.h"

#include "engine/json/JsonLimits.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace engine {
namespace {

/// An open array or object; an object keeps the names read so far.
struct Level {
  bool object = false;
  // Set by '{' and by a comma in an object, cleared by the name: in {"a":"a"} the second string is
  // a value and is skipped.
  bool expectKey = false;
  std::set<std::string, std::less<>> keys;
};

/// The name a quoted string stands for (escapes decoded; kept raw if it cannot be).
std::string DecodedName(std::string_view quoted) {
  if (quoted.find('\\') == std::string_view::npos) return std::string(quoted.substr(1, quoted.size() - 2));
  // With exceptions off, a failed parse gives a discarded value, which is_string() rejects.
  const nlohmann::json decoded = nlohmann::json::parse(quoted, nullptr, false);
  if (decoded.is_string()) return decoded.get<std::string>();
  return std::string(quoted.substr(1, quoted.size() - 2));
}

}  // namespace

std::optional<DuplicateJsonKey> FindDuplicateJsonKey(std::string_view text) {
  std::vector<Level> levels;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t open = i;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;  // an escaped character never ends the string
      }
      if (levels.empty() || !levels.back().object || !levels.back().expectKey) continue;
      Level& level = levels.back();
      level.expectKey = false;
      std::string name = DecodedName(text.substr(open, std::min(i, text.size() - 1) - open + 1));
      if (!level.keys.insert(name).second) {
        DuplicateJsonKey duplicate;
        duplicate.key = std::move(name);
        duplicate.offset = open;
        // Counted only once a duplicate turns up; with the last newline at 9 and the quote at 12,
        // the column is 3.
        std::size_t lineStart = 0;
        for (std::size_t k = 0; k < open; ++k) {
          if (text[k] == '\n') {
            ++duplicate.line;
            lineStart = k + 1;
          }
        }
        duplicate.column = open - lineStart + 1;
        return duplicate;
      }
    } else if (c == '{' || c == '[') {
      levels.push_back(Level{c == '{', c == '{', {}});
    } else if ((c == '}' || c == ']') && !levels.empty()) {
      // The enclosing object resumes with its names intact, expecting no key until a comma.
      levels.pop_back();
    } else if (c == ',' && !levels.empty() && levels.back().object) {
      levels.back().expectKey = true;
    }
  }
  return std::nullopt;
}

std::string DuplicateJsonKeyFault(const DuplicateJsonKey& duplicate) {
  return "duplicate key \"" + TextExcerpt(duplicate.key) + "\" (the earlier one would be ignored)";
}

}  // namespace engine
