// Any bytes as the local cloud database's file (cloud_database.json in the data
// directory) read as a store object or one short reason, never a crash. A store
// read is one its client can write back whole: its text, as the client writes
// it, reads back to the same values, and walking it (dumping) stays within the
// nesting limit.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/json/JsonLimits.h"
#include "engine/services/LocalServices.h"

#include <string>
#include <string_view>

DEEPBORE_FUZZ_TARGET(cloud_database) {
  using engine::LocalRealtimeDatabaseClient;
  const auto store = LocalRealtimeDatabaseClient::ParseStore(fuzz::Text(data, size));
  if (!store) {
    fuzz::Require(!store.Error().empty() && store.Error().size() <= fuzz::kMostErrorBytes);
    return 0;
  }
  fuzz::Require(store->is_object());
  const std::string written = store->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  fuzz::Require(!engine::FindJsonNestingBeyond(written));
  const auto again = LocalRealtimeDatabaseClient::ParseStore(written);
  fuzz::Require(again && *again == *store);
  return 0;
}

// Stores the client writes, the other types at the top, every kind of value
// inside, numbers at the ends of their ranges, nesting at and past the limit
// and long keys.
DEEPBORE_FUZZ_SEEDS(cloud_database) {
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth - 1), '[') + "{" + std::string(static_cast<std::size_t>(depth - 1), ']');
  };
  return {
      R"({"users": {"testData": 7, "other": {"level": 3}}})",
      R"({"a": null, "b": true, "c": 1.5e300, "d": -9223372036854775808, "e": 18446744073709551615, "f": "\u00e9\ud83d\ude00"})",
      R"({"a": 1e999})",
      R"({"a": -0.0, "b": 1e-320, "c": 123456789012345678901234567890})",
      R"({"a": 1, "a": 2})",
      "[1, 2]",
      "\"text\"",
      "{\"users\": 7} trailing",
      "{\"s\": \"\xff\xfe\"}",
      "{\"users\": " + std::string(63, '[') + std::string(63, ']') + "}",
      "{\"users\": " + std::string(64, '[') + std::string(64, ']') + "}",
      "[" + nested(100000),
      "{\"" + std::string(100000, 'k') + "\": 1}",
  };
}
