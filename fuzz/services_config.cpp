// Any bytes as the services configuration (`deepbore --services FILE`) give a
// configuration inside the ranges the local stand-ins rely on, or one short
// error naming the file, never a crash. Reading the file from disk gives exactly
// what parsing its text gives.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/services/ServicesConfig.h"

#include <string>
#include <string_view>
#include <tuple>

namespace {

using engine::ServicesConfig;

// Both comparisons are false for NaN and the bounds passed in are finite, so NaN and infinities
// fail without a separate check. Negative zero passes a lower bound of 0, since -0.0 >= 0.0 holds.
bool Within(double value, double least, double most) { return value >= least && value <= most; }

bool KeepsTheRanges(const ServicesConfig& config) {
  const ServicesConfig::Advert& advert = config.advert;
  // The enums are compared as integers to catch a value that matches no enumerator. The upper
  // bounds below assume the named enumerator has the highest value; one added after it would be
  // rejected until the bound moves.
  const auto dependencies = static_cast<int>(config.dependencies);
  const auto cloud = static_cast<int>(config.cloudSignIn);
  return Within(advert.loadDelaySeconds, 0.0, 60.0) && Within(advert.countdownSeconds, 0.5, 60.0) &&
         Within(advert.openTimeoutSeconds, 1.0, 600.0) && config.signIn.reason.size() <= 200 &&
         dependencies >= 0 && dependencies <= static_cast<int>(engine::DependencyStatus::UnavailableOther) &&
         cloud >= 0 && cloud <= static_cast<int>(engine::SignInResult::Outcome::Failed);
}

// The tuple holds references into c, so c must outlive it. A member added to the configuration
// goes uncompared until it is listed here.
auto Fields(const ServicesConfig& c) {
  return std::tie(c.advert.loads, c.advert.loadDelaySeconds, c.advert.opens, c.advert.countdownSeconds,
                  c.advert.openTimeoutSeconds, c.dependencies, c.signIn.succeeds, c.signIn.reason,
                  c.signIn.serverAuthCode, c.cloudSignIn, c.databaseWriteFails, c.socialInitFails,
                  c.socialAlreadyInitialized);
}

}  // namespace

DEEPBORE_FUZZ_TARGET(services_config) {
  // Built on the first run and reused by later ones in the process, with each input written under
  // the same name.
  static const fuzz::ScratchDirectory scratch("services-config");
  const std::string_view text = fuzz::Text(data, size);
  const std::filesystem::path file = scratch.Write("services.json", text);
  // The parser gets the file's own path as the name, so that its message can match the disk
  // reader's word for word.
  const auto parsed = engine::ParseServicesConfig(text, file.string());
  const auto read = engine::ReadServicesConfig(file);
  // This must come before the branch: afterwards, testing parsed alone decides whether read holds
  // an error or a value.
  fuzz::Require(static_cast<bool>(parsed) == static_cast<bool>(read));
  if (!parsed) {
    fuzz::RequireShortError(parsed.Error(), file.string() + ": ");
    fuzz::Require(read.Error() == parsed.Error());
    return 0;
  }
  // The ranges are checked on parsed alone; equality then carries them over to read, as Fields
  // includes each member that KeepsTheRanges tests.
  fuzz::Require(KeepsTheRanges(*parsed) && Fields(*parsed) == Fields(*read));
  return 0;
}

// Every member at its limits and just past them, the other types, unknown names
// at each level, deep nesting, a long reason and a file over the size limit.
DEEPBORE_FUZZ_SEEDS(services_config) {
  // Some seeds straddle a limit: reasons of 200 and 201 bytes, or a delay of 60.0000001, which
  // exceeds 60 as a double but would round to 60 as a float.
  return {
      R"({"advert": {"loads": true, "loadDelaySeconds": 0.5, "opens": true, "countdownSeconds": 5,
          "openTimeoutSeconds": 10}, "analytics": {"dependencies": "Available"},
          "signIn": {"succeeds": true, "reason": "Cancelled", "serverAuthCode": true}, "cloudSignIn": "done",
          "database": {"writeFails": false}, "social": {"initFails": false, "alreadyInitialized": false}})",
      R"({"advert": {"loads": false, "loadDelaySeconds": 60, "opens": false, "countdownSeconds": 0.5,
          "openTimeoutSeconds": 600}, "analytics": {"dependencies": "UnavailableUpdateRequired"},
          "signIn": {"succeeds": false, "reason": "", "serverAuthCode": false}, "cloudSignIn": "failed",
          "database": {"writeFails": true}, "social": {"initFails": true, "alreadyInitialized": true}})",
      R"({"advert": {"loadDelaySeconds": -0.0, "countdownSeconds": 0.49999, "openTimeoutSeconds": 1e999}})",
      R"({"advert": {"loadDelaySeconds": 60.0000001}})",
      R"({"advert": {"openTimeoutSeconds": -1e308}, "cloudSignIn": "cancelled"})",
      R"({"analytics": {"dependencies": "available"}, "signIn": {"reason": 5}})",
      R"({"advert": {"loads": 1}, "social": [], "database": null})",
      R"({"advert": {"unknown": true}})",
      R"({"unknown": {"loads": true}})",
      "{\"signIn\": {\"reason\": \"" + std::string(200, 'r') + "\"}}",
      "{\"signIn\": {\"reason\": \"" + std::string(201, 'r') + "\"}}",
      "{\"" + std::string(100000, 'k') + "\": 1}",
      "{\"advert\": " + std::string(100000, '[') + "}",
      "[1, 2]",
      "{\"advert\": {}} trailing",
      "{\"_pad\": \"" + std::string(std::size_t{1} << 20, ' ') + "\"}",
  };
}
