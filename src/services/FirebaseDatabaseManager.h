#pragma once
// FirebaseDatabaseManager: writes one value to the cloud realtime database. One
// in "FirebaseServicesScene" (object "FirebaseServices").
//
// First frame (Start), once per run: draws an integer uniformly from 0 to 14
// inclusive (the engine's Random) and writes it at "users" / "testData" from the
// database root. The write does not wait for the sign-in. The game does not
// depend on it; a failed write is reported back on the main thread as the one
// error line "The cloud database write failed" (the only outcome logged), and
// nothing is retried. Without a database client (or the main thread queue): one
// error line, nothing written.

#include "engine/object/Component.h"

class FirebaseDatabaseManager : public engine::Component {
 public:
  static constexpr int MinValue = 0;
  static constexpr int MaxValue = 14;

  void Start() override;
  /// Main thread: the write's outcome.
  void OnWritten(bool ok);

  /// The value drawn on the first frame.
  int WrittenValue() const { return value_; }

 private:
  int value_ = 0;
};
