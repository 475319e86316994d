#pragma once
// Duplicate member names in JSON text. nlohmann's parser keeps the last of two
// members with one name and says nothing, so an authored file holding
// "speed": 3 twice would silently lose the first; every strict reader (the
// content files, --services, the layer table) asks this after the text parsed:
//
//   if (const auto duplicate = engine::FindDuplicateJsonKey(text)) {
//     return path + ": line " + std::to_string(duplicate->line) + ": " + engine::DuplicateJsonKeyFault(*duplicate);
//   }
//
// The preference store does not ask: it stays lenient and repairs what it can.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The second of two members with one name in one object.
struct DuplicateJsonKey {
  std::string key;          // decoded ("a" for "\u0061")
  std::size_t offset = 0;   // of the second name's opening quote
  std::size_t line = 1;     // 1-based, of that quote
  std::size_t column = 1;   // 1-based byte column, of that quote
};

/// The first name that repeats one earlier in the same object, or nullopt when
/// every object's names are distinct. One pass, no recursion; meant for text that
/// parsed (text that is not JSON gives an answer of no use).
std::optional<DuplicateJsonKey> FindDuplicateJsonKey(std::string_view text);

/// "duplicate key \"speed\" (the earlier one would be ignored)", the name cut to
/// an excerpt.
std::string DuplicateJsonKeyFault(const DuplicateJsonKey& duplicate);

}  // namespace engine
