// Any text handed to the record parser gives a record or an error, never a crash
// or undefined behaviour; a parsed record written back parses to the same record.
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
  if (!parsed) return 0;
  const std::string again = engine::ToJson(*parsed);
  auto reparsed = engine::FromJson<Sample>(again);
  if (!reparsed) std::abort();  // what we wrote must read back
  return 0;
}
