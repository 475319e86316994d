// Any bytes as the layer file (content/physics/layers.json) give its table or
// the built-in one, never a crash and never a half-loaded table. A loaded table
// names every layer once at most and finds each name at its own slot; loading
// the file from disk gives exactly what loading its text gives, unless the file
// is over the size limit, which is refused unread.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/physics/Layers.h"

#include <set>
#include <string>
#include <string_view>

namespace {

/// Every named slot is found by its name (so no name is used twice), and nothing
/// answers outside 0..31.
bool FindsEveryName(const engine::LayerTable& table) {
  std::set<std::string> names;
  for (int layer = 0; layer < engine::LayerTable::kCount; ++layer) {
    const std::string& name = table.LayerToName(layer);
    if (name.empty()) continue;
    if (table.NameToLayer(name) != layer || !names.insert(name).second) return false;
  }
  return table.LayerToName(-1).empty() && table.LayerToName(engine::LayerTable::kCount).empty() &&
         table.NameToLayer("") == -1;
}

}  // namespace

DEEPBORE_FUZZ_TARGET(layer_table) {
  static const fuzz::ScratchDirectory scratch("layers");
  const std::string_view text = fuzz::Text(data, size);
  engine::LayerTable fromText;
  const bool loaded = fromText.LoadFromText(text, "layers.json");
  if (!loaded) fuzz::Require(fromText == engine::LayerTable::BuiltIn());
  fuzz::Require(FindsEveryName(fromText));

  engine::LayerTable fromFile;
  const std::filesystem::path file = scratch.Write("layers.json", text);
  const bool fileLoaded = fromFile.Load(file);
  if (size > engine::LayerTable::kMaxFileBytes) {
    fuzz::Require(!fileLoaded && fromFile == engine::LayerTable::BuiltIn());  // a file over the limit is not read
  } else {
    fuzz::Require(fileLoaded == loaded && fromFile == fromText);
  }
  return 0;
}

// The shipped names, every index at and past its ends, a name twice, the
// other types, deep nesting and a file over the size limit.
DEEPBORE_FUZZ_SEEDS(layer_table) {
  return {
      R"({"layers": {"0": "Default", "6": "Ground", "7": "Trap", "31": "Last"}})",
      R"({"layers": {"32": "Past"}})",
      R"({"layers": {"-1": "Before", "07": "Padded", " 7": "Spaced"}})",
      R"({"layers": {"3": "Same", "4": "Same"}})",
      R"({"layers": {"3": ""}})",
      R"({"layers": {"3": 5, "4": null}})",
      R"({"layers": ["Default", "Ground"]})",
      R"({"layers": {}, "other": 1})",
      "{\"layers\": {\"1\": \"" + std::string(100000, 'n') + "\"}}",
      "{\"layers\": " + std::string(100000, '[') + "}",
      "{\"layers\": {\"1\": 1e999}}",
      "{\"_pad\": \"" + std::string(engine::LayerTable::kMaxFileBytes, ' ') + "\", \"layers\": {}}",
  };
}
