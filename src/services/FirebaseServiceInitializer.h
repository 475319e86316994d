#pragma once
// FirebaseServiceInitializer: brings the analytics client up. One in
// "FirebaseServicesScene" (object "FirebaseServices", InstallFirebaseServicesScene).
//
// First frame (Start), once per run:
//   1. logs "Initializing Firebase";
//   2. asks the engine's analytics client to check (and fix) its dependencies;
//   3. the answer comes back on the main thread (OnDependenciesChecked):
//        Available: takes the client's default application instance (made on
//                   first use) and logs "Successfuly initialized Firebase!";
//        otherwise: logs the error "Could not resolve all Firebase dependencies: "
//                   followed by the result's name.
// A failed check is only logged; the game goes on and the events logged later
// are the client's to drop or queue. Without an analytics client (or without
// the main thread queue) one error line is logged and nothing else happens.
// An answer that arrives after the component is gone is dropped.

#include "engine/object/Component.h"
#include "engine/services/AnalyticsClient.h"

class FirebaseServiceInitializer : public engine::Component {
 public:
  void Start() override;
  /// Main thread: the dependency check's answer.
  void OnDependenciesChecked(engine::DependencyStatus status);
};
