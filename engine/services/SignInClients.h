#pragma once
// The sign-in chain's outside clients, as the game uses them: the platform's
// game-services sign-in (which yields a server authorisation code), the cloud
// authentication service (a sign-in with a credential made from that code) and
// the social-platform client. LocalServices.h holds the stand-ins, whose
// outcomes ServicesConfig chooses.
//
// Secrets: a server code, a token or a client identifier never reaches a log,
// the trace or a file. Every ToString below says what kind of thing it is and
// whether it is set ("GameServicesConfig{serverAuthCode: requested}",
// "Credential{provider: playgames, code: set}"), never the value.
//
// Threads: every call on the main thread. Completions (authenticate, sign-in,
// the database write, social init and hide-game callbacks) are called on the
// client's own thread, as a real SDK's are; the caller hands them to the main
// thread (MainThreadQueue) before touching anything of the game.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// -- Game-services sign-in ------------------------------------------------------------

struct GameServicesConfig {
  bool requestServerAuthCode = false;
  /// The configuration's text form, without secrets.
  std::string ToString() const;
};

class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;
  virtual void SetDebugLogging(bool on) = 0;
  virtual void Initialize(const GameServicesConfig& config) = 0;
  /// Becomes the engine's player-account platform.
  virtual void Activate() = 0;
  /// Signs the local player in; done(success, reason) later.
  virtual void Authenticate(std::function<void(bool success, std::string reason)> done) = 0;
  /// After a successful sign-in: the server authorisation code, or empty.
  virtual std::string ServerAuthCode() const = 0;
};

// -- Cloud authentication ----------------------------------------------------------------

/// A credential made from a server authorisation code; holds the code for the
/// sign-in only, never shows it.
class Credential {
 public:
  explicit Credential(std::string serverAuthCode) : code_(std::move(serverAuthCode)) {}
  const std::string& Code() const { return code_; }
  std::string ToString() const;  ///< "Credential{provider: playgames, code: set}"

 private:
  std::string code_;
};

struct SignInResult {
  enum class Outcome { Done, Cancelled, Failed };
  Outcome outcome = Outcome::Done;
  std::string error;        ///< Failed: the error's text
  std::string displayName;  ///< Done
  std::string userId;       ///< Done
};

class CloudAuthClient {
 public:
  virtual ~CloudAuthClient() = default;
  /// Sets the realtime database's address on the default application (a setting).
  virtual void SetDatabaseUrl(std::string url) = 0;
  /// The default authentication instance's text form (no secrets).
  virtual std::string DefaultInstance() const = 0;
  virtual void SignInWithCredential(Credential credential, std::function<void(SignInResult)> done) = 0;
};

// -- Realtime database ---------------------------------------------------------------------

class RealtimeDatabaseClient {
 public:
  virtual ~RealtimeDatabaseClient() = default;
  /// Writes value at root/child/child... asynchronously; the outcome is only
  /// reported to done (optional) later.
  virtual void SetValue(const std::vector<std::string>& path, int value,
                        std::function<void(bool ok)> done = {}) = 0;
};

// -- Social platform ------------------------------------------------------------------------

class SocialClient {
 public:
  virtual ~SocialClient() = default;
  virtual bool IsInitialized() const = 0;
  /// Starts the client; initDone later; hideGame(isGameShown) whenever the
  /// platform's own screens cover or uncover the game.
  virtual void Initialize(std::function<void()> initDone, std::function<void(bool isGameShown)> hideGame) = 0;
  virtual void ActivateApp() = 0;
};

}  // namespace engine
