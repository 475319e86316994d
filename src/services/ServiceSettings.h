#pragma once
// ServiceSettings: the identifiers that name the game to outside services. They
// are configuration, not code: content/services/settings.json holds them (read
// by ServiceSettingsLoader), with harmless defaults that name no real account.
// None of them is a secret, but none is written to a log either: the game logs
// what kind of setting it uses and whether it is set.

#include <string>

namespace Corvane {

struct ServiceSettings {
  std::string advertAppId = "local-app";
  std::string rewardedAdUnitId = "local-rewarded";
  std::string databaseUrl = "local://deepbore-database";
  /// Cause texts sent with the "died" event, one per death path.
  std::string overheatCause = "overheat";
  std::string trapCause = "trap";
};

}  // namespace Corvane
