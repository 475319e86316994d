/*
 * Builds the config text by hand, so that member order and line breaks are fixed: Head opens the
 * object, Array adds one member per ladder, and the public functions close it.
 */
#include "src/hangar/UpgradeConfigText.h"

#include <nlohmann/json.hpp>

namespace Corvane {
namespace {

// The JSON library adds the quotes and escapes; its dump throws on text that is not valid UTF-8.
std::string Quoted(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }

std::string Head(std::string_view configFile) {
  return "{\n"
         "  \"_comment\": \"Converted from its table by deepbore-tool tables --convert; edit the table, then convert "
         "again.\",\n"
         "  \"configFile\": " +
         Quoted(configFile) +
         ",\n"
         "  \"_values\": " +
         Quoted(DebugValuesHeader) + ",\n";
}

template <class Entry>
std::string Array(std::string_view member, const std::vector<Entry>& entries, bool last) {
  std::string text = "  " + Quoted(member) + ": [";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The separator goes before each entry, so no comma trails the last one. No entries give "[]"
    // on one line.
    text += (i == 0 ? "\n    " : ",\n    ") + engine::ToJson(entries[i]);
  }
  text += entries.empty() ? "]" : "\n  ]";
  text += last ? "\n" : ",\n";
  return text;
}

}  // namespace

std::string DrillUpgradeConfigText(std::string_view configFile, const Utility::DrillUpgradeCSVParser::Entries& entries) {
  // Only the final ladder passes true for last, since JSON allows no comma before the closing
  // brace.
  return Head(configFile) + Array("shieldUpgrades", entries.shield, false) +
         Array("coolantUpgrades", entries.coolant, false) + Array("steerUpgrades", entries.steer, true) + "}\n";
}

std::string OfflineIncomeUpgradeConfigText(std::string_view configFile,
                                           const Utility::OfflineIncomeUpgradeCSVParser::Entries& entries) {
  return Head(configFile) + Array("entries", entries, true) + "}\n";
}

}  // namespace Corvane
