#include "engine/services/SignInClients.h"

namespace engine {

// Both text forms say what is there, never what it is: a log line or a trace
// that shows them holds no code.

std::string GameServicesConfig::ToString() const {
  return requestServerAuthCode ? "GameServicesConfig{serverAuthCode: requested}"
                               : "GameServicesConfig{serverAuthCode: not requested}";
}

std::string Credential::ToString() const {
  return code_.empty() ? "Credential{provider: playgames, code: empty}" : "Credential{provider: playgames, code: set}";
}

}  // namespace engine
