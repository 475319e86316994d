/*
 * Builds the table of layer names and turns names into masks. Text from Load goes on to
 * LoadFromText, which checks each entry into a local array and replaces the table's names only
 * once the whole document has passed; a failure at either stage logs an error and restores the
 * built-in names. MaskOf looks names up through Layers(), so a mask reflects the table as it stood
 * when the mask was made, and a later load does not change its bits.
 */
#include "engine/physics/Layers.h"

#include "engine/file/ContentFile.h"
#include "engine/json/JsonDuplicateKeys.h"
#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <optional>

namespace engine {
namespace {

// LayerToName hands this out by reference, so it has to outlive every call.
const std::string kUnnamed;

// Slot index of a key such as "6"; nullopt for anything but 1-2 decimal digits in 0..31.
std::optional<int> ParseIndex(std::string_view key) {
  // The digit test keeps out signs and spaces, and the two-character cap bounds the value at 99,
  // so the conversion below cannot fail or overflow.
  if (key.empty() || key.size() > 2 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int index = 0;
  std::from_chars(key.data(), key.data() + key.size(), index);
  if (index >= LayerTable::kCount) return std::nullopt;
  return index;
}

}  // namespace

// Slots not assigned here, 3 and 12 to 31, keep empty strings, which is what marks a slot as
// unnamed.
LayerTable::LayerTable() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  names_[6] = "Ground";
  names_[7] = "Trap";
  names_[8] = "Mineral";
  names_[9] = "EffectZone";
  names_[10] = "Drill";
  names_[11] = "DrillSelector";
}

bool LayerTable::Load(const std::filesystem::path& path) {
  std::string text;
  std::string error;
  if (!ReadContentFile(path, kMaxFileBytes, text, error)) {
    log::Error("Layer table {0}: {1}; using the built-in layers", path.string(), error);
    *this = BuiltIn();
    return false;
  }
  return LoadFromText(text, path.string());
}

bool LayerTable::LoadFromText(std::string_view text, std::string_view origin) {
  auto fail = [&](const std::string& what) {
    log::Error("Layer table {0}: {1}; using the built-in layers", origin, what);
    *this = BuiltIn();
    return false;
  };

  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& error) {
    return fail(ContentJsonFault(text, error.byte, error.what()));
  } catch (const nlohmann::json::exception& error) {
    // Faults the parser reports apart from syntax, such as a number beyond a double.
    return fail(ContentJsonFault(text, 0, error.what()));
  }
  // The parser accepts a repeated key and keeps a single value for it, so repeats have to be
  // looked for in the text itself.
  if (const auto duplicate = FindDuplicateJsonKey(text)) {
    return fail(fmt::format("line {0}, column {1}: {2}", duplicate->line, duplicate->column,
                            DuplicateJsonKeyFault(*duplicate)));
  }
  if (!document.is_object() || !document.contains("layers"))
    return fail("expected an object with a \"layers\" member");
  const nlohmann::json& layers = document["layers"];
  if (!layers.is_object())
    return fail(fmt::format("\"layers\" must be an object of index to name, got {0}", layers.type_name()));

  std::array<std::string, kCount> names;
  for (const auto& [key, value] : layers.items()) {
    const std::optional<int> index = ParseIndex(key);
    if (!index) return fail(fmt::format("entry \"{0}\": the index must be a whole number 0..31", Excerpt(key)));
    if (!value.is_string())
      return fail(fmt::format("entry \"{0}\": the name must be a string, got {1}", Excerpt(key), value.type_name()));
    std::string name = value.get<std::string>();
    if (name.empty()) return fail(fmt::format("entry \"{0}\": the name is empty", Excerpt(key)));
    // Identical keys were refused above, so this catches different spellings of one index: "06"
    // and "6" both parse to 6.
    if (!names[*index].empty())
      return fail(fmt::format("entry \"{0}\": slot {1} is named twice", Excerpt(key), *index));
    // The name is known to be non-empty here, so it cannot match the empty strings of unfilled
    // slots. The iterator's distance from the start is the slot already holding it.
    const auto same = std::find(names.begin(), names.end(), name);
    if (same != names.end())
      return fail(fmt::format(
          "entry \"{0}\": the name \"{1}\" is already layer {2}", Excerpt(key), Excerpt(name), same - names.begin()));
    names[*index] = std::move(name);
  }
  names_ = std::move(names);
  return true;
}

int LayerTable::NameToLayer(std::string_view name) const {
  // Without this test an empty name would match the first unnamed slot, 3 in the built-in table.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (names_[i] == name) return i;
  }
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
  if (layer < 0 || layer >= kCount) return kUnnamed;
  return names_[layer];
}

LayerTable& Layers() {
  // Constructed on the first call, so the built-in names are in place for whoever asks first.
  static LayerTable table;
  return table;
}

namespace {

template <class Range>
LayerMask MaskOf(const Range& names) {
  std::uint32_t bits = 0;
  for (const auto& name : names) {
    const int layer = Layers().NameToLayer(name);
    if (layer < 0) {
      log::Error("LayerMask: there is no layer named \"{0}\"", Excerpt(name));
      continue;
    }
    // The unsigned 1 keeps the shift defined for layer 31. With the built-in table, "Ground" and
    // "Trap" give 64 | 128 = 192; a repeated name sets the same bit again.
    bits |= 1u << layer;
  }
  return LayerMask(bits);
}

}  // namespace

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) { return MaskOf(names); }
LayerMask LayerMask::FromNames(std::span<const std::string> names) { return MaskOf(names); }

}  // namespace engine
