#pragma once
// ServiceSettingsLoader: reads the identifiers that name the game to outside
// services from content/services/settings.json (content/services/README.md
// explains each field):
//
//   {"advertAppId": "local-app", "rewardedAdUnitId": "local-rewarded",
//    "databaseUrl": "local://deepbore-database",
//    "overheatCause": "overheat", "trapCause": "trap"}
//
// Strictly, through AssetFileLoader: every field must be there, be a string of 1
// to MaxLength bytes, and no other field may be (names starting with "_" are
// comments). A missing file, a syntax error or a bad field is one message naming
// the file and the field, logged once and returned; the values are never
// logged.

#include "engine/json/JsonRecord.h"
#include "src/services/ServiceSettings.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace Corvane {

class ServiceSettingsLoader {
 public:
  static constexpr std::string_view SettingsFile = "settings.json";
  static constexpr std::size_t MaxLength = 256;

  static engine::JsonResult<ServiceSettings> Load(const std::filesystem::path& file);
  /// The same from text (tests); path only names the file in messages.
  static engine::JsonResult<ServiceSettings> LoadText(const std::filesystem::path& path, std::string_view text);
};

}  // namespace Corvane
