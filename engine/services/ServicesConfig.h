#pragma once
// ServicesConfig: which outcome each local stand-in of an outside service gives
// (deepbore --services FILE). The default is every success path. The file is
// JSON, every member optional, unknown members refused:
//
//   {
//     "advert":   {"loads": true, "loadDelaySeconds": 0.5, "opens": true,
//                  "countdownSeconds": 5, "openTimeoutSeconds": 10},
//     "analytics": {"dependencies": "Available"},      // or a DependencyStatus name
//     "signIn":   {"succeeds": true, "reason": "...", "serverAuthCode": true},
//     "cloudSignIn": "done",                            // "cancelled", "failed"
//     "database": {"writeFails": false},
//     "social":   {"initFails": false, "alreadyInitialized": false}
//   }
//
// A bad file is refused naming the file and the field
// (`services.json: field "advert.loadDelaySeconds": -1 is out of range 0..60`).

#include "engine/json/JsonRecord.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/SignInClients.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct ServicesConfig {
  struct Advert {
    bool loads = true;                 ///< false: every load fails
    double loadDelaySeconds = 0.5;     ///< real time until loaded / failed
    bool opens = true;                 ///< false: Show never answers (no opening, ever)
    double countdownSeconds = 5.0;     ///< the stand-in video's length
    double openTimeoutSeconds = 10.0;  ///< the game's limit for an advert that never opens
  } advert;
  DependencyStatus dependencies = DependencyStatus::Available;
  struct SignIn {
    bool succeeds = true;
    std::string reason = "Cancelled by the player";
    bool serverAuthCode = true;
  } signIn;
  SignInResult::Outcome cloudSignIn = SignInResult::Outcome::Done;
  bool databaseWriteFails = false;
  bool socialInitFails = false;
  bool socialAlreadyInitialized = false;
};

/// Parses the text (fileName names it in errors).
JsonResult<ServicesConfig> ParseServicesConfig(std::string_view text, std::string_view fileName);
/// Reads and parses the file (engine/file/SmallFile.h: missing, unreadable, a directory, a
/// device or a FIFO, over 1 MiB: refused by name, nothing opened that is no regular file).
JsonResult<ServicesConfig> ReadServicesConfig(const std::filesystem::path& file);

}  // namespace engine
