#pragma once
// UpgradeConfigText: the text of a converted upgrade config file, as
// `deepbore-tool tables --convert` writes it into content/hangar/upgrades/ and
// UpgradeContentLoader reads it back. One entry per line, numbers in their
// shortest exact form, so that a change to a table shows as a small diff:
//
//   {
//     "_comment": "Converted from its table by deepbore-tool tables --convert; ...",
//     "configFile": "hangar/tables/drill_0.csv",
//     "_values": "VALUES BELOW FOR DEBUG - DO NOT CHANGE",
//     "shieldUpgrades": [
//       {"value":0.0,"cost":0},
//       {"value":2.0,"cost":150}
//     ],
//     ...
//   }
//
// The same entries always give the same text, so a shipped config can be
// compared with the conversion of its shipped table byte for byte.

#include "src/hangar/DrillUpgradeCSVParser.h"
#include "src/hangar/OfflineIncomeUpgradeCSVParser.h"

#include <string>
#include <string_view>

namespace Corvane {

/// The header above the converted entries.
inline constexpr std::string_view DebugValuesHeader = "VALUES BELOW FOR DEBUG - DO NOT CHANGE";

/// A drill upgrade config file holding entries, converted from configFile.
std::string DrillUpgradeConfigText(std::string_view configFile, const Utility::DrillUpgradeCSVParser::Entries& entries);
/// The offline income config file holding entries, converted from configFile.
std::string OfflineIncomeUpgradeConfigText(std::string_view configFile,
                                           const Utility::OfflineIncomeUpgradeCSVParser::Entries& entries);

}  // namespace Corvane
