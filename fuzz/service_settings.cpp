// Any bytes as the service settings (content/services/settings.json) give every
// identifier 1 to MaxLength bytes long and two different death causes, or one
// short error naming the file, never a crash; the file read from disk gives
// exactly what its text gives.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "src/core/content/AssetFileLoader.h"
#include "src/services/ServiceSettingsLoader.h"

#include <string>
#include <string_view>
#include <tuple>

namespace {

using Corvane::ServiceSettings;
using Corvane::ServiceSettingsLoader;

auto Fields(const ServiceSettings& s) {
  return std::tie(s.advertAppId, s.rewardedAdUnitId, s.databaseUrl, s.overheatCause, s.trapCause);
}

bool IsIdentifier(const std::string& text) {
  return !text.empty() && text.size() <= ServiceSettingsLoader::MaxLength;
}

}  // namespace

DEEPBORE_FUZZ_TARGET(service_settings) {
  static const fuzz::ScratchDirectory scratch("service-settings");
  const std::string_view text = fuzz::Text(data, size);
  const std::filesystem::path file = scratch.Write(ServiceSettingsLoader::SettingsFile, text);
  const auto fromText = ServiceSettingsLoader::LoadText(file, text);
  const auto fromFile = ServiceSettingsLoader::Load(file);
  fuzz::Require(static_cast<bool>(fromText) == static_cast<bool>(fromFile));
  if (!fromText) {
    fuzz::RequireShortError(fromText.Error(), file.string());
    fuzz::Require(fromFile.Error() == fromText.Error());
    return 0;
  }
  const ServiceSettings& settings = *fromText;
  fuzz::Require(IsIdentifier(settings.advertAppId) && IsIdentifier(settings.rewardedAdUnitId) &&
                IsIdentifier(settings.databaseUrl) && IsIdentifier(settings.overheatCause) &&
                IsIdentifier(settings.trapCause) && settings.overheatCause != settings.trapCause);
  fuzz::Require(Fields(settings) == Fields(*fromFile));
  return 0;
}

// The shipped file and its edges: lengths 1, MaxLength and one more, equal
// causes, a missing, mistyped or unknown field, comments, text that is not
// UTF-8, escapes, deep nesting and a file over the size limit.
DEEPBORE_FUZZ_SEEDS(service_settings) {
  const auto settings = [](const std::string& advert, const std::string& overheat, const std::string& trap,
                           const std::string& extra = "") {
    return "{\"_comment\": \"identifiers\", \"advertAppId\": " + advert +
           ", \"rewardedAdUnitId\": \"local-rewarded\", \"databaseUrl\": \"local://deepbore-database\", "
           "\"overheatCause\": " +
           overheat + ", \"trapCause\": " + trap + extra + "}";
  };
  const auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
  const std::size_t most = ServiceSettingsLoader::MaxLength;
  return {
      settings("\"local-app\"", "\"overheat\"", "\"trap\""),
      settings("\"a\"", quoted(std::string(most, 'o')), quoted(std::string(most, 't'))),
      settings(quoted(std::string(most + 1, 'a')), "\"overheat\"", "\"trap\""),
      settings("\"\"", "\"overheat\"", "\"trap\""),
      settings("\"local-app\"", "\"same\"", "\"same\""),
      settings("\"local-app\"", "\"\\u0073ame\"", "\"same\""),
      settings("\"local-app\"", "\"overheat\"", "\"trap\"", ", \"extra\": 1"),
      settings("5", "null", "[\"trap\"]"),
      settings("\"\xff\xfe\"", "\"overheat\"", "\"trap\""),
      "{\"advertAppId\": \"local-app\"}",
      "{\"advertAppId\": " + std::string(100000, '[') + "}",
      "{\"_pad\": \"" + std::string(Corvane::AssetFileLoader::MaxFileBytes, ' ') + "\"}",
      "[]",
  };
}
