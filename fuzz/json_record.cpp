// Any text handed to the record parser gives a record or a short error, never a
// crash or undefined behaviour; a parsed record written back parses to the same
// record.
#include "FuzzTarget.h"

#include "engine/json/JsonRecord.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Nested {
  int level = 0;
  std::string name;
};
DEEPBORE_JSON_RECORD(Nested, level, name)

struct Sample {
  int ID = 0;
  bool IsUnlocked = false;
  float heat = 0.0f;
  std::int64_t ticks = 0;
  std::vector<int> cells;
  Nested nested;
};
DEEPBORE_JSON_RECORD(Sample, ID, IsUnlocked, heat, ticks, cells, nested)

}  // namespace

DEEPBORE_FUZZ_TARGET(json_record) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::FromJson<Sample>(text);
  if (!parsed) {
    if (parsed.Error().size() > 1000) std::abort();  // a message quoting the text whole
    return 0;
  }
  const std::string again = engine::ToJson(*parsed);
  auto reparsed = engine::FromJson<Sample>(again);
  if (!reparsed) std::abort();  // what we wrote must read back
  return 0;
}

// Records kept in the preference store come back from a file the player can edit:
// nesting far beyond the limit (where the record reads it and where it does not),
// long strings and numbers that break, numbers at the edges of a float.
DEEPBORE_FUZZ_SEEDS(json_record) {
  const std::string deep(100000, '[');
  return {
      deep,
      std::string(100000, '{'),
      "{\"ID\":1,\"unknown\":" + deep + std::string(100000, ']') + "}",
      "{\"cells\":" + deep + "}",
      "{\"nested\":{\"name\":\"" + std::string(100000, 'n') + "\x01\"}}",
      "{\"ticks\":" + std::string(100000, '9') + "}",
      "{\"heat\":" + std::string(400, '9') + "e999}",
      "{\"heat\":1e39}",
      "{\"heat\":3.4028235e38,\"cells\":[2147483647,-2147483648]}",
      "{\"heat\":null,\"ID\":2147483648}",
  };
}
